#include "keywords/KeywordSynonymTableCellView.h"

namespace corvelle {

} // namespace corvelle
