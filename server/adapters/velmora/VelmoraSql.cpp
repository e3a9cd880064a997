/*
 * Maps small numbers to fixed column names or a checked group number, so SQL text gets a listed
 * name instead of a caller's text.
 */
#include "velmora/VelmoraSql.h"

#include "store/AdapterError.h"

#include <array>

namespace vl::server {

int VelmoraSql::priceGroup(int group)
{
    // Clamps without an error: 0 gives 1 and 7 gives 4.
    return group < 1 ? 1 : (group > 4 ? 4 : group);
}

int VelmoraSql::requirePriceGroup(int group)
{
    if (group < 1 || group > 4)
        throw AdapterError(QStringLiteral("price group %1 does not exist (1 to 4)").arg(group));
    return group;
}

QString VelmoraSql::kodColumn(int n)
{
    if (n < 1 || n > 5)
        throw AdapterError(QStringLiteral("special code %1 does not exist (1 to 5)").arg(n));
    return QStringLiteral("KOD%1").arg(n);
}

QString VelmoraSql::stockListColumn(int index)
{
    // The position is the index callers pass, so reordering the names changes what existing
    // numbers select.
    static const std::array<const char*, 7> kColumns{"ETKENMADDE", "GRUPADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5"};
    if (index < 0 || index >= static_cast<int>(kColumns.size()))
        throw AdapterError(QStringLiteral("stock-list column %1 does not exist (0 to 6)").arg(index));
    return QLatin1String(kColumns[static_cast<std::size_t>(index)]);
}

} // namespace vl::server
