/*
 * Builds a download filter in two steps: filterCondition turns a section's operator and value into
 * SQL, and filterOnColumn puts the column in front. An empty condition means no filter and passes
 * through the second step unchanged.
 */
#include "adapters/base/DownloadFilter.h"

#include "adapters/base/SqlText.h"
#include "settings/IniFile.h"
#include "store/AdapterError.h"

namespace vl::server {

QString filterCondition(const vl::IniFile& ini, const QString& section, ErpDialect dialect)
{
    // The default -1 makes a missing OP count as no filter, while 0 is an operator like the
    // others.
    const int op = ini.intValue(section, QStringLiteral("OP"), -1);
    if (op < 0)
        return {};
    const QString value = ini.value(section, QStringLiteral("VALUE"));
    if (value.isEmpty())
        return {};
    return FilterOpToSql(dialect, op, value).trimmed();
}

QString filterOnColumn(const QString& condition, qint32 field, std::span<const char* const> columns,
                       const QString& section, const QString& table)
{
    // Tested before field, so a section without a filter may hold an unusable FIELD such as -1 and
    // still not throw.
    if (condition.isEmpty())
        return {};
    if (field < 0 || static_cast<std::size_t>(field) >= columns.size())
        throw AdapterError(QStringLiteral("[%1] FIELD %2 names no column of %3 (0 to %4 are known)")
                               .arg(section)
                               .arg(field)
                               .arg(table)
                               .arg(columns.size() - 1));
    return QLatin1String(columns[static_cast<std::size_t>(field)]) + QLatin1Char(' ') + condition;
}

} // namespace vl::server
