#pragma once

#include "engine/halvex/libraries/TagSet.h"
#include "engine/ostrak/TagName.h"

#include <QList>
#include <QMenu>

#include <functional>
#include <optional>

class QAction;

namespace corvelle {

// A menu of the sections of the displayed tag set (the chosen domain of the tag-set library),
// one item per section between the owner's fixed top and bottom items, with the tag names each
// section lists. It rebuilds itself whenever the tag-set library changes.
//
// A section item carries its section index as its tag (QAction::data). Its owner says what the
// items do, with the tag names of their section: whether they can act now, which enables each
// item as the menu opens, and the act, which a chosen item runs after asking the rule again. A
// menu without any item shows one disabled "no section" item tagged -1. Made as a submenu of
// another menu, its own item there is enabled, each time that menu opens, only when one of its
// sections can be acted on.
class SectionPopUpMenu : public QMenu {
    Q_OBJECT

public:
    using Names = QList<ostrak::TagName>;
    // Whether the section's tag names can be acted on now.
    using CanApply = std::function<bool(const Names& names)>;
    // Acts on the section's tag names.
    using Apply = std::function<void(const Names& names)>;

    explicit SectionPopUpMenu(const QString& title = {}, QWidget* parent = nullptr);
    ~SectionPopUpMenu() override;

    // For section item i (in menu order), the tag names listed under that section.
    const QList<QList<ostrak::TagName>>& sectionNames() const { return sectionNames_; }

    // What the section items do; without it they stay disabled. Setting it does not rebuild the
    // menu: call reload() afterwards. An owner that may go first keeps its functions from
    // reaching it once it is gone.
    void setApplySection(CanApply canApply, Apply apply);
    // Why an item that is off cannot act: its tooltip and status tip.
    void setOffReason(std::function<QString(const Names& names)> offReason) { offReason_ = std::move(offReason); }
    // Called at the end of every rebuild.
    void setReloadCompletion(std::function<void()> completion) { reloadCompletion_ = std::move(completion); }

    void reload();

    // None for an index outside sectionNames() (the "no section" item's -1 included).
    std::optional<QList<ostrak::TagName>> tagNamesOfSection(int index) const;
    // The tag names of the section a section item stands for: the item's menu, or the menu of
    // its parent item, must be a section menu; none for any other item or index.
    static std::optional<QList<ostrak::TagName>> tagNamesOfSection(const QAction* sender);

    // The tag names of each section of the set, in order; names before the first section belong
    // to none and are left out.
    static QList<QList<ostrak::TagName>> sectionsOf(const halvex::TagSet& tagSet);

private:
    void removeAllSectionItems();
    void addSectionItems();
    void addEmptyItemIfNeeded();
    void applySection(const QAction* item);
    bool canApplySection(const QAction* item) const;
    // True when some section item is enabled.
    bool validateSectionItems();

    QList<QList<ostrak::TagName>> sectionNames_;
    CanApply canApply_;
    Apply apply_;
    std::function<void()> reloadCompletion_;
    std::function<QString(const Names& names)> offReason_;
};

} // namespace corvelle
