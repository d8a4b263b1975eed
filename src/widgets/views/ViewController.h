#pragma once

#include <QWidget>

namespace corvelle {

// A view that is told each time it is shown: the section views, bars, popovers and edit pages
// of the editor window are widgets of this kind, each built whole by its constructor (usually
// from a compiled form). Whoever places the view owns it, as any widget.
class ViewController : public QWidget {
    Q_OBJECT

public:
    explicit ViewController(QWidget* parent = nullptr);
    ~ViewController() override;

protected:
    // Each time the view is shown.
    virtual void viewDidAppear() {}

    void showEvent(QShowEvent* event) override;
};

} // namespace corvelle
