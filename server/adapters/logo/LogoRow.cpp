/*
 * Collects column values for one row and turns them into an INSERT. set() records the values that
 * differ from the layout's defaults, and lines() then walks the layout, so column order never
 * depends on the order of the set() calls.
 */
#include "logo/LogoRow.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlText.h"
#include "store/AdapterError.h"

namespace vl::server {

LogoRow::LogoRow(const LogoLayout& layout)
    : m_layout(layout)
{
}

// value is SQL and is not quoted here: pass a variable, NULL or a finished literal. Setting a
// column again replaces its value.
LogoRow& LogoRow::set(const char* column, const QString& value)
{
    const QString c = QLatin1String(column);
    if (!m_layout.has(c))
        throw AdapterError(QStringLiteral("the LOGO row has no column %1").arg(c));
    m_values.insert(c, value);
    return *this;
}

LogoRow& LogoRow::set(const char* column, qint64 value)
{
    return set(column, QString::number(value));
}

// The batch must declare these variables before the insert.
LogoRow& LogoRow::creationStamp()
{
    return set("CAPIBLOCK_CREATEDBY", 1)
        .set("CAPIBLOCK_CREADEDDATE", QStringLiteral("@KayitTarihi"))
        .set("CAPIBLOCK_CREATEDHOUR", QStringLiteral("@Saat"))
        .set("CAPIBLOCK_CREATEDMIN", QStringLiteral("@Dakika"))
        .set("CAPIBLOCK_CREATEDSEC", QStringLiteral("@Saniye"))
        .set("CAPIBLOCK_MODIFIEDDATE", QStringLiteral("NULL"));
}

LogoRow& LogoRow::vatException(bool sigara)
{
    if (!sigara)
        return set("VATEXCEPTREASON", QStringLiteral("''")).set("VATEXCEPTCODE", QStringLiteral("''"));
    return set("VATEXCEPTREASON", tsqlText(QStringLiteral("Tütün mamülleri ve bazı alkollü içkiler")))
        .set("VATEXCEPTCODE", 806);
}

// An empty key leaves LOGICALREF out. last is the final column written, and values set for later
// columns are dropped.
QStringList LogoRow::lines(const QString& table, const QString& key, const QString& last) const
{
    // Without this check an unknown last would never match and the whole row would be written.
    if (!last.isEmpty() && !m_layout.has(last))
        throw AdapterError(QStringLiteral("the LOGO row has no column %1 to end at").arg(last));
    SqlInsert insert(table);
    if (!key.isEmpty())
        insert.add("LOGICALREF", key);
    for (const QString& column : m_layout.columns()) {
        const auto set = m_values.constFind(column);
        insert.add(column, set == m_values.cend() ? m_layout.defaultOf(column) : *set);
        if (column == last)
            break;
    }
    return insert.lines();
}

} // namespace vl::server
