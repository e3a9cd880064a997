#pragma once

// The stock search picker without its widgets: the units (TBLBIRIMLEREX)
// whose stock code or name contains a text, or all of them, each with its
// price for the document (StockPricing), shown with or without VAT, its
// multiplier and its stock on hand in that unit; and the chosen row. One row
// per stock code, name and unit name. QtCore only; reads through the data
// module (DbError) and throws PriceGroupError for a price group outside 1..4.

#include "client/documents/StockPricing.h"

#include <QList>
#include <QString>

#include <optional>

namespace vl::client {

class TvlDM;

struct StokSecRow {
    int stokID = 0;
    int birimID = 0;
    QString cinsi;
    QString stokKodu;
    QString birimAdi;
    double carpan = 0;
    double depo = 0;
    // In the document's currency, with VAT when the salesperson sees prices so.
    double fiyati = 0;
    // The price, a blank and the currency name.
    QString fiyatText;
    // " Çrp: <multiplier> Dp: <stock> <unit name>".
    QString detailText;
};

class StokSecLogic {
public:
    // The field a short search text is told by (SearchText).
    static constexpr char kSearchField[] = "Ürün Adı";

    StokSecLogic(TvlDM& dm, StockPricing pricing);

    // The salesperson may list every stock (TActiveUser FStokSecTumStoklar).
    bool searchAllAllowed() const { return m_user.FStokSecTumStoklar; }
    // With a text: stocks with a server key whose code or name contains it;
    // without: every unit. With the warehouse-stock setting only stocks that
    // moved in the salesperson's warehouse. Replaces the rows.
    const QList<StokSecRow>& SearchStock(const std::optional<QString>& text);
    const QList<StokSecRow>& rows() const { return m_rows; }

    // Takes row's stock and unit; a row outside the list leaves them as they were.
    void choose(int row);
    // -1 until a row was chosen.
    int StokKartNo() const { return m_stokKartNo; }
    int BirimKartNo() const { return m_birimKartNo; }

private:
    TvlDM& m_dm;
    StockPricing m_pricing;
    TActiveUser m_user;
    bool m_ekranFiyat;
    QList<StokSecRow> m_rows;
    int m_stokKartNo = -1;
    int m_birimKartNo = -1;
};

} // namespace vl::client
