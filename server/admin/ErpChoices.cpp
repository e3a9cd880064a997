/*
 * Turns ERP query rows into immutable, shared drop-down lists, one choice for each row in the
 * rows' order. Rows are neither filtered nor checked for duplicates, and a KARTNO that is not a
 * number becomes code 0, as QVariant::toInt does.
 */
#include "admin/ErpChoices.h"

#include <QVariant>

namespace vl::server {

std::shared_ptr<const ChoiceList> ErpChoices::salespeople(const QueryRows& rows)
{
    QVector<Choice> items;
    items.reserve(static_cast<int>(rows.size()));
    for (const QSqlRecord& r : rows)
        items.append({r.value(QStringLiteral("KARTNO")).toInt(), r.value(QStringLiteral("ADSOYAD")).toString(), {}});
    return std::make_shared<const ChoiceList>(std::move(items));
}

std::shared_ptr<const ChoiceList> ErpChoices::stockCards(const QueryRows& rows)
{
    QVector<Choice> items;
    items.reserve(static_cast<int>(rows.size()));
    for (const QSqlRecord& r : rows) {
        const QString name = r.value(QStringLiteral("CINSI")).toString();
        // The third text is the drop-down's line: STOKKODU "A1" and CINSI "Kalem" give "A1 -
        // Kalem".
        items.append({r.value(QStringLiteral("KARTNO")).toInt(), name,
                      r.value(QStringLiteral("STOKKODU")).toString() + QStringLiteral(" - ") + name});
    }
    return std::make_shared<const ChoiceList>(std::move(items));
}

} // namespace vl::server
