#pragma once

// What a demo back office was filled with, and the demo logins.

#include <QList>
#include <QString>

namespace vl::tools {

// A salesperson (KULLANICILAR row with PLASIYER = 1) and the login the
// devices get for it. The password is the ERP's own, kept in clear by the
// ERP; it is printed for the demo and never stored anywhere else.
struct DemoSalesperson {
    qint32 id = 0;
    QString userName;
    QString password;
    QString firstName;
    QString lastName;
    qint32 depotId = 0;
    qint32 returnDepotId = 0;
    qint32 cashBoxId = 0;
};

struct DemoErpSummary {
    int customers = 0;         // active: what the customer download delivers
    int passiveCustomers = 0;  // DURUMU = 1 or a staff account (IDPERSONEL >= 1)
    int stockCards = 0;        // active
    int passiveStockCards = 0; // AKTIFSTOK = 0
    int units = 0;             // units of active cards
    int passiveUnits = 0;      // units of passive cards
    int barcodes = 0;          // STOKBARKOD rows
    int depots = 0;
    int cashBoxes = 0;
    int banks = 0;
    int users = 0;             // all KULLANICILAR rows, salespeople included
    int customerMovements = 0; // CARIHAREKETLER rows
    int stockMovements = 0;    // STOKHAREKET rows
    qint64 balanceCents = 0;   // sum of every customer's debit minus credit
    qint64 stockQuantity = 0;  // sum of every card's stock on hand, 1/10000 main unit
    QList<DemoSalesperson> salespeople;

    // Adds the counts of a part filled on its own (salespeople are not counts).
    void addCounts(const DemoErpSummary& part)
    {
        customers += part.customers;
        passiveCustomers += part.passiveCustomers;
        stockCards += part.stockCards;
        passiveStockCards += part.passiveStockCards;
        units += part.units;
        passiveUnits += part.passiveUnits;
        barcodes += part.barcodes;
        depots += part.depots;
        cashBoxes += part.cashBoxes;
        banks += part.banks;
        users += part.users;
        customerMovements += part.customerMovements;
        stockMovements += part.stockMovements;
        balanceCents += part.balanceCents;
        stockQuantity += part.stockQuantity;
    }
};

} // namespace vl::tools
