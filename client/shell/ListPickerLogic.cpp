/*
 * Loads warehouses or cash boxes into a list, filters its rows by a search text and remembers the
 * key of the chosen row. The two loaders differ only in their query and in which column becomes
 * the title and which the detail.
 */
#include "client/shell/ListPickerLogic.h"

#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/TurkishCase.h"

namespace vl::client {

namespace {

// title and detail are column names, not texts; the query must return both of them and KARTNO.
QList<ListItem> loadItems(TvlDM& dm, const QString& sql, const QString& title, const QString& detail)
{
    const auto q = dm.CreateQ();
    dm.openQ(sql, q.get());
    QList<ListItem> items;
    for (q->first(); !q->eof(); q->next())
        items.append({q->asInteger(QStringLiteral("KARTNO")), q->asString(title), q->asString(detail)});
    return items;
}

} // namespace

ListPickerLogic::ListPickerLogic(QList<ListItem> items)
    : m_items(std::move(items))
{
}

ListPickerLogic ListPickerLogic::depolar(TvlDM& dm)
{
    return ListPickerLogic(loadItems(dm,
                                     QStringLiteral("Select KARTNO, KOD, ACIKLAMA from TBLDEPOLAR ORDER BY ")
                                         + TurkishSql::orderBy(QStringLiteral("ACIKLAMA")),
                                     QStringLiteral("ACIKLAMA"), QStringLiteral("KOD")));
}

ListPickerLogic ListPickerLogic::kasalar(TvlDM& dm)
{
    return ListPickerLogic(loadItems(dm,
                                     QStringLiteral("Select KARTNO, KASAADI, ACIKLAMA from TBLKASALAR ORDER BY ")
                                         + TurkishSql::orderBy(QStringLiteral("KASAADI")),
                                     QStringLiteral("KASAADI"), QStringLiteral("ACIKLAMA")));
}

bool ListPickerLogic::matches(int row, const QString& search) const
{
    // Both sides are trimmed or lowered the same Turkish way, so " MER " becomes "mer" and finds
    // "Merkez".
    const QString needle = turkishLower(search.trimmed());
    if (needle.isEmpty())
        return true;
    // Row must be a valid index here, since at() does no recovery from a wrong one.
    const ListItem& item = m_items.at(row);
    return turkishLower(item.title).contains(needle) || turkishLower(item.detail).contains(needle);
}

void ListPickerLogic::choose(int row)
{
    // A row outside the list, such as -1, keeps the earlier choice.
    if (row >= 0 && row < m_items.size())
        m_chosen = m_items.at(row).key;
}

} // namespace vl::client
