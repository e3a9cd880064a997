#pragma once

// The fixture of the end-to-end tests: the real vlServer program on a copy
// of the generated 4M1A back office, started with "-U" (the server's extra
// tables), and a device with a new local database that downloaded the
// master data from it and signed in as the back office's first salesperson.
// Documents are written through the device and kept in a list of what was
// written, against which the back office is checked once the program is
// stopped (the embedded engine opens the database for one process only).

#include "ErpProgram.h"
#include "FieldDevice.h"

#include "demoerp/DemoErpSummary.h"

#include <gtest/gtest.h>

#include <QList>
#include <QMap>
#include <QString>

namespace vl::test {

class EndToEndTest : public ::testing::Test {
protected:
    // A document or collection as the device stored it.
    struct Written {
        vl::client::TFaturaType kind = vl::client::TFaturaType::ftNone; // ftNone: a collection
        int cari = 0;
        QString belgeNo;
        double total = 0;
        QList<FieldDevice::Line> lines;
        double nakit = 0;
        double cek = 0;
        QString cekNo;
    };

    void SetUp() override;

    // Customers and main units (multiplier 1) of stock cards the device downloaded.
    QList<int> customers(int n);
    QList<FieldDevice::Line> mainUnits(int n);

    // Writes through the device and notes what was written.
    const Written& fatura(vl::client::TFaturaType kind, int cari, const QList<FieldDevice::Line>& lines);
    const Written& tahsilat(int cari, double nakit, double cek, const QString& cekNo);

    // Rows of the back office's document tables (the program stopped).
    QMap<QString, qint64> erpCounts();
    // The rows of table the test added: key above the generated back office's
    // highest, and condition (SQL, may be empty) true (the program stopped).
    std::vector<QSqlRecord> added(const char* table, const char* key, const QString& condition = {});
    // How far the customer's balance moved from the generated back office's.
    double balanceMoved(int cari);
    // Each written document is in the back office exactly once, with its amounts.
    void expectEachOnce();
    // Balances and stock moved by exactly what was written, from the generated back office.
    void expectEffects();

    ErpProgram erp;
    FieldDevice device;
    tools::DemoSalesperson salesperson;
    QList<Written> written;
};

} // namespace vl::test
