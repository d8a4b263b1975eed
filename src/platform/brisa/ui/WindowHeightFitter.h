#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace brisa {

// Keeps a window at least as tall as its layout needs at the window's width, and a window that
// had the height of its content follows that content as it grows or shrinks. Qt gives a window
// the minimum size of its layout, which leaves out the heights that depend on the width
// (wrapping text, a token field's rows): without this the layout squeezes them and their first
// lines go out of sight. A window whose layout has no such height, or whose height is fixed, is
// left alone.
class WindowHeightFitter : public QObject {
    Q_OBJECT

public:
    // Fits `window` from now on, for its whole life; installing again changes nothing.
    static void install(QWidget* window);

    // The height the layout of `window` needs at the window's present width; 0 when its layout
    // has no height that depends on the width.
    static int neededHeight(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowHeightFitter(QWidget* window);
    void fit();

    QPointer<QWidget> window_;
    bool fitted_ = false;
    // The window has the height of its content, and follows it; false once the user gives it
    // another height.
    bool contentSized_ = false;
    // Heights asked of the window whose resize has not come back yet.
    QList<int> requestedHeights_;
    bool fitting_ = false;
};

} // namespace brisa
