#include "velmora/VelmoraSql.h"

#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "store/AdapterError.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace vl::server {

QString VelmoraSql::date(double dayNumber)
{
    return dateTimeLiteral(ErpDialect::SqlServer, records::fromDayNumber(dayNumber), TimePrecision::Date);
}

QString VelmoraSql::dateTime(double dayNumber)
{
    return dateTimeLiteral(ErpDialect::SqlServer, records::fromDayNumber(dayNumber), TimePrecision::Second);
}

QString VelmoraSql::onDay(const QString& column, const QDate& day)
{
    const auto literal = [](const QDate& d) {
        return QLatin1Char('\'') + d.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    };
    return column + QStringLiteral(" >= ") + literal(day) + QStringLiteral(" AND ") + column + QStringLiteral(" < ")
        + literal(day.addDays(1));
}

QString VelmoraSql::amount(double value)
{
    return fixedSql(value, 4);
}

QString VelmoraSql::general(double value)
{
    if (!std::isfinite(value))
        throw AdapterError(QStringLiteral("a number is not finite (NaN or infinity) and cannot go into SQL"));
    return QString::number(value, 'g', 15);
}

QString VelmoraSql::text(const QString& value)
{
    return tsqlText(value);
}

QString VelmoraSql::keyList(const QString& list, const QString& what)
{
    if (list.trimmed().isEmpty())
        return {};
    QStringList keys;
    for (const QString& part : list.split(QLatin1Char(',')))
        keys << QString::number(key(part, what));
    return keys.join(QStringLiteral(", "));
}

qint32 VelmoraSql::key(const QString& value, const QString& what)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,10}$"));
    const QString t = value.trimmed();
    bool ok = false;
    const qint32 k = integer.match(t).hasMatch() ? t.toInt(&ok) : 0;
    if (!ok)
        throw AdapterError(QStringLiteral("'%1' is not a %2 key").arg(t.left(32), what));
    return k;
}

int VelmoraSql::priceGroup(int group)
{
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
    static const std::array<const char*, 7> kColumns{"ETKENMADDE", "GRUPADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5"};
    if (index < 0 || index >= static_cast<int>(kColumns.size()))
        throw AdapterError(QStringLiteral("stock-list column %1 does not exist (0 to 6)").arg(index));
    return QLatin1String(kColumns[static_cast<std::size_t>(index)]);
}

QString VelmoraSql::likePrefix(const QString& prefix)
{
    QString out;
    for (const QChar c : prefix) {
        if (c == QLatin1Char('[') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QString VelmoraSql::bracketed(const QString& name)
{
    if (name.isEmpty() || name.size() > 128 || name.contains(QChar(0)))
        throw AdapterError(QStringLiteral("'%1' is not a database name").arg(name.left(64)));
    QString v = name;
    v.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + v + QLatin1Char(']');
}

QString VelmoraSql::workTable(const QString& name)
{
    static const QRegularExpression temporary(QStringLiteral("^#[A-Za-z_][A-Za-z0-9_]{0,114}$"));
    if (!temporary.match(name).hasMatch())
        throw AdapterError(QStringLiteral("'%1' is not the name of a temporary work table (# and letters, digits or _)")
                               .arg(name.left(64)));
    return name;
}

QString VelmoraSql::maxNumberAfter(const QString& column, const QString& prefixLength)
{
    const QString rest = QStringLiteral("SUBSTRING(%1, %2 + 1, LEN(%1) - %2)").arg(column, prefixLength);
    return QStringLiteral("MAX(CASE WHEN LEN(%1) > %2 AND LEN(%1) - %2 <= 9 AND %3 NOT LIKE '%[^0-9]%'"
                          " THEN CAST(%3 AS INTEGER) END)")
        .arg(column, prefixLength, rest);
}

QStringList VelmoraSql::listLines(const QStringList& items, const QString& close)
{
    QStringList out;
    for (qsizetype i = 0; i < items.size(); ++i)
        out << QStringLiteral("  ") + items.at(i) + (i + 1 < items.size() ? QStringLiteral(",") : close);
    return out;
}

QStringList VelmoraSql::insertValues(const QString& table, const Row& row)
{
    QStringList columns;
    QStringList values;
    for (const auto& [column, value] : row) {
        columns << QLatin1String(column);
        values << value;
    }
    QStringList out{QStringLiteral("INSERT INTO ") + table + QLatin1Char('(')};
    out << listLines(columns, QStringLiteral(")")) << QStringLiteral("VALUES(") << listLines(values, QString())
        << QStringLiteral(")");
    return out;
}

} // namespace vl::server
