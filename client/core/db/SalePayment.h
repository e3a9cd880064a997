#pragma once

// The payment an unsent outgoing sale wrote for itself when it was closed at
// once (LocalDocuments: "Peşin" in cash, "Kredi Kartı İle Kapat" by card),
// read back so that the entry form opened on the sale shows it ticked again:
// saving the edit replaces the sale together with that payment
// (TvlDM::deleteFatura), so a box left unticked would charge a paid sale to
// the customer's account. A part payment is not read.
//
// Errors: DbError from the database. Any thread.
//
//     if (const auto paid = SalePayment::read(vlDM(), TFaturaType::ftSatis, kartNo))
//         fields.pesinCB = paid->pesin;

#include "client/core/kinds/TFaturaType.h"

#include <QString>

#include <optional>

namespace vl::client {

class TvlDM;

struct SalePayment {
    // Closed in cash, or by card with the card record's bank and agreement.
    bool pesin = false;
    bool kkKapat = false;
    QString banka;
    QString kartAdi;
    // What the payment took off the customer's balance (BAKIYE).
    double tutari = 0;

    // The closing payment of stored document kartNo of kind; none for a sale
    // without one, a part payment, a sent sale or payment, and other kinds.
    static std::optional<SalePayment> read(TvlDM& dm, TFaturaType kind, int kartNo);
};

} // namespace vl::client
