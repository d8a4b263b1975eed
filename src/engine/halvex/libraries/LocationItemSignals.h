#pragma once

#include <QObject>

namespace halvex {

class LocationItem;

// The changes of every location item, emitted by the item inside the writing call (on the main
// thread). Observers compare the item with the ones they show.
class LocationItemSignals : public QObject {
    Q_OBJECT

public:
    static LocationItemSignals& shared();

Q_SIGNALS:
    // The name or the location was written.
    void infoChanged(const halvex::LocationItem* item);
};

} // namespace halvex
