#pragma once

#include "engine/halvex/libraries/KeywordEdition.h"

#include <QObject>

namespace halvex {

class KeywordItem;

// The changes of every keyword item, whichever tree it sits in, emitted by the item inside the
// editing call (on the main thread). Observers compare the item with the ones they show.
class KeywordItemSignals : public QObject {
    Q_OBJECT

public:
    static KeywordItemSignals& shared();

Q_SIGNALS:
    // The name, a flag or the synonyms were written.
    void infoChanged(const halvex::KeywordItem* item);
    // Children were inserted or removed.
    void childrenChanged(const halvex::KeywordItem* item, const halvex::KeywordEdition& edition);
};

} // namespace halvex
