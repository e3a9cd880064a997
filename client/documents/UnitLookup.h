#pragma once

// One unit of a stock card as the dialogs and the document that load a unit
// into a line read it: codes, names, multiplier, taxes, the unit's sales
// discount and its list price of one price side and group at its own
// currency's rate (as listPriceSql reads it; VAT still in when the card's
// prices include it), and, when asked for, the same of the card price group.
// QtCore only; reads through the data module (DbError).

#include "client/core/pricing/PriceColumns.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace vl::client {

class Query;
class TvlDM;

struct UnitRow {
    int stokID = 0;
    int birimID = 0;
    QString stokKodu;
    QString cinsi;
    QString birimAdi;
    QString barkod;
    double carpan = 0;
    double otv = 0;
    double kdv = 0;
    bool kdvDahil = false;
    double satisIndirim = 0;
    double listPrice = 0;
    // The card price group's list price; 0 when the lookup reads none.
    double cardListPrice = 0;
};

class UnitLookup {
public:
    // cardGroup: also read that group's price (KKFIYATI). Throws
    // PriceGroupError for a group outside 1..4.
    UnitLookup(PriceSide side, int group, std::optional<int> cardGroup = std::nullopt);

    // "SELECT <the columns> FROM <from> LEFT OUTER JOIN TBLSTOKLAR S ... <the
    // currency join>"; from names TBLBIRIMLEREX as B, possibly joined to
    // other tables first.
    QString select(const QString& from = QStringLiteral("TBLBIRIMLEREX B")) const;
    static UnitRow read(const Query& q);

    // The unit birimID, of the stock card stokID when that is given; nothing
    // when there is no such unit.
    std::optional<UnitRow> find(TvlDM& dm, int birimID, std::optional<int> stokID = std::nullopt) const;

private:
    QString m_price;
    QString m_join;
};

} // namespace vl::client
