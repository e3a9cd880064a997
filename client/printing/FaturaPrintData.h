#pragma once

// Gathers one document of the local database into the document block that
// the invoice printer lays out and the print server prints: customer,
// header, VAT bases (ascending rate, at most five) and lines, with the
// document's money as doubles beside it (FaturaAmounts). Three kinds of
// source: a trade document of its kind's tables, a warehouse transfer (priced
// from the salesperson's price group), and the vehicle depot's current stock
// (items by STOKKODU). A key that does not exist gives a zero customer and
// header and no lines. Throws DbError, PriceGroupError for a price group
// outside 1..4, and AmountError for stored amounts that are not whole kuruş.
// UI thread.

#include "client/core/kinds/TFaturaType.h"
#include "client/core/settings/TActiveUser.h"
#include "client/printing/FaturaAmounts.h"
#include "records/PrintBlocks.h"

namespace vl::client {

class TvlDM;

class FaturaPrintData {
public:
    // dm must outlive this; user gives the price group, salesperson and
    // warehouse.
    FaturaPrintData(TvlDM& dm, TActiveUser user);

    // The block, and its money as the database holds it, from which the
    // block's Singles are made.
    struct Gathered {
        records::FaturaPrintStream block;
        FaturaAmounts amounts;
    };

    Gathered build(TFaturaType kind, int kartNo);

private:
    struct Line {
        records::TSFaturaDetay detay;
        // The money of detay, as the database holds it.
        FaturaAmounts::Line amounts;
        // Net amount and VAT of the line as the VAT bases add them up.
        double matrah = 0;
        double kdvTutari = 0;
        // A transfer's share of its header total and VAT.
        double headerTutar = 0;
        double headerKdv = 0;
    };

    void readCustomer(Gathered& out, int cariID, TFaturaType kind, int subeID);
    QList<Line> tradeLines(const QString& stem, int kartNo);
    QList<Line> transferLines(int kartNo);
    QList<Line> depotLines();
    void readTradeHeader(Gathered& out, const QString& stem, int kartNo, bool transfer, const QList<Line>& lines);
    void depotHeader(Gathered& out, const QList<Line>& lines);
    QString priceColumn() const;

    TvlDM& m_dm;
    TActiveUser m_user;
};

} // namespace vl::client
