// Pictures of the tag and tag stream pickers for reviewing their look, each open as a sheet on a
// plain window with a search typed and a choice made. Run through
// scripts/make-picker-screenshots.sh, which gives it a private X server and home.

#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "tagpickers/TagNamesPickerWindowController.h"
#include "tagpickers/TagPickerSettings.h"
#include "tagpickers/TagStreamPickerWindowController.h"
#include "tagpickers/TagStreamsPickerWindowController.h"
#include "tags/TagsSettings.h"
#include "widgets/TextLocalizer.h"

#include "ScreenshotSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QThread>

#include <cstdio>

namespace {

using screenshots::save;
using screenshots::settle;

// Shows the picker on the host, lets its search arrive, takes the picture and cancels it.
bool shoot(QMainWindow& host, corvelle::TagPickerSheet& picker, const QString& path, const std::function<void()>& prepare)
{
    // The callback ignores the result because the choice made in the picker is not used. If the
    // sheet is not presented, no picture is taken.
    if (!brisa::SheetPresenter::presentKeptSheet(&host, &picker, [](int) {}))
        return false;
    settle(800);
    // The preparation waits until the sheet is up, and the longer pause after it gives a typed
    // search time to reach the list.
    prepare();
    settle(1500);
    // The result is kept, not returned at once, so the picker is cancelled even after a failed
    // save and the host is free for the next one.
    const bool saved = save({&host, &picker}, path);
    picker.cancelSheet();
    settle(300);
    return saved;
}

// A picker without a field of this name is left as it is, without an error. Note that setText
// emits textChanged but not textEdited.
void typeSearch(QWidget& picker, const QString& text)
{
    if (auto* field = picker.findChild<QLineEdit*>(QStringLiteral("searchField")))
        field->setText(text);
}

// Rows count from 0, and a row past the end of the list leaves the selection unchanged.
void selectRow(QWidget& picker, const char* list, int row)
{
    if (auto* view = picker.findChild<QTableView*>(QString::fromLatin1(list)))
        view->selectRow(row);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every window within the screen, as in the application.
    brisa::ScreenFit::watchWindows();
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    const QDir output(app.arguments().value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(output.path()))
        return 1;
    // Set before any picker is built, so that they all start with the full tag set.
    brisa::UserDefaults::standard().set(corvelle::Settings::reducedTagSetUserChoice(), corvelle::ReducedTagSetUserChoice::all);

    // Declared before the pickers and so destroyed after them; a parent destroyed first would
    // delete its child widgets, and these live on the stack.
    QMainWindow host;
    host.setWindowTitle(QStringLiteral("Corvelle"));
    screenshots::resizeWithinScreen(&host, 900, 660);
    host.move(40, 40);
    host.show();
    settle(800);
    bool saved = true;

    corvelle::TagNamePickerWindowController name;
    name.setInstructions(corvelle::localizedString(QStringLiteral("SelectOneDateTagNamePickerTitle")));
    name.selectTagItem(ostrak::TagItem::itemEXIFDateTimeOriginal());
    // Calling shoot before "&& saved" means one failed picture does not skip the later ones.
    saved = shoot(host, name, output.filePath(QStringLiteral("tag-name-picker.png")),
                  [&] { typeSearch(name, QStringLiteral("date original")); }) && saved;

    corvelle::TagNamesPickerWindowController names;
    names.setInstructions(corvelle::localizedString(QStringLiteral("SelectCSVTableTagNamesPickerTitle")));
    names.selectTagItems({ostrak::TagItem::itemFileFileName(), ostrak::TagItem::itemEXIFMake(),
                          ostrak::TagItem::itemEXIFDateTimeOriginal()});
    saved = shoot(host, names, output.filePath(QStringLiteral("tag-names-picker.png")), [&] {
        typeSearch(names, QStringLiteral("gps lat"));
        // The pause lets the search narrow the list first, so that row 1 is the second match for
        // "gps lat" and not a row of the unfiltered list.
        settle(500);
        selectRow(names, "availableItemsTableView", 1);
    }) && saved;

    corvelle::TagStreamPickerWindowController stream;
    stream.selectTagStream(ostrak::TagStream::streamXMP());
    // Nothing to prepare: the picture shows only the stream selected above.
    saved = shoot(host, stream, output.filePath(QStringLiteral("tag-stream-picker.png")), [] {}) && saved;

    corvelle::TagStreamsPickerWindowController streams;
    streams.setInstructions(corvelle::localizedString(QStringLiteral("SelectSeveralExcludedTagStreamsPickerTitle")));
    streams.selectTagStreams({ostrak::TagStream::streamQuickTime(), ostrak::TagStream::streamXMP()});
    // No search is typed here, so row 2 is the third row of the available streams as first listed.
    saved = shoot(host, streams, output.filePath(QStringLiteral("tag-streams-picker.png")),
                  [&] { selectRow(streams, "availableStreamsTableView", 2); }) && saved;
    return saved ? 0 : 1;
}
