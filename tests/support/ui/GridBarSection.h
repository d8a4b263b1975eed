#pragma once

#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorViewController.h"

#include <QVBoxLayout>

namespace corvelle::test {

// A section that holds only the file grid bar, over its host's files.
class GridBarSection : public EditorViewController {
public:
    explicit GridBarSection(EditorWindowHost* host)
        : EditorViewController(host)
    {
        setUpSection();
    }

    EditorFileGridBarController* bar = nullptr;
    QString windowTitle() const override { return {}; }
    QString windowSubtitle() const override { return {}; }

protected:
    void setupViews() override
    {
        bar = new EditorFileGridBarController(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
    }
};

} // namespace corvelle::test
