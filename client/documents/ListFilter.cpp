#include "client/documents/ListFilter.h"

namespace vl::client {

bool rowMatchesFilter(const QStringList& rowTexts, const QString& filter)
{
    const QString wanted = filter.trimmed();
    if (wanted.isEmpty())
        return true;
    for (const QString& text : rowTexts) {
        if (text.contains(wanted, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace vl::client
