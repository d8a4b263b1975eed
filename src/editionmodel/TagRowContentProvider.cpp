/*
 * Gives the table each row's value as a boxed variant: content() builds it for the editor kind
 * chosen for the row's tag, and make() wraps that function as an identified provider.
 */
#include "editionmodel/TagRowContentProvider.h"

#include "editionmodel/ContentValueFactory.h"
#include "editionmodel/EditionKindTraits.h"

namespace corvelle {

QVariant TagRowContentProvider::content(const halvex::TagValueTableRowValue& row)
{
    return QVariant::fromValue(ContentValueFactory::tagRow(EditionKindTraits::editionViewControllerKind(row.tagItem()), row));
}

halvex::Identified<halvex::TagValueTableRequest::RowContentProvider> TagRowContentProvider::make()
{
    return halvex::Identified<halvex::TagValueTableRequest::RowContentProvider>(&TagRowContentProvider::content);
}

} // namespace corvelle
