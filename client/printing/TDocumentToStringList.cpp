/*
 * Collects pages in FStringList without clearing it; Write always returns true.
 */
#include "client/printing/TDocumentToStringList.h"

namespace vl::client {

bool TDocumentToStringList::Write(const QStringList& Doc, int)
{
    FStringList.append(Doc);
    return true;
}

} // namespace vl::client
