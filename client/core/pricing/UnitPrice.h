#pragma once

// One unit, one price, on every road that puts a unit on a document or shows
// its price (the scan, the pickers, the basket, the advanced add dialog, a
// campaign, a new stock card): the list price of the kind's side and group
// times the rate of that price's own currency, to 4 decimals, read in the
// road's own query through listPriceSql; then priceLine lets the customer's
// protocol replace it and takes VAT out exactly once, by the protocol when
// its prices include VAT, else by the stock card's own flag. The card price
// (KKFiyat) is read the same way from the card's price group and netted the
// same way, so switching a line to it never leaves VAT in.
//
//     const ListPriceSql g = listPriceSql(PriceSide::Satis, 2, QStringLiteral("D"));
//     // SELECT ..., <g.price> AS FIYATI FROM TBLBIRIMLEREX B <g.join> WHERE ...
//     line.Fiyati = FIYATI; line.KKFiyat = KKFIYATI;
//     priceLine(dm, kind, protokolID, KDVDAHIL != 0, KDV, line);

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/pricing/PriceColumns.h"

#include <QString>

namespace vl::client {

class ProtokolPriceBook;
class TvlDM;

struct ListPriceSql {
    // LEFT OUTER JOIN TBLDOVIZLER <currency> ON <currency>.EXTERNALID = B.{P}FIYATIPB{n}
    QString join;
    // ROUND(COALESCE(B.{P}FIYATI{n}, 0) * COALESCE(<currency>.{P}KUR, 1), 4)
    QString price;
};

// B is the caller's alias of TBLBIRIMLEREX; currency names the alias the join
// brings in (one per price read in a query). Throws PriceGroupError for a
// group outside 1..4.
ListPriceSql listPriceSql(PriceSide side, int group, const QString& currency);

// price without VAT when the stock card's prices include it (KDVDAHIL not 0)
// and its rate is not 0; price itself otherwise.
double vatOut(double price, bool kdvDahil, double kdv);

// line.Fiyati and line.KKFiyat hold the list prices as listPriceSql reads
// them; afterwards Fiyati is the price without VAT (the protocol's when the
// customer's protocol protokolID, if above 0, has a rule for the stock, which
// then also sets Isk1..Isk4) and KKFiyat the card price without VAT.
// kdvDahil and kdv are the stock card's KDVDAHIL (not 0) and KDV. Throws
// DbError.
void priceLine(TvlDM& dm, TFaturaType kind, int protokolID, bool kdvDahil, double kdv, TFaturaSatirObject& line);
// The same with the protocol's rules already loaded (none when protokol is
// null), for lists that price many units at once. Reads nothing.
void priceLine(const ProtokolPriceBook* protokol, bool kdvDahil, double kdv, TFaturaSatirObject& line);

} // namespace vl::client
