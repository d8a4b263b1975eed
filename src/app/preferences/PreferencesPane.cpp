/*
 * Carries the work common to the panes: it owns the view, derives texts and icon from the pane's
 * name, and turns notes about written settings into calls of settingDidChange. A derived
 * constructor builds its view, then the touch bar, then subscribes. The subscription ends before
 * the view is deleted.
 */
#include "app/preferences/PreferencesPane.h"

#include "platform/brisa/core/NoteSubscriber.h"
#include "platform/brisa/ui/DynamicTouchBarItemButtonSettings.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include <QHash>
#include <QSignalBlocker>
#include <QWidget>

namespace corvelle {

namespace {

// The panes share one width, so that the window keeps its width from pane to pane.
constexpr int paneMinimumWidth = 580;

// The theme icons that stand for the panes' named images.
QString themeIconForImage(const QString& imageName)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("GeneralPrefIcon"), QStringLiteral("preferences-system")},
        {QStringLiteral("EditionPrefIcon"), QStringLiteral("accessories-text-editor")},
        {QStringLiteral("AdvancedPrefIcon"), QStringLiteral("system-run")},
        {QStringLiteral("ServicesPrefIcon"), QStringLiteral("network-workgroup")},
    };
    // An unlisted name gives an empty string, which image() turns into a null icon.
    return icons.value(imageName);
}

} // namespace

PreferencesPane::PreferencesPane(const QString& name)
    : name_(name)
{
}

PreferencesPane::~PreferencesPane()
{
    // Stopped first: no note may reach a pane that is going away.
    userDefaultsDidSetKeySubscriber_.reset();
    // view_ is a QPointer: if the view was already deleted elsewhere it is null, and the delete
    // does nothing.
    delete view_;
}

QWidget* PreferencesPane::view()
{
    return view_;
}

void PreferencesPane::adoptView(QWidget* view)
{
    // buildView calls this after setupUi, so the form's widgets exist when their texts are
    // localized.
    view_ = view;
    view_->setMinimumWidth(paneMinimumWidth);
    FormTexts::localize(view_);
}

QString PreferencesPane::identifier() const
{
    return name_ + QStringLiteral("PreferencesPanelID");
}

QString PreferencesPane::title() const
{
    return localizedString(name_ + QStringLiteral("PreferencesTitle"));
}

QIcon PreferencesPane::image() const
{
    const QString themeIcon = themeIconForImage(name_ + QStringLiteral("PrefIcon"));
    if (themeIcon.isEmpty())
        return {};
    // Comes before the lookup because QIcon::fromTheme searches the theme in force at that moment.
    brisa::SymbolIcons::ensureTheme();
    return QIcon::fromTheme(themeIcon);
}

QString PreferencesPane::toolTip() const
{
    return localizedString(name_ + QStringLiteral("PreferencesToolTip"));
}

QList<brisa::DynamicTouchBarItem*> PreferencesPane::makeTouchBar()
{
    return dynamicTouchBar_.touchBar();
}

void PreferencesPane::close()
{
    // A view without a parent is its own window, so this then closes the view itself.
    if (view_ && view_->window())
        view_->window()->close();
}

void PreferencesPane::buildTouchBar()
{
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar_.addItemSet({});
    items.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
    // Both lambdas are kept by the touch bar item and run later, so they hold the pane weakly and
    // the action tests it first.
    QPointer<PreferencesPane> pane = this;
    items.addItem([pane](brisa::DynamicTouchBarItemButtonSettings& settings) {
        settings.title = localizedString(QStringLiteral("GeneralPreferencesCloseTouchBar"));
        settings.width = brisa::DynamicTouchBarItemButtonSettings::standardWidth;
        settings.action = [pane] {
            if (pane)
                pane->close();
        };
    });
}

void PreferencesPane::subscribeToSettings()
{
    if (!userDefaultsDidSetKeySubscriber_)
        userDefaultsDidSetKeySubscriber_ = std::make_unique<brisa::NoteSubscriber>();
    // The callback captures a plain this, which relies on the destructor dropping the subscriber
    // first.
    userDefaultsDidSetKeySubscriber_->subscribe(brisa::UserDefaults::didSetKeyNotification,
                                                &brisa::UserDefaults::standard(),
                                                [this](const brisa::Notification& note) { handleSettingsNote(note); });
}

void PreferencesPane::handleSettingsNote(const brisa::Notification& note)
{
    // Without a view the note is dropped, since the overrides would use controls that were deleted
    // with it.
    const QString keyName = brisa::UserDefaults::editedKeyName(note);
    if (!keyName.isEmpty() && view_)
        settingDidChange(keyName);
}

void PreferencesPane::showAsNote(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
}

void PreferencesPane::setTaggedItems(QComboBox* box, std::initializer_list<TaggedItem> items)
{
    // Clearing the box and adding the first item both change the current index; blocked signals
    // keep that from looking like a choice.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const TaggedItem& item : items)
        box->addItem(localizedString(QString::fromLatin1(item.titleKey)), item.tag);
}

void PreferencesPane::selectItemWithTag(QComboBox* box, int tag)
{
    const QSignalBlocker blocker(box);
    // findData gives -1 for an unknown tag, which clears the selection. With tags 0, 1 and 2,
    // asking for 5 selects nothing, and selectedTag then returns -1.
    box->setCurrentIndex(box->findData(tag));
}

int PreferencesPane::selectedTag(const QComboBox* box)
{
    // The index is tested first because the empty data of an unselected box would convert to 0, a
    // possible tag. An item tagged -1 could not be told from no selection.
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

} // namespace corvelle
