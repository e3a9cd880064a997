#include "client/documents/StockPricing.h"

#include "client/core/TvlDM.h"
#include "client/core/UnitPrice.h"

namespace vl::client {

TFaturaSatirObject StockPricing::unitPrice(TvlDM& dm, int stokID, int birimID, double listPrice, bool kdvDahil,
                                           double kdv) const
{
    TFaturaSatirObject line;
    line.stokID = stokID;
    line.BirimID = birimID;
    line.Fiyati = listPrice;
    priceLine(dm, FaturaType, hasProtokol() ? ProtokolID : -1, kdvDahil, kdv, line);
    line.Fiyati /= FKur;
    line.KKFiyat = 0;
    return line;
}

double StockPricing::shownPrice(double price, double kdv, bool ekranFiyat) const
{
    if (!ekranFiyat)
        return price;
    return price + price * (KDVDahil ? kdv : 0) / 100;
}

bool readEkranFiyat(const TvlDM& dm)
{
    return dm.ReadSetting(QStringLiteral("EKRANFIYAT"), QString()) == QLatin1String("1");
}

} // namespace vl::client
