#pragma once

#include "platform/brisa/ui/DynamicTouchBarItem.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace brisa {

// What can receive touch-bar items.
class DynamicTouchBarItemContainer {
public:
    virtual ~DynamicTouchBarItemContainer();

    DynamicTouchBarItem& addItem(std::unique_ptr<DynamicTouchBarItem> item);
    // A button: `createButton` fills its settings once, `update` runs on every reload.
    DynamicTouchBarItem& addItem(const DynamicTouchBarItem::Configure& createButton,
                                 DynamicTouchBarItem::Update update = {});
    // The row of a sheet: a flexible space, the cancel button, the confirming button in the
    // accent colour, a flexible space. The actions run only while `owner` exists; the confirming
    // button is enabled while `canConfirm` answers true, the cancel button while `canCancel`
    // does (each always without its closure).
    void addSheetButtons(QObject* owner, const QString& cancelTitle, std::function<void()> cancel,
                         const QString& confirmTitle, std::function<void()> confirm,
                         std::function<bool()> canConfirm = {}, std::function<bool()> canCancel = {});
    // The same two buttons at the trailing end of the row: a flexible space before them, none
    // after.
    void addTrailingSheetButtons(QObject* owner, const QString& cancelTitle, std::function<void()> cancel,
                                 const QString& confirmTitle, std::function<void()> confirm,
                                 std::function<bool()> canConfirm = {});
    // The row of a step-by-step sheet: the cancel button, a flexible space, go back and
    // continue, each always enabled. The actions run only while `owner` exists.
    void addStepButtons(QObject* owner, const QString& cancelTitle, std::function<void()> cancel,
                        const QString& goBackTitle, std::function<void()> goBack, const QString& continueTitle,
                        std::function<void()> next);

protected:
    virtual DynamicTouchBarItem& appendItem(std::unique_ptr<DynamicTouchBarItem> item) = 0;

private:
    // The cancel and confirming buttons after a flexible space, and one more after them when
    // `centred`.
    void addSheetRow(QObject* owner, const QString& cancelTitle, std::function<void()> cancel, const QString& confirmTitle,
                     std::function<void()> confirm, std::function<bool()> canConfirm, std::function<bool()> canCancel,
                     bool centred);
    // A text button whose action runs while `guard` holds; `settings` gives its title and look.
    void addGuardedButton(const QPointer<QObject>& guard, const DynamicTouchBarItemButtonSettings& settings,
                          std::function<void()> action, DynamicTouchBarItem::Update update = {});
};

} // namespace brisa
