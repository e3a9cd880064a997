#pragma once

// A device for the printer tests: a customer with a branch and a collection,
// a salesperson, two warehouses, stock cards with one unit each (VAT rates
// 1, 8, 18 and more), layouts written into TBLPRINTER, and documents saved
// by the client's own save code.

#include "client/core/ClientTestSupport.h"
#include "client/core/db/LocalDocuments.h"

#include <QStringList>

namespace vl::test {

class PrintWorld {
public:
    PrintWorld();

    ClientHome home;
    ClockAt clock{QDateTime(QDate(2024, 5, 2), QTime(14, 5, 9))};

    // Stock card k (1..n) has unit 100 + k, VAT rates[k - 1], price 10 * k
    // in every price column and KDVDAHIL kdvDahil.
    void addStock(const QList<int>& rates, int kdvDahil = 0);
    // A document of kind with `lines` lines cycling over the stock cards,
    // quantity 2 each; returns its KARTNO.
    int saveFatura(vl::client::TFaturaType kind, int lines, double satirIskontosu = 0, const QString& sube = {});
    // Layout prnType made of (ISLEM, PRNDATA) rows.
    void layout(int prnType, const QList<QPair<int, QString>>& rows);
    void setCustomerBalance(double bakiye);

private:
    int m_stocks = 0;
};

} // namespace vl::test
