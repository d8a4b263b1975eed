#pragma once

#include "editor/EditorWindowController.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/EditorViewController.h"

#include <initializer_list>

namespace corvelle::test {

// An empty view for a section whose own view the test does not need: the window then offers
// and switches to that section as to any other.
class SectionViewStandIn : public EditorViewController {
public:
    explicit SectionViewStandIn(EditorWindowHost* host)
        : EditorViewController(host)
    {
        setUpSection();
    }

    QString windowTitle() const override { return QStringLiteral("Stand-in"); }
    QString windowSubtitle() const override { return QString(); }

    static void registerFor(std::initializer_list<EditorContentSection> sections = {
                                EditorContentSection::tags, EditorContentSection::map, EditorContentSection::raw})
    {
        for (EditorContentSection section : sections)
            EditorWindowController::setSectionViewFactory(
                section, [](EditorWindowHost* host) { return new SectionViewStandIn(host); });
    }
};

} // namespace corvelle::test
