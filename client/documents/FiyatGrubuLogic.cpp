/*
 * Prices the line's unit in all four groups with a single query in the constructor and keeps the
 * results for the key texts. The price array stays unset, not zero, when there is no line or the
 * unit has no row, and keyText tests that to choose between a bare key and one with a price.
 */
#include "client/documents/FiyatGrubuLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

FiyatGrubuLogic::FiyatGrubuLogic(TvlDM& dm, const std::optional<TFaturaSatirObject>& stok, TFaturaType kind,
                                 bool kdvDahil)
{
    if (!stok)
        return;
    m_stokText = stok->Cinsi;
    m_keysEnabled = true;
    QString prices;
    QString joins;
    // Aliases D1 to D4 keep the four price joins apart in one statement; the prices come back as
    // F1 to F4.
    for (int group = 1; group <= 4; ++group) {
        const ListPriceSql list = listPriceSql(priceSideOf(kind), group, QStringLiteral("D%1").arg(group));
        prices += QStringLiteral(", %1 AS F%2").arg(list.price).arg(group);
        joins += list.join;
    }
    Query q;
    dm.openQ(QStringLiteral("SELECT COALESCE(S.KDV, 0) AS KDV, COALESCE(S.KDVDAHIL, 0) AS KDVDAHIL%1 "
                            "FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO%2 "
                            "WHERE B.KARTNO = :BIRIM LIMIT 1")
                 .arg(prices, joins),
             &q, {{QStringLiteral("BIRIM"), stok->BirimID}});
    // The stock text and the enabled keys set above remain, so a group can still be chosen without
    // a price.
    if (q.eof())
        return;
    const double kdv = q.asDouble(QStringLiteral("KDV"));
    const bool pricesWithVat = q.asInteger(QStringLiteral("KDVDAHIL")) != 0;
    std::array<double, 4> shown{};
    for (int group = 1; group <= 4; ++group) {
        const double net = vatOut(q.asDouble(QStringLiteral("F%1").arg(group)), pricesWithVat, kdv);
        // At KDV 20 a net price of 100 becomes 100 + 100 * 20 / 100 = 120 for a document with VAT
        // and stays 100 otherwise.
        shown[std::size_t(group - 1)] = net + net * (kdvDahil ? kdv : 0) / 100;
    }
    m_prices = shown;
}

QString FiyatGrubuLogic::keyText(int group) const
{
    if (!m_prices)
        return QStringLiteral("%1. Fiyat").arg(group);
    return QStringLiteral("%1. Fiyat ( %2 )")
        .arg(group)
        .arg(formatPicture(QStringLiteral("#,#0.#0"), (*m_prices)[std::size_t(group - 1)]));
}

} // namespace vl::client
