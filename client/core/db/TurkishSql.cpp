/*
 * Composes SQL terms around the registered function names; columns and parameter names go in as
 * they stand, so callers pass identifiers, not values.
 */
#include "client/core/db/TurkishSql.h"

namespace vl::client::TurkishSql {

QString orderBy(const QString& column)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(kSortKey), column);
}

QString like(const QString& column, const QString& param)
{
    // Lower-cases both sides, so the pattern's own case does not matter.
    return QStringLiteral("%1(%2) LIKE %1(:%3)").arg(QLatin1String(kLower), column, param);
}

QString searchLike(const QString& column, const QString& param)
{
    if (column == QLatin1String("B.BARKOD"))
        return column + QStringLiteral(" LIKE :") + param;
    return like(column, param);
}

} // namespace vl::client::TurkishSql
