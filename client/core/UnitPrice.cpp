/*
 * Builds the SQL that converts and rounds a list price, and settles a line's prices without VAT.
 */
#include "client/core/UnitPrice.h"

#include "client/core/ProtokolPricing.h"

namespace vl::client {

ListPriceSql listPriceSql(PriceSide side, int group, const QString& currency)
{
    const PriceColumns c = priceColumns(side, group);
    return {QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER %1 ON %1.EXTERNALID = B.%2").arg(currency, c.fiyatiPb),
            QStringLiteral("ROUND(COALESCE(B.%1, 0) * COALESCE(%2.%3, 1), 4)").arg(c.fiyati, currency, c.kur)};
}

double vatOut(double price, bool kdvDahil, double kdv)
{
    if (!kdvDahil || kdv == 0)
        return price;
    // A price of 118 with kdv 18 gives 118 / 1.18 = 100.
    return price / ((kdv + 100) / 100);
}

void priceLine(TvlDM& dm, TFaturaType kind, int protokolID, bool kdvDahil, double kdv, TFaturaSatirObject& line)
{
    bool vatTakenOut = false;
    if (protokolID > 0)
        ApplyProtokolPrice(dm, kind, protokolID, line, &vatTakenOut);
    // A protocol price may have its VAT out already, and dividing again would lower it twice.
    if (!vatTakenOut)
        line.Fiyati = vatOut(line.Fiyati, kdvDahil, kdv);
    line.KKFiyat = vatOut(line.KKFiyat, kdvDahil, kdv);
}

} // namespace vl::client
