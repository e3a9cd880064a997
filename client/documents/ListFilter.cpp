/*
 * Lowers the filter and each row text by the same Turkish rules, then looks for a substring.
 */
#include "client/documents/ListFilter.h"

#include "client/core/texts/TurkishCase.h"

namespace vl::client {

bool rowMatchesFilter(const QStringList& rowTexts, const QString& filter)
{
    // Trimming comes first, so a filter of blanks counts as empty.
    const QString wanted = turkishLower(filter.trimmed());
    if (wanted.isEmpty())
        return true;
    for (const QString& text : rowTexts) {
        if (turkishLower(text).contains(wanted))
            return true;
    }
    return false;
}

} // namespace vl::client
