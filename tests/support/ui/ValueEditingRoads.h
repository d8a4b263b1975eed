#pragma once

#include "support/FileTagsReadBack.h"
#include "support/ui/EditorWindowBench.h"

#include <QJsonValue>
#include <QMetaType>
#include <QStringList>

#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QWidget;

namespace corvelle {
class GenericEditionViewController;
class TagEditingWindowController;
} // namespace corvelle

namespace corvelle::test {

// The roads a value is entered on in an editor window over copies of the fixtures, which the
// tests of entered values share: the window opened in the Tags section, each tag the tests edit
// given its row, a value editor opened on a road, a value entered as a user does, applied, and
// the file read back. A test class derives from it: the folder and the tags are set up before
// the first test, and the window closed after each.
class ValueEditingRoads : public EditorWindowBench {
    Q_OBJECT

public:
    // Where the value is entered: the tag editing sheet opened from the tag table, the Tags
    // section's editing sidebar, the sheet's custom-value action, or the raw value step of the
    // sheet or of the sidebar.
    enum class Road { sheet, sidebar, customValue, rawSheet, rawSidebar };

    // A tag's items as ExifTool's JSON gives them: one item alone, several as a list, a number as
    // a number and "True" or "False" as a boolean.
    static QJsonValue itemsValue(const QStringList& items);
    // Puts the computer's clock on UTC: a date typed in the editor is that instant, written in
    // the value's own zone (03:04 UTC is 05:04+02:00). Called by each program of these roads
    // before any window or ExifTool process starts, never from this library, which other
    // programs with clocks of their own link as well.
    static bool putClockOnUtc();
    // The items of a tag read back, as texts; none when the file does not hold it.
    static QStringList itemsIn(const FileTags& tags, const QString& tag);
    // The value each kind of editor is given, entered as a user does: typed, picked in a list or
    // a menu, chosen in the file panel. The raw value step takes the input typed at the end of
    // its text; no input leaves it as it opened.
    static void enter(QWidget* page, const QString& input);
    // The file holds `expected` in `tag` and every other tag as before.
    static void verifySaved(const QString& path, const FileTags& before, const QString& tag, const QJsonValue& expected,
                            TagValueForm form = TagValueForm::printed);

protected:
    ValueEditingRoads();
    ~ValueEditingRoads() override;

    // A window over copies of these fixtures in the Tags section, the editing sidebar shown or
    // not. `prepare` changes the copies before the window opens them.
    QStringList openWindow(const QStringList& fixtures, bool sidebar,
                           const std::function<void(const QStringList&)>& prepare = {});
    // A window over one copy of `fixture` that holds `assignments` (ExifTool's "-TAG=VALUE").
    QString openSeeded(const QString& fixture, bool sidebar, const QStringList& assignments);

    TagEditingWindowController* shownSheet() const;
    // The edit step's value editor on the road, once the tag's row is selected; the raw value
    // step itself on the raw roads.
    QWidget* openPage(Road road);
    GenericEditionViewController* openEditor(Road road);
    // Applies the road's page: the sheet ends accepted, the sidebar continues.
    void finish(Road road);

private Q_SLOTS:
    // The folder is there and every tag the tests edit has its row in the Tags section.
    void initTestCase();
    // The window closed, the sidebar's state and the presets as they were.
    void cleanup();
};

} // namespace corvelle::test

Q_DECLARE_METATYPE(corvelle::test::ValueEditingRoads::Road)
