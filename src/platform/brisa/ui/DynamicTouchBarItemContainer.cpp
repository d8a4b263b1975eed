/*
 * Builds touch-bar buttons and the ready-made rows of sheets, and passes every item to
 * appendItem(), where the subclass decides who keeps it. The row methods append one item after
 * another, so the order of their calls is the order in the row. Button closures hold the owner
 * through a QPointer, which turns null when the owner is destroyed, so a button that outlives its
 * owner no longer runs its action.
 */
#include "platform/brisa/ui/DynamicTouchBarItemContainer.h"

#include "platform/brisa/ui/DynamicTouchBarItemButtonSettings.h"

namespace brisa {

DynamicTouchBarItemContainer::~DynamicTouchBarItemContainer() = default;

DynamicTouchBarItem& DynamicTouchBarItemContainer::addItem(std::unique_ptr<DynamicTouchBarItem> item)
{
    return appendItem(std::move(item));
}

DynamicTouchBarItem& DynamicTouchBarItemContainer::addItem(const DynamicTouchBarItem::Configure& createButton,
                                                           DynamicTouchBarItem::Update update)
{
    return appendItem(DynamicTouchBarItem::createButton(createButton, std::move(update)));
}

void DynamicTouchBarItemContainer::addGuardedButton(const QPointer<QObject>& guard,
                                                    const DynamicTouchBarItemButtonSettings& settings,
                                                    std::function<void()> action, DynamicTouchBarItem::Update update)
{
    addItem(
        [guard, settings, action = std::move(action)](DynamicTouchBarItemButtonSettings& button) {
            // The whole settings object is copied first; done after the next step, this would
            // overwrite the guarded action.
            button = settings;
            // perform() sees only this wrapper, which is never empty, so `action` itself must hold
            // something callable. With a null or destroyed owner the wrapper returns without
            // calling it.
            button.action = [guard, action] {
                if (guard)
                    action();
            };
        },
        std::move(update));
}

void DynamicTouchBarItemContainer::addSheetButtons(QObject* owner, const QString& cancelTitle, std::function<void()> cancel,
                                                   const QString& confirmTitle, std::function<void()> confirm,
                                                   std::function<bool()> canConfirm, std::function<bool()> canCancel)
{
    addSheetRow(owner, cancelTitle, std::move(cancel), confirmTitle, std::move(confirm), std::move(canConfirm),
                std::move(canCancel), true);
}

void DynamicTouchBarItemContainer::addTrailingSheetButtons(QObject* owner, const QString& cancelTitle,
                                                           std::function<void()> cancel, const QString& confirmTitle,
                                                           std::function<void()> confirm, std::function<bool()> canConfirm)
{
    // The empty closure stands for `canCancel`: the cancel button's state then depends on the
    // owner alone.
    addSheetRow(owner, cancelTitle, std::move(cancel), confirmTitle, std::move(confirm), std::move(canConfirm), {}, false);
}

void DynamicTouchBarItemContainer::addSheetRow(QObject* owner, const QString& cancelTitle, std::function<void()> cancel,
                                               const QString& confirmTitle, std::function<void()> confirm,
                                               std::function<bool()> canConfirm, std::function<bool()> canCancel,
                                               bool centred)
{
    const QPointer<QObject> guard(owner);
    // Makes an update closure, so the state is worked out on a reload and not in between. The
    // owner is tested first: once it is gone the button goes disabled and `can`, which may refer
    // to it, is not called. With a live owner and `can` answering false, the item gets false; with
    // no `can`, true.
    const auto enabledWhile = [guard](std::function<bool()> can) {
        return [guard, can = std::move(can)](DynamicTouchBarItem& item) { item.setEnabled(guard && (!can || can())); };
    };
    DynamicTouchBarItemButtonSettings cancelButton;
    cancelButton.title = cancelTitle;
    cancelButton.width = DynamicTouchBarItemButtonSettings::standardWidth;
    // Copied while it holds only the shared width and a title that is replaced next; the bezel set
    // below stays off the cancel button.
    DynamicTouchBarItemButtonSettings confirmButton = cancelButton;
    confirmButton.title = confirmTitle;
    confirmButton.bezelColor = DynamicTouchBarItemButtonSettings::accentColor();
    addItem(DynamicTouchBarItem::flexibleSpace());
    addGuardedButton(guard, cancelButton, std::move(cancel), enabledWhile(std::move(canCancel)));
    addGuardedButton(guard, confirmButton, std::move(confirm), enabledWhile(std::move(canConfirm)));
    if (centred)
        addItem(DynamicTouchBarItem::flexibleSpace());
}

void DynamicTouchBarItemContainer::addStepButtons(QObject* owner, const QString& cancelTitle, std::function<void()> cancel,
                                                  const QString& goBackTitle, std::function<void()> goBack,
                                                  const QString& continueTitle, std::function<void()> next)
{
    const QPointer<QObject> guard(owner);
    const auto titled = [](const QString& title) {
        DynamicTouchBarItemButtonSettings settings;
        settings.title = title;
        return settings;
    };
    // No update closure is passed, so a reload leaves the enabled state of these buttons as it is;
    // only the guard inside the action looks at the owner.
    addGuardedButton(guard, titled(cancelTitle), std::move(cancel));
    addItem(DynamicTouchBarItem::flexibleSpace());
    addGuardedButton(guard, titled(goBackTitle), std::move(goBack));
    addGuardedButton(guard, titled(continueTitle), std::move(next));
}

} // namespace brisa
