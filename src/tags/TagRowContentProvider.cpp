/*
 * Turns a table row into the value its cell draws: the row's tag item selects an edition kind, and
 * that kind's traits build the value, wrapped in a QVariant for the table request.
 */
#include "tags/TagRowContentProvider.h"

#include "editing/EditionKindTraits.h"
#include "widgets/content/ContentValue.h"

namespace corvelle {

QVariant TagRowContentProvider::content(const halvex::TagValueTableRowValue& row)
{
    const EditionKindTraits& traits = EditionKindTraits::of(EditionKindTraits::editionViewControllerKind(row.tagItem()));
    return QVariant::fromValue(traits.contentValue(row));
}

halvex::Identified<halvex::TagValueTableRequest::RowContentProvider> TagRowContentProvider::make()
{
    return halvex::Identified<halvex::TagValueTableRequest::RowContentProvider>(&TagRowContentProvider::content);
}

} // namespace corvelle
