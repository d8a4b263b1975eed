/*
 * Notes requests to show or focus something as short texts in the order they come, and answers
 * questions from public fields that a test fills beforehand. The questions themselves leave no
 * entry in the record.
 */
#pragma once

#include "editor/EditorTagEditingPresenter.h"
#include "engine/halvex/editions/TagSyncPair.h"
#include "engine/ostrak/TagItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvelle::test {

// Records what the Tags menu asks of the editing windows, in place of the tag editing sheet,
// the sidebar and the tag copies sheet, which the editing area supplies.
class RecordingTagEditingPresenter : public EditorTagEditingPresenter {
public:
    // Entries read "sheet 2", "sidebar 2", "focus" or "copies"; the number is the step's, and
    // "sheet -1" stands for a sheet asked for without a step.
    QStringList calls;
    bool sidebar = false;
    // Independent of `sidebar`: setting one does not change the other.
    std::optional<ValueSet> sidebarValues;
    std::optional<QList<halvex::TagSyncPair>> copiesAnswer;
    // Holds the copies of the latest request only.
    QList<halvex::TagSyncPair> presetCopies;
    // One list of tag names for each "sheet" entry, in the same order.
    QList<QStringList> sheetTags;

    void presentEditingSheet(EditorWindowController&, const ValueSet& valueSet, std::optional<Step> step) override
    {
        calls << QStringLiteral("sheet %1").arg(step ? int(*step) : -1);
        QStringList names;
        for (const ostrak::TagItem& item : valueSet.tagItems())
            names << item.tagName().rawValue();
        sheetTags << names;
    }
    bool hasSidebar(EditorWindowController&) const override { return sidebar; }
    void focusSidebarStep(EditorWindowController&) override { calls << QStringLiteral("focus"); }
    std::optional<ValueSet> sidebarValueSet(EditorWindowController&) const override { return sidebarValues; }
    void showSidebarStep(EditorWindowController&, Step step) override
    {
        calls << QStringLiteral("sidebar %1").arg(int(step));
    }
    void presentTagCopiesSheet(EditorWindowController&, const QList<halvex::TagSyncPair>& copies,
                               TagCopiesCompletion completion) override
    {
        calls << QStringLiteral("copies");
        presetCopies = copies;
        // Runs before this method returns, so `copiesAnswer` has to be set before the request is
        // made.
        completion(copiesAnswer);
    }
};

} // namespace corvelle::test
