/*
 * Builds the SQL that reads a list price in its currency, and nets prices of VAT. Both priceLine
 * forms end in the one that takes a book, so single lines and long lists follow the same steps.
 */
#include "client/core/pricing/UnitPrice.h"

#include "client/core/pricing/ProtokolPriceBook.h"

namespace vl::client {

ListPriceSql listPriceSql(PriceSide side, int group, const QString& currency)
{
    const PriceColumns c = priceColumns(side, group);
    // A price of 10 at a rate of 32.5 gives 325. A missing price counts as 0, and a missing
    // currency row or rate as 1.
    return {QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER %1 ON %1.EXTERNALID = B.%2").arg(currency, c.fiyatiPb),
            QStringLiteral("ROUND(COALESCE(B.%1, 0) * COALESCE(%2.%3, 1), 4)").arg(c.fiyati, currency, c.kur)};
}

double vatOut(double price, bool kdvDahil, double kdv)
{
    if (!kdvDahil || kdv == 0)
        return price;
    return price / ((kdv + 100) / 100);
}

void priceLine(TvlDM& dm, TFaturaType kind, int protokolID, bool kdvDahil, double kdv, TFaturaSatirObject& line)
{
    if (protokolID <= 0) {
        priceLine(nullptr, kdvDahil, kdv, line);
        return;
    }
    const ProtokolPriceBook protokol(dm, kind, protokolID, line.stokID, line.BirimID);
    priceLine(&protokol, kdvDahil, kdv, line);
}

void priceLine(const ProtokolPriceBook* protokol, bool kdvDahil, double kdv, TFaturaSatirObject& line)
{
    bool vatTakenOut = false;
    if (protokol)
        protokol->apply(line, &vatTakenOut);
    // Dividing again after the protocol has done so would take VAT out twice.
    if (!vatTakenOut)
        line.Fiyati = vatOut(line.Fiyati, kdvDahil, kdv);
    // The protocol does not touch KKFiyat, so this one follows the stock card's flag regardless of
    // vatTakenOut.
    line.KKFiyat = vatOut(line.KKFiyat, kdvDahil, kdv);
}

} // namespace vl::client
