#pragma once

// The vehicle depot stock "Araç Deposu" without its widgets: the items on
// hand (per warehouse sums of the stock movements that are not 0, added up
// per item; the salesperson's warehouse only when the settings say so),
// each with its net price of the salesperson's price group, multiplier and
// quantity; the total quantity; and the query the list printer prints.
// QtCore only; GUI thread. Database errors throw DbError (the data module
// has shown them); a price group outside 1..4 throws PriceGroupError.

#include "client/core/settings/TActiveUser.h"

#include <QList>
#include <QString>

#include <optional>

namespace vl::client {

class TvlDM;

struct AracDepoRow {
    int kartNo = 0;
    QString cinsi;
    QString stokKodu;
    // The price, with VAT where the salesperson sees prices so, and " TL".
    QString fiyatText;
    // " Çrp: <multiplier> Dp: <quantity> <unit name>".
    QString detailText;
    double depo = 0;
};

class AracDepoLogic {
public:
    // The field a short search text is told by (SearchText).
    static constexpr char kSearchField[] = "Cinsi";
    static constexpr char kPrintTitle[] = "ARAÇ DEPOSU";

    // dm must outlive this.
    explicit AracDepoLogic(TvlDM& dm);

    // With a text, the items whose name (or code, by the search column
    // setting) contains it. Replaces the rows.
    const QList<AracDepoRow>& ListDepotStock(const std::optional<QString>& filter);
    const QList<AracDepoRow>& rows() const { return m_rows; }
    // "Toplam: " and the sum of the listed quantities.
    QString toplamText() const;

    // The rows the list printer prints: one per item on hand, by name.
    QString PrintSQL() const;

private:
    // Per item: the sum of its warehouse sums that are not 0.
    QString depotStockSelect() const;

    TvlDM& m_dm;
    TActiveUser m_user;
    QList<AracDepoRow> m_rows;
};

} // namespace vl::client
