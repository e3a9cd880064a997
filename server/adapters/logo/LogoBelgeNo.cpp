/*
 * Generating a number takes pattern(), then nextQuery(), then number() with the query's result.
 * Both later steps must get the same pattern, since each cuts the prefix from it.
 */
#include "logo/LogoBelgeNo.h"

#include "logo/LogoValues.h"

#include "adapters/base/TsqlValues.h"

namespace vl::server {

namespace {

QString prefixOf(const QString& pattern)
{
    return pattern.left(2);
}

} // namespace

bool LogoBelgeNo::generated(const QString& belgeNo, bool autoBelgeNo)
{
    return autoBelgeNo || belgeNo.trimmed().isEmpty();
}

QString LogoBelgeNo::pattern(const QString& belgeNo)
{
    return belgeNo.isEmpty() ? QStringLiteral("VL00000000") : belgeNo;
}

QString LogoBelgeNo::nextQuery(const QString& table, const QString& pattern)
{
    const QString prefix = prefixOf(pattern);
    return QStringLiteral("SELECT ISNULL((SELECT %1 FROM %2 WHERE FICHENO LIKE %3), 0) + 1")
        .arg(TsqlValues::maxNumberAfter(QStringLiteral("FICHENO"), QString::number(prefix.size()), 18), table,
             LogoValues::text(TsqlValues::likePrefix(prefix) + QStringLiteral("00%")));
}

QString LogoBelgeNo::number(const QString& pattern, qint64 next)
{
    // The padding width is the whole pattern's length, prefix included, so "VL00000000" (10
    // characters) with next 1 gives "VL0000000001", 12 characters.
    return prefixOf(pattern) + QString::number(next).rightJustified(pattern.size(), QLatin1Char('0'));
}

} // namespace vl::server
