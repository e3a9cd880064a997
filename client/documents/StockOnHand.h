#pragma once

// Stock on hand of a stock card counted in one of its units, the one figure
// every document screen compares a quantity with and shows: with the
// warehouse-stock setting (TActiveUser FDepoStok) the salesperson's
// warehouse FDepo in the movement view STOKHAREKET (which already holds the
// counted stock of TBLDEPOENVANTER), otherwise the card's GIREN - CIKAN of
// TBLSTOKLAR; both in base units, so divided by the unit's CARPAN (a missing
// unit or a CARPAN of 0 or less counts as 1). A missing card has 0.
//
//     const double onHand = StockOnHand(dm, line.stokID, line.BirimID);
//
// Lists of units show the same figure for every row through stockOnHandSql.

#include <QString>
#include <QVariantMap>

namespace vl::client {

class TvlDM;
struct TActiveUser;

// Throws DbError.
double StockOnHand(TvlDM& dm, int stokID, int birimID);

// The stock on hand of every row of a list query over TBLBIRIMLEREX B left
// joined with TBLSTOKLAR S: join goes after those (it reads the warehouse's
// movements once for the whole list), onHand is the figure in B's unit, and
// inDepot keeps only the cards the warehouse has movements of (every card
// without the warehouse-stock setting). params bind what they name.
struct StockOnHandSql {
    QString join;
    QString onHand;
    QString inDepot;
    QVariantMap params;
};
StockOnHandSql stockOnHandSql(const TActiveUser& user);

} // namespace vl::client
