#pragma once

// The two basket pickers without their widgets: the picture catalogue and
// the simple bulk entry. Both browse the stock cards by group (the column the
// setting STOKGRUP picks), list a group's units with their price for the
// document and their stock on hand in the unit, and fill a basket of
// TSiparisObject lines: quantities above the stock refused for outgoing
// sales without negative sales, the same unit merged into one line, each
// line's VAT amount (KDVT) following its quantity, and the basket's total.
// QtCore only; reads through the data module (DbError); throws
// PriceGroupError for a price group outside 1..4.

#include "client/core/kinds/TMusteri.h"
#include "client/core/kinds/TSiparisObject.h"
#include "client/core/settings/TActiveUser.h"
#include "client/documents/FormMessage.h"
#include "client/documents/StockPricing.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vl::client {

class TvlDM;

struct StokListOptions {
    StockPricing pricing;
    // The customer; FIskonto1..FIskonto4 are the customer's discounts.
    TMusteri FCariKart;
    // Bulk entry: an order (above 0) whose open lines limit the lists.
    int FSiparisID = -1;
};

struct StokListRow {
    int stokID = 0;
    int birimID = 0;
    QString cinsi;
    QString stokKodu;
    QString birimAdi;
    QByteArray resim;
    // Stock on hand in the unit: the most an outgoing sale may take.
    double depo = 0;
    // "<price> <currency>", the price shown with the document's discounts.
    QString fiyatText;
    // "Depo: <stock> <unit>" in the catalogue, "Dp:<stock><unit>" in the bulk entry.
    QString depoText;
};

struct SepetLine {
    TSiparisObject siparis;
    QString cinsi;
    QString birimAdi;
    double satisIndirim = 0;
};

class StokListLogic {
public:
    static constexpr char kEksiSatisTitle[] = "Hata";
    static constexpr char kEksiSatisMessage[] = "Eksi Satış Yapılamaz";

    // bulkEntry: the simple bulk entry, else the picture catalogue. Reads
    // STOKGRUP and EKRANFIYAT; throws ConvertError when STOKGRUP is no integer.
    StokListLogic(TvlDM& dm, StokListOptions options, bool bulkEntry);

    // The group column's distinct values, ordered.
    QStringList groups();
    // The group's units; replaces the rows.
    const QList<StokListRow>& fillGroup(const QString& group);
    const QList<StokListRow>& rows() const { return m_rows; }
    const TActiveUser& user() const { return m_user; }

    // Puts the quantity typed in row into the basket (a quantity of 0 or less
    // is skipped); a message when the stock refuses it.
    std::optional<FormMessage> add(int row, const QString& adetText);
    // The bulk entry's commit: every row with its typed quantity in list
    // order (texts: one per row); a refused row does not stop the others.
    QList<FormMessage> commit(const QStringList& adetTexts);

    const QList<SepetLine>& basket() const { return m_basket; }
    void remove(int line);
    // The keypad's new quantity of a line (no stock check).
    void setQuantity(int line, double quantity);
    // "Silinecek" question of a line.
    QString deleteQuestion(int line) const;

    // The catalogue's quantity text (",0.00") or the bulk entry's amount.
    QString lineRightText(int line) const;
    // The bulk entry's line under the name: quantity, unit and unit price;
    // empty in the catalogue.
    QString lineDetailText(int line) const;
    double total() const;
    QString totalText() const;

    QList<TSiparisObject> siparis() const;

    // Columns of the catalogue's product list at a width: one per 500 points, at least one.
    static int productColumns(int width);

private:
    struct RowFilter {
        QString sql;
        QVariantMap params;
    };
    RowFilter stockFilter() const;
    bool checksStock() const;
    bool unitDiscountApplies() const;
    double vatAmount(const SepetLine& line) const;
    std::optional<FormMessage> addQuantity(const StokListRow& row, double quantity);

    TvlDM& m_dm;
    StokListOptions m_options;
    bool m_bulkEntry;
    TActiveUser m_user;
    bool m_ekranFiyat;
    QString m_grupFieldName;
    QList<StokListRow> m_rows;
    QList<SepetLine> m_basket;
};

} // namespace vl::client
