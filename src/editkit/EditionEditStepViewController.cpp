/*
 * Gives step pages their link to the host and the order of their setup. configure() stores the
 * link, and hostValueSet() reaches the cache through valuesInterfaceController(), so a page
 * without a living host gets none.
 */
#include "editkit/EditionEditStepViewController.h"

#include "editkit/EditorEditValuesInterfaceController.h"

namespace corvelle {

EditionEditStepViewController::EditionEditStepViewController(QWidget* parent)
    : ViewController(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

EditionEditStepViewController::~EditionEditStepViewController() = default;

EditorEditValuesInterfaceController* EditionEditStepViewController::valuesInterfaceController() const
{
    // host_ is a plain pointer that would dangle once the host is destroyed; the QPointer turns
    // null then, so it decides.
    return hostGuard_ ? host_ : nullptr;
}

void EditionEditStepViewController::configure(EditorEditValuesInterfaceController* host)
{
    host_ = host;
    hostGuard_ = host ? host->hostObject() : nullptr;
}

void EditionEditStepViewController::setUpPage()
{
    // Kept out of the base constructor, where these virtual calls would reach the empty base
    // versions instead of the page's own.
    setupViews();
    startObserving();
    updateInterface();
}

std::optional<EditorEditionCache::ValueSet> EditionEditStepViewController::hostValueSet() const
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    if (!host)
        return std::nullopt;
    return host->cache().valueSet();
}

void EditionEditStepViewController::focusSelf()
{
    if (window())
        setFocus(Qt::OtherFocusReason);
}

} // namespace corvelle
