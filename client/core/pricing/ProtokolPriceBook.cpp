/*
 * Resolves a protocol's stock rules up front and then prices lines from memory. Loading first
 * gives each stock card its rule, then reads the list prices, VAT rate and discount of the units
 * those cards have. apply joins the two results by the line's stock and unit keys. The
 * constructors differ only in the condition on the stock cards and in whether a single unit is
 * asked for.
 */
#include "client/core/pricing/ProtokolPriceBook.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/ProtokolPricing.h"
#include "client/core/pricing/UnitPrice.h"

namespace vl::client {

ProtokolPriceBook::ProtokolPriceBook(TvlDM& dm, TFaturaType kind, int protokolID)
{
    load(dm, kind, protokolID, {QStringLiteral("1=1"), {}}, std::nullopt);
}

ProtokolPriceBook::ProtokolPriceBook(TvlDM& dm, TFaturaType kind, int protokolID, const FilterCondition& stocks)
{
    load(dm, kind, protokolID, stocks, std::nullopt);
}

ProtokolPriceBook::ProtokolPriceBook(TvlDM& dm, TFaturaType kind, int protokolID, int stokID, int birimID)
{
    load(dm, kind, protokolID, {QStringLiteral("S.KARTNO = :KARTNO"), {{QStringLiteral("KARTNO"), stokID}}}, birimID);
}

void ProtokolPriceBook::load(TvlDM& dm, TFaturaType kind, int protokolID, const FilterCondition& stocks,
                             std::optional<int> birimID)
{
    // The maps stay empty, so apply returns false for every line.
    if (!isTradeKind(kind))
        return;
    // Held until load returns, so the header, the rules and the units are read under one lock.
    auto guard = dm.lock();
    m_unitDiscount = dm.activeUser().FFaturaStokIndirimYuzde && takesUnitDiscount(kind);
    m_vatIncluded = dm.GetDBValue(QStringLiteral("Select KDVDAHIL From TBLPROTOKOLBASLIK WHERE ID = :ID"), 0,
                                  {{QStringLiteral("ID"), protokolID}})
                        .toLongLong()
        == 1;

    Query rules;
    dm.openQ(QStringLiteral("Select ID, FIELDNAME, OPERAND, FLDVALUE, FIYATTIP, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, "
                            "ISKONTO4 from TBLPROTOKOLSTOK WHERE PROTOKOLID = :ID ORDER BY ID"),
             &rules, {{QStringLiteral("ID"), protokolID}});
    // The stocks any rule prices, for the units' query.
    QStringList anyRule;
    QVariantMap anyRuleParams;
    for (; !rules.eof(); rules.next()) {
        const QString column = protokolStokColumn(rules.asInteger(QStringLiteral("FIELDNAME")));
        const int op = rules.asInteger(QStringLiteral("OPERAND"));
        // A rule naming a field or operator this program does not know never matches.
        if (column.isEmpty() || op < 0 || op > 9)
            continue;
        // Numbered by the rules kept so far (V0, V1, ...), because the conditions of all rules may
        // later stand in one units query with one parameter map. The placeholders in stocks must
        // have other names, or the inserts below would overwrite a rule's value.
        const QString param = QStringLiteral("V%1").arg(m_rules.size());
        const FilterCondition condition = FilterOpToSql(op, column, rules.asString(QStringLiteral("FLDVALUE")), param);
        Rule rule;
        rule.fiyatTip = rules.asInteger(QStringLiteral("FIYATTIP"));
        rule.fiyat = rules.asDouble(QStringLiteral("FIYAT"));
        for (int i = 0; i < 4; ++i)
            rule.iskonto[i] = rules.asDouble(QStringLiteral("ISKONTO%1").arg(i + 1));

        QVariantMap params = condition.params;
        params.insert(stocks.params);
        Query matched;
        dm.openQ(QStringLiteral("SELECT S.KARTNO FROM TBLSTOKLAR S WHERE (%1) AND (%2)").arg(condition.sql, stocks.sql),
                 &matched, params);
        for (; !matched.eof(); matched.next()) {
            const int kartNo = matched.asInteger(QStringLiteral("KARTNO"));
            // Rules arrive in ID order and the first one keeps the card: if rules 0 and 2 both
            // match card 7, it stays with rule 0.
            if (!m_ruleOfStock.contains(kartNo))
                m_ruleOfStock.insert(kartNo, int(m_rules.size()));
        }
        // Appended only after the loop above, which uses the size before the append as this rule's
        // index. Rules that match no card are kept too, so the indexes stay in step.
        m_rules.append(rule);
        anyRule.append(QLatin1Char('(') + condition.sql + QLatin1Char(')'));
        anyRuleParams.insert(condition.params);
    }
    // No card has a rule, so no unit is needed. Going on with no usable rule would also put an
    // empty OR list into the units query.
    if (m_ruleOfStock.isEmpty())
        return;

    const PriceSide side = usesSalePrices(kind) ? PriceSide::Satis : PriceSide::Alis;
    QString lists;
    QString joins;
    for (int group = 1; group <= 4; ++group) {
        // Each group joins the currency table under its own alias, D1 to D4, since the four prices
        // of a unit may be in different currencies.
        const ListPriceSql list = listPriceSql(side, group, QStringLiteral("D%1").arg(group));
        lists += QStringLiteral(", %1 AS F%2").arg(list.price).arg(group);
        joins += list.join;
    }
    QVariantMap params;
    QString where;
    if (birimID) {
        where = QStringLiteral("B.KARTNO = :BIRIM");
        // The only parameter here, as the single-unit query contains neither the rule conditions
        // nor the stocks condition.
        params.insert(QStringLiteral("BIRIM"), *birimID);
    } else {
        where = QStringLiteral("B.STOKID IN (SELECT S.KARTNO FROM TBLSTOKLAR S WHERE (%1) AND (%2))")
                    .arg(anyRule.join(QStringLiteral(" OR ")), stocks.sql);
        // Takes the values of all rule conditions, because the query joins them with OR.
        params = anyRuleParams;
        params.insert(stocks.params);
    }
    Query units;
    dm.openQ(QStringLiteral("Select B.KARTNO AS BKARTNO, S.KDV, SATISINDIRIM%1 From TBLBIRIMLEREX B LEFT OUTER JOIN "
                            "TBLSTOKLAR S ON S.KARTNO = B.STOKID%2 WHERE %3")
                 .arg(lists, joins, where),
             &units, params);
    for (; !units.eof(); units.next()) {
        Unit unit;
        for (int i = 0; i < 4; ++i)
            unit.listPrice[i] = units.asDouble(QStringLiteral("F%1").arg(i + 1));
        unit.kdv = units.asDouble(QStringLiteral("KDV"));
        unit.satisIndirim = units.asDouble(QStringLiteral("SATISINDIRIM"));
        m_units.insert(units.asInteger(QStringLiteral("BKARTNO")), unit);
    }
}

bool ProtokolPriceBook::apply(TFaturaSatirObject& line, bool* vatTakenOut) const
{
    if (vatTakenOut)
        *vatTakenOut = false;
    const auto rule = m_ruleOfStock.constFind(line.stokID);
    // Leaves before anything is written, so the caller's list price and discounts stand.
    if (rule == m_ruleOfStock.constEnd())
        return false;
    const auto found = m_units.constFind(line.BirimID);
    // A unit the device does not hold reads the rule's row as empty: no price, no discounts.
    if (found == m_units.constEnd()) {
        line.Fiyati = line.Isk1 = line.Isk2 = line.Isk3 = line.Isk4 = 0;
        return true;
    }
    const Rule& r = m_rules.at(*rule);
    const Unit& unit = *found;
    line.Isk1 = r.iskonto[0];
    line.Isk2 = r.iskonto[1];
    line.Isk3 = r.iskonto[2];
    // With the user's setting on, the unit's own discount replaces the rule's fourth one, even
    // when it is 0.
    line.Isk4 = m_unitDiscount ? unit.satisIndirim : r.iskonto[3];
    if (r.fiyatTip == 1) {
        line.Fiyati = r.fiyat;
    } else {
        // For a rule without a fixed price, fiyat holds a list number: 3 reads listPrice[2], while
        // 1 and anything outside 2..4 read listPrice[0].
        const int list = int(r.fiyat);
        line.Fiyati = unit.listPrice[list >= 2 && list <= 4 ? list - 1 : 0];
    }
    // Applies to fixed and list prices alike: 120 at 20 percent becomes 120 / 1.2 = 100. At a rate
    // of 0 the price is already net and the flag stays false.
    if (m_vatIncluded && unit.kdv > 0) {
        line.Fiyati = line.Fiyati / ((unit.kdv + 100) / 100);
        if (vatTakenOut)
            *vatTakenOut = true;
    }
    return true;
}

} // namespace vl::client
