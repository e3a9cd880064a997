#pragma once

// How a stock list prices its units for the document that opened it: the
// document's kind (price side), the price group, the customer's protocol, the
// document's VAT and currency. Every road that lists or loads units reads a
// unit's price the same way (one unit, one price): the list price of the
// side and group at its own currency's rate (listPriceSql), the protocol's
// price or the list price without VAT (priceLine), and then divided by the
// document's rate FKur. The price a list shows adds VAT back when the
// salesperson sees prices with VAT (setting EKRANFIYAT) and the document
// carries VAT. Reads through the data module; throws DbError and
// PriceGroupError.

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/pricing/PriceColumns.h"
#include "client/core/pricing/ProtokolPriceBook.h"
#include "client/core/settings/TActiveUser.h"

#include <QString>

#include <optional>

namespace vl::client {

class TvlDM;

struct StockPricing {
    TFaturaType FaturaType = TFaturaType::ftSatis;
    // 1..4; unset: the salesperson's group (TActiveUser FFiyatGrubu).
    std::optional<int> FiyatGrubu;
    // The customer's protocol; applied when above 0.
    int ProtokolID = -1;
    // The document carries VAT.
    bool KDVDahil = false;
    double FKur = 1.0;
    QString FDovizName = QStringLiteral("TL");

    int group(const TActiveUser& user) const { return FiyatGrubu.value_or(user.FFiyatGrubu); }
    PriceSide side() const { return priceSideOf(FaturaType); }
    bool hasProtokol() const { return ProtokolID > 0; }

    // A unit's price in the document's currency and, with a protocol rule,
    // its discounts: listPrice (as listPriceSql reads it) through priceLine,
    // then divided by FKur. kdvDahil, kdv: the stock card's KDVDAHIL (not 0)
    // and KDV. The line carries stokID, BirimID, Fiyati, Isk1..Isk4.
    TFaturaSatirObject unitPrice(TvlDM& dm, int stokID, int birimID, double listPrice, bool kdvDahil, double kdv) const;
    // The same for a list: the protocol's rules loaded once (priceBook).
    TFaturaSatirObject unitPrice(const ProtokolPriceBook* protokol, int stokID, int birimID, double listPrice,
                                 bool kdvDahil, double kdv) const;
    // The protocol's rules for every unit (for the units of the stock cards
    // that meet stocks, when given); none without a protocol. Throws DbError.
    std::optional<ProtokolPriceBook> priceBook(TvlDM& dm,
                                               const std::optional<FilterCondition>& stocks = std::nullopt) const;
    // price with its VAT added when the salesperson sees prices with VAT
    // (ekranFiyat) and the document carries VAT; price otherwise.
    double shownPrice(double price, double kdv, bool ekranFiyat) const;
};

// "EKRANFIYAT" of the settings file is "1": prices are shown and typed with VAT.
bool readEkranFiyat(const TvlDM& dm);

} // namespace vl::client
