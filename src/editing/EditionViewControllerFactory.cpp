/*
 * Turns an edition kind into the editor widget that handles it. The switch picks the class, and
 * the shared template builds it, loads its view and hands it back as the common base type, so
 * callers work with a ready editor without knowing its concrete class.
 */
#include "editing/EditionViewControllerFactory.h"

#include "editing/BooleanEditionViewController.h"
#include "editing/CountryEditionViewController.h"
#include "editing/DateTimeActionViewController.h"
#include "editing/DateTimeEditionViewController.h"
#include "editing/EnumEditionViewController.h"
#include "editing/ImageB64EditionViewController.h"
#include "editing/KeywordEditionViewController.h"
#include "editing/NotWritableEditionViewController.h"
#include "editing/NumberEditionViewController.h"
#include "editing/SpeedEditionViewController.h"
#include "editing/TextEditionViewController.h"
#include "editing/UnknownEditionViewController.h"

namespace corvelle {

namespace {

// loadView() runs here, on the finished object, so no editor may be built past this helper without
// calling it too. The returned pointer owns the editor; parent is only passed on to its
// constructor.
template<class Editor>
std::unique_ptr<GenericEditionViewController> makeEditor(QWidget* parent)
{
    auto editor = std::make_unique<Editor>(parent);
    editor->loadView();
    return editor;
}

} // namespace

std::unique_ptr<GenericEditionViewController> EditionViewControllerFactory::make(EditionKind kind, QWidget* parent)
{
    switch (kind) {
    case EditionKind::keyword:
        return makeEditor<KeywordEditionViewController>(parent);
    case EditionKind::text:
        return makeEditor<TextEditionViewController>(parent);
    case EditionKind::enumeration:
        return makeEditor<EnumEditionViewController>(parent);
    case EditionKind::speed:
        return makeEditor<SpeedEditionViewController>(parent);
    case EditionKind::country:
        return makeEditor<CountryEditionViewController>(parent);
    case EditionKind::number:
        return makeEditor<NumberEditionViewController>(parent);
    case EditionKind::boolean:
        return makeEditor<BooleanEditionViewController>(parent);
    case EditionKind::dateTime:
        return makeEditor<DateTimeEditionViewController>(parent);
    case EditionKind::imageB64:
        return makeEditor<ImageB64EditionViewController>(parent);
    case EditionKind::notWritable:
        return makeEditor<NotWritableEditionViewController>(parent);
    case EditionKind::dateTimeAction:
        return makeEditor<DateTimeActionViewController>(parent);
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new kind. Until a kind gets its own case it leaves the switch like this one and
    // receives the unknown editor, never a null pointer.
    case EditionKind::unknown:
        break;
    }
    return makeEditor<UnknownEditionViewController>(parent);
}

} // namespace corvelle
