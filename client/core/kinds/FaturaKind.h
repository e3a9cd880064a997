#pragma once

// What each trade document kind does, one row per kind, so that every screen
// and save reads the same answer: its caption, the price lists it reads, the
// stock column its lines raise, how its total moves the customer's stored
// and projected balance, its activity-log module, and the groups of kinds
// that get the payments, the checks and the card steps.
//
//     const FaturaKind& k = faturaKind(TFaturaType::ftSatisIade);
//     // k.caption "Satış İade Faturası", k.stock StockColumn::Giren, k.balanceSign -1

#include "client/core/kinds/TFaturaType.h"
#include "client/core/pricing/PriceColumns.h"

namespace vl::client {

enum class StockColumn { None, Giren, Cikan };

struct FaturaKind {
    TFaturaType kind;
    // The form's title (faturaLabel), UTF-8.
    const char* caption;
    PriceSide priceSide;
    // The TBLSTOKLAR column the lines' base quantities are added to on save.
    StockColumn stock;
    // +1: the total is added to the customer's stored balance on save, -1:
    // taken from it, 0: left alone (orders). Editing a stored document takes
    // its effect out of the balance shown with the opposite sign.
    int balanceSign;
    // The same for the projected balance on screen ("S. Bk."), orders included.
    int projectedSign;
    // MODUL of the document's activity-log row.
    int logModule;
    // Sales invoice, sales waybill, stock issue: payments tab, "Peşin" and
    // "Kredi Kartı İle Kapat", quantity restriction, negative-stock check,
    // balance, region and risk limits, branch, collection on save, card price.
    bool outgoingSale;
    // Sales invoice and stock issue: card commission, and the card price in
    // the line editor.
    bool cardCommission;
    // The unit's own sales discount becomes the fourth line discount.
    bool unitDiscount;
};

// The nine trade kinds, in the order of TFaturaType.
const FaturaKind* faturaKinds();
constexpr int kFaturaKindCount = 9;

// The row of a trade kind; nullptr for the kinds that are not trade documents.
const FaturaKind* findFaturaKind(TFaturaType kind);
// Throws std::invalid_argument for a kind that is not a trade document.
const FaturaKind& faturaKind(TFaturaType kind);

} // namespace vl::client
