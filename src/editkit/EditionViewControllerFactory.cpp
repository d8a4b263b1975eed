/*
 * Turns an edition kind into a new editor widget. A switch picks the concrete class, a small
 * template constructs it under the given parent, and the result goes back as the base type, so a
 * host works with each kind through the same virtual methods. Adding a kind takes an include and a
 * case here; without the case it falls to the unknown editor.
 */
#include "editkit/EditionViewControllerFactory.h"

#include "editkit/BooleanEditionViewController.h"
#include "editkit/CountryEditionViewController.h"
#include "editkit/DateTimeActionViewController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/EnumEditionViewController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editkit/KeywordEditionViewController.h"
#include "editkit/NotWritableEditionViewController.h"
#include "editkit/NumberEditionViewController.h"
#include "editkit/SpeedEditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "editkit/UnknownEditionViewController.h"

namespace corvelle {

namespace {

template<class Editor>
std::unique_ptr<GenericEditionViewController> makeEditor(QWidget* parent)
{
    // The pointer to the concrete editor converts to one of the base here, and its virtual
    // destructor lets the caller delete it as such. In Qt a non-null parent deletes its children
    // too, so the caller has to drop or release the pointer before that parent goes.
    return std::make_unique<Editor>(parent);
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
    // Named rather than left to a default label, so a compiler can still warn of an enumerator
    // without a case.
    case EditionKind::unknown:
        break;
    }
    return makeEditor<UnknownEditionViewController>(parent);
}

} // namespace corvelle
