#pragma once

// The trade-document kinds as VEGA keeps them: the stem of the period's
// tables TBL<stem>BASLIK and TBL<stem>HAREKET, the module of the duplicate
// log, the header's IADE, GIRIS and BELGETIPI, and the side the document
// books on the customer's ledger and the stock. VEGA keeps returns in the
// invoice tables of the other direction with IADE = 1; orders book nothing.
// Pure and thread-safe.

#include "adapters/base/AdapterKinds.h"

#include <QString>

namespace vl::server {

struct VegaFaturaKind {
    // BORC: the customer owes and the stock goes out; ALACAK: the customer
    // is owed and the stock comes in; none for orders.
    enum class Side { None, Borc, Alacak };

    TFaturaTip tip;
    const char* stem;
    qint32 modul;
    int iade;
    int giris;
    int belgeTipi;
    // The retail document type of a document without a customer.
    int belgeTipiWithoutCustomer;
    Side side;

    bool isOrder() const { return side == Side::None; }
    bool stockIn() const { return side == Side::Alacak; }
    bool isSalesInvoice() const { return tip == TFaturaTip::ftSatis; }
    // Sales invoices and stock issues earn the salesperson's premium.
    bool earnsPremium() const { return tip == TFaturaTip::ftSatis || tip == TFaturaTip::ftStokCikis; }
    // Sales and orders cost the stock card's purchase price; purchases and
    // returns the line's own price.
    bool costsPurchasePrice() const;
    QString headerTable() const;
    QString lineTable() const;

    // Throws AdapterError for a kind outside 0..8, before anything is logged.
    static const VegaFaturaKind& of(TFaturaTip tip);
};

} // namespace vl::server
