/*
 * Turns the field number, operator and value stored in a protocol row into a bound SQL condition,
 * and uses such conditions to find a customer's protocol. ProtokolPriceBook builds its stock
 * conditions from the same column table and FilterOpToSql, so a change to either affects customer
 * and stock rules or both. Pricing a line is handed to a book loaded for that one unit.
 */
#include "client/core/pricing/ProtokolPricing.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/ProtokolPriceBook.h"
#include "core/Clock.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace vl::client {

namespace {

// Only the first character counts, so a value such as "X12" matches everything as well.
bool matchesEverything(const QString& value)
{
    return value.isEmpty() || value.startsWith(QLatin1Char('*')) || value.startsWith(QLatin1Char('x'))
        || value.startsWith(QLatin1Char('X'));
}

// The range comes from the table's own size. An empty name tells the callers to skip the row.
template <std::size_t N>
QString columnOf(const std::array<const char*, N>& columns, int fieldName)
{
    if (fieldName < 0 || std::size_t(fieldName) >= N)
        return {};
    return QString::fromLatin1(columns[std::size_t(fieldName)]);
}

// The condition of one TBLPROTOKOLCARI or TBLPROTOKOLSTOK row, or nullopt
// when it names a field or operator this program does not know.
std::optional<FilterCondition> conditionOf(const QString& column, int op, const QString& value)
{
    // Tested here because FilterOpToSql throws on an unknown operator; one such row is skipped
    // instead of ending the whole search.
    if (column.isEmpty() || op < 0 || op > 9)
        return std::nullopt;
    // One fixed placeholder is enough, as each customer condition runs in a query of its own.
    return FilterOpToSql(op, column, value, QStringLiteral("V"));
}

} // namespace

// The column goes into the SQL text as it stands, so it must come from the fixed tables; only the
// value is bound. Operator 2 on KOD1 with "AB" and param "V" gives "KOD1 LIKE :V" with V = "%AB%".
FilterCondition FilterOpToSql(int op, const QString& column, const QString& value, const QString& param)
{
    if (op < 0 || op > 9)
        throw std::invalid_argument("unknown filter operator");
    if (matchesEverything(value))
        return {QStringLiteral("1=1"), {}};
    const QString p = QLatin1Char(':') + param;
    const QString percent = QStringLiteral("%");
    switch (op) {
    case 0: return {column + QStringLiteral(" LIKE ") + p, {{param, value + percent}}};
    case 1: return {column + QStringLiteral(" LIKE ") + p, {{param, percent + value}}};
    case 2: return {column + QStringLiteral(" LIKE ") + p, {{param, percent + value + percent}}};
    case 3:
        // A NULL column is not selected here: NOT applied to NULL is still NULL in SQL.
        return {QStringLiteral("NOT ") + column + QStringLiteral(" LIKE ") + p, {{param, percent + value + percent}}};
    case 4: return {column + QStringLiteral(" = ") + p, {{param, value}}};
    case 5: return {column + QStringLiteral(" <> ") + p, {{param, value}}};
    case 6: return {column + QStringLiteral(" IS NULL"), {}};
    case 7: return {column + QStringLiteral(" IS NOT NULL"), {}};
    case 8: return {column + QStringLiteral(" > ") + p, {{param, value}}};
    // Only operator 9 gets here, after the range check at the top.
    default: return {column + QStringLiteral(" < ") + p, {{param, value}}};
    }
}

QString protokolCariColumn(int fieldName)
{
    // The stored FIELDNAME is the index into this table, so reordering the entries would change
    // what existing rules compare.
    static constexpr std::array<const char*, 14> kColumns = {
        "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "GRUPADI", "KOD1", "KOD2",  "KOD3",
        "KOD4",      "KOD5",     "EMAIL",       "URL",     "ILCE", "SEHIR", "ULKE",
    };
    return columnOf(kColumns, fieldName);
}

QString protokolStokColumn(int fieldName)
{
    // Indexed by the stored FIELDNAME as well; the same number means another column than in the
    // customer table, for example 2 is ETKENMADDE here and FIRMAUNVANI there.
    static constexpr std::array<const char*, 9> kColumns = {
        "STOKKODU", "CINSI", "ETKENMADDE", "GRUPADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5",
    };
    return columnOf(kColumns, fieldName);
}

bool FindCariProtokol(TvlDM& dm, int CariKartNo, int& ProtokolID)
{
    // Set before the first query, so an exit without a match leaves -1 and not the caller's old
    // value.
    ProtokolID = -1;
    auto guard = dm.lock();
    Query conditions;
    dm.openQ(QStringLiteral("Select ID, PROTOKOLID, FIELDNAME, OPERAND, FLDVALUE from TBLPROTOKOLCARI "
                            "WHERE PROTOKOLID IN (Select ID FROM TBLPROTOKOLBASLIK "
                            "WHERE date(BASLAMA) <= :TODAY AND date(BITIS) >= :TODAY) ORDER BY ID"),
             &conditions, {{QStringLiteral("TODAY"), vl::Clock::today()}});
    for (; !conditions.eof(); conditions.next()) {
        const auto condition = conditionOf(protokolCariColumn(conditions.asInteger(QStringLiteral("FIELDNAME"))),
                                           conditions.asInteger(QStringLiteral("OPERAND")),
                                           conditions.asString(QStringLiteral("FLDVALUE")));
        if (!condition)
            continue;
        QVariantMap params = condition->params;
        // Shares the map with the condition's own value, which is bound as V, so the two names
        // cannot clash.
        params.insert(QStringLiteral("KARTNO"), CariKartNo);
        // Asks whether this one customer meets the condition: the key limits the count to that
        // card, and any count above 0 is a match.
        const QVariant count = dm.GetDBValue(
            QStringLiteral("SELECT COUNT(*) AS SAYAC FROM TBLCARI WHERE KARTNO = :KARTNO AND ") + condition->sql, 0,
            params);
        if (count.toLongLong() > 0) {
            ProtokolID = conditions.asInteger(QStringLiteral("PROTOKOLID"));
            // Stops at the first match, so with several fitting protocols the condition row with
            // the lowest ID decides.
            return true;
        }
    }
    return false;
}

bool ApplyProtokolPrice(TvlDM& dm, TFaturaType F, int ProtokolID, TFaturaSatirObject& Satir, bool* vatTakenOut)
{
    // Loads a new book with its queries on each call; for many lines, build one ProtokolPriceBook
    // and call apply on it.
    return ProtokolPriceBook(dm, F, ProtokolID, Satir.stokID, Satir.BirimID).apply(Satir, vatTakenOut);
}

} // namespace vl::client
