#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace corvelle {

// Work that can wait until the user sees a window: it runs on the main thread once the first
// window of the application has been exposed and drawn, so that it never holds up the first
// picture. Work asked for after that runs at the next turn of the event loop.
class AfterFirstExposure : public QObject {
    Q_OBJECT
public:
    static void run(std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AfterFirstExposure(QObject* parent);
    static AfterFirstExposure*& waiting();

    std::vector<std::function<void()>> work_;
};

} // namespace corvelle
