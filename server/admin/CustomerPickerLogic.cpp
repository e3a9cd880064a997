/*
 * Holds the customers a picker window offers and gathers the ticked ones. Rows pass through a
 * filter into the table model, and the tick marks are read back from that model when the selection
 * is collected.
 */
#include "admin/CustomerPickerLogic.h"

#include <QSet>

namespace vl::server {

namespace {

QVector<QPair<QString, QString>> pickerColumns()
{
    QVector<QPair<QString, QString>> c{{QStringLiteral("FIRMAKODU"), QStringLiteral("Firma Kodu")},
                                       {QStringLiteral("FIRMAADI"), QStringLiteral("Adı")},
                                       {QStringLiteral("FIRMAUNVANI"), QStringLiteral("Ünvanı")}};
    for (int i = 1; i <= 5; ++i)
        c.append({QStringLiteral("KOD%1").arg(i), QStringLiteral("Ö.K. %1").arg(i)});
    return c;
}

} // namespace

CustomerPickerLogic::CustomerPickerLogic(QList<qint32> FExtID)
    : m_FExtID(std::move(FExtID))
    , m_model(QStringLiteral("Seç"), pickerColumns())
{
}

void CustomerPickerLogic::setCustomers(QueryRows rows)
{
    // Customers already excluded by key are dropped here whatever the query returned; the set
    // keeps each check quick on long lists.
    const QSet<qint32> leaveOut(m_FExtID.cbegin(), m_FExtID.cend());
    QueryRows offered;
    offered.reserve(rows.size());
    for (QSqlRecord& r : rows)
        if (!leaveOut.contains(r.value(QStringLiteral("KARTNO")).toInt()))
            offered.push_back(std::move(r));
    m_model.setRows(std::move(offered));
}

QList<SelectedCard> CustomerPickerLogic::CollectSelectedCards()
{
    // Emptied first, so collecting again replaces the earlier keys instead of adding to them.
    m_FSel.clear();
    QList<SelectedCard> cards;
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (!m_model.isTicked(row))
            continue;
        const QSqlRecord& r = m_model.rowAt(row);
        // Code and name are joined with a space; trimming removes it when either is empty.
        const SelectedCard card{r.value(QStringLiteral("KARTNO")).toInt(),
                                (r.value(QStringLiteral("FIRMAKODU")).toString() + QLatin1Char(' ')
                                 + r.value(QStringLiteral("FIRMAADI")).toString())
                                    .trimmed()};
        m_FSel.append(card.KARTNO);
        cards.append(card);
    }
    return cards;
}

} // namespace vl::server
