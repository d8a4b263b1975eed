#pragma once

#include <QPointer>

#include <functional>
#include <type_traits>

class QAbstractButton;
class QDialog;
class QMessageBox;
class QWidget;

namespace brisa {

// Sheets: dialogs that are window-modal to the window of a host widget, opened with open() and
// ended with a return code, 1 for apply and 0 for cancel (QDialog's Accepted and Rejected), which
// `finished` carries to the completion. Every sheet of the application goes through here; Escape
// and Ctrl+W end each one as its cancel does.
//
// The completion never runs inside the ending of the sheet: it is queued and runs at the next
// turn of the event loop, when the sheet is closed and hidden, so it may present another sheet.
// Without a host window that is shown, nothing is presented and the completion never runs.
class SheetPresenter {
public:
    using Completion = std::function<void(int returnCode)>;
    using AlertCompletion = std::function<void(QAbstractButton* clickedButton)>;

    // Whether `host`'s window can carry a sheet now.
    static bool canHostSheet(const QWidget* host);
    // The sheet shown on `host`'s window now; null when there is none.
    static QDialog* attachedSheet(const QWidget* host);

    // Takes ownership of `sheet`: while shown it is a child of the host window; once it ends, the
    // completion runs (the sheet is still there to be read) and the sheet is deleted. A sheet
    // that cannot be shown is deleted at once (later in the event loop) and its completion never
    // runs. A sheet already on screen belongs to its presentation and is left alone.
    static bool presentSheet(QWidget* host, QDialog* sheet, Completion completion);

    // Presents `sheet` as presentSheet does; `applied` runs with it only when it ends with apply.
    // The sheet, or null when it was not presented.
    //
    //     SheetPresenter::presentForApply(window, new SortSheet(window), [](SortSheet& sheet) { ... });
    template <class Sheet>
    static Sheet* presentForApply(QWidget* host, Sheet* sheet,
                                  std::function<void(std::type_identity_t<Sheet>& sheet)> applied)
    {
        const QPointer<Sheet> guardedSheet(sheet);
        const bool shown = presentSheet(host, sheet, [guardedSheet, applied = std::move(applied)](int returnCode) {
            if (guardedSheet && returnCode == 1 && applied)
                applied(*guardedSheet);
        });
        return shown ? sheet : nullptr;
    }

    // For the one sheet a window keeps and shows again (its open panel): the sheet stays the
    // caller's, and it goes back to its former parent when it ends. Otherwise as presentSheet.
    static bool presentKeptSheet(QWidget* host, QDialog* sheet, Completion completion);

    // Shows `content` in a new dialog made for it. When the sheet ends the content goes back to
    // its former parent, hidden, and the dialog is deleted (it is deleted on close).
    static bool presentContentSheet(QWidget* host, QWidget* content, Completion completion);

    // Ends the sheet holding `widgetInSheet` with `returnCode`; nothing when it is in none.
    static void endSheet(QWidget* widgetInSheet, int returnCode);

    // Runs `alert` as a sheet of `window`, taking ownership of it: it is deleted after the
    // completion ran, or at once when there is no window to show it on. An alert without an
    // escape button gets one (its cancelling button).
    static bool safeBeginSheetModal(QMessageBox* alert, QWidget* window, AlertCompletion completion);
};

} // namespace brisa
