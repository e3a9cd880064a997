/*
 * Turns a list price into the price a document uses: priceLine settles the price, then FKur
 * converts it to the document's currency. Pricing a single unit loads the protocol's rules for
 * that unit alone, while a list can load them once through priceBook and pass them to each
 * unitPrice call.
 */
#include "client/documents/StockPricing.h"

#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"

namespace vl::client {

TFaturaSatirObject StockPricing::unitPrice(TvlDM& dm, int stokID, int birimID, double listPrice, bool kdvDahil,
                                           double kdv) const
{
    if (!hasProtokol())
        return unitPrice(nullptr, stokID, birimID, listPrice, kdvDahil, kdv);
    const ProtokolPriceBook protokol(dm, FaturaType, ProtokolID, stokID, birimID);
    return unitPrice(&protokol, stokID, birimID, listPrice, kdvDahil, kdv);
}

TFaturaSatirObject StockPricing::unitPrice(const ProtokolPriceBook* protokol, int stokID, int birimID, double listPrice,
                                           bool kdvDahil, double kdv) const
{
    TFaturaSatirObject line;
    line.stokID = stokID;
    line.BirimID = birimID;
    line.Fiyati = listPrice;
    priceLine(protokol, kdvDahil, kdv, line);
    // Divided after priceLine, so a protocol price is converted just like a list price: 100 at an
    // FKur of 40 becomes 2.5. FKur must not be 0.
    line.Fiyati /= FKur;
    line.KKFiyat = 0;
    return line;
}

std::optional<ProtokolPriceBook> StockPricing::priceBook(TvlDM& dm, const std::optional<FilterCondition>& stocks) const
{
    if (!hasProtokol())
        return std::nullopt;
    if (stocks)
        return ProtokolPriceBook(dm, FaturaType, ProtokolID, *stocks);
    return ProtokolPriceBook(dm, FaturaType, ProtokolID);
}

double StockPricing::shownPrice(double price, double kdv, bool ekranFiyat) const
{
    if (!ekranFiyat)
        return price;
    // A price of 100 with a kdv of 20 shows as 120 when KDVDahil is set, else as 100.
    return price + price * (KDVDahil ? kdv : 0) / 100;
}

bool readEkranFiyat(const TvlDM& dm)
{
    return dm.ReadSetting(QStringLiteral("EKRANFIYAT"), QString()) == QLatin1String("1");
}

} // namespace vl::client
