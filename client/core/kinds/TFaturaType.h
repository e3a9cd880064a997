#pragma once

// The kind of a trade or stock document on the device. The ordinals are the
// client's own (forms store them); the server numbers its kinds differently,
// see readFaturaCode.

#include <QString>

#include <optional>

namespace vl::client {

enum class TFaturaType : int {
    ftNone = 0,
    ftSatis = 1,
    ftAlis = 2,
    ftSatisIrsaliye = 3,
    ftAlisIrsaliye = 4,
    ftSatisIade = 5,
    ftAlisIade = 6,
    ftAlinanSiparis = 7,
    ftVerilenSiparis = 8,
    ftAracDeposu = 9,
    ftStokCikis = 10,
    ftDepoHareket = 11,
};

// The stem of the kind's tables TBL<stem>BASLIK and TBL<stem>HAREKET; empty
// for ftNone and ftAracDeposu, which have no tables.
QString faturaStem(TFaturaType kind);

// The nine kinds a salesperson writes as trade documents (ordinals 1 to 8 and 10).
bool isTradeKind(TFaturaType kind);

// The "tip" argument of the remote ReadFatura for a kind: the ordinal of the
// server's own document kind (0 purchase invoice, 1 sales invoice, 2 purchase
// return, 3 sales return, 4 purchase waybill, 5 sales waybill, 6 order
// received, 7 order given, 8 stock issue). nullopt for the kinds that are
// never sent as a trade document.
std::optional<int> readFaturaCode(TFaturaType kind);

// The predicates below answer from the table of trade kinds (FaturaKind.h),
// except sendsIstiyor and usesSalePrices, which are the sender's and the
// price protocols' own groupings. Every other kind answers false.

// Orders (received and given): they change neither balance nor stock.
bool isOrder(TFaturaType kind);
// Sales invoice, sales waybill and stock issue: the outgoing sales kinds,
// whose headers carry the customer's branch (SUBEID) and which can be paid
// at once.
bool isOutgoingSale(TFaturaType kind);
// Sales invoice and sales waybill: the only kinds that send the customer's
// "wants" flag (ISTIYOR) to the server.
bool sendsIstiyor(TFaturaType kind);
// Kinds that raise the customer's balance and take goods out of stock
// (CIKAN): the outgoing sales and the purchase return. The others lower the
// balance and bring goods in (GIREN); deleting a document reverses this.
bool raisesBalance(TFaturaType kind);
// Kinds whose amounts convert at the currency's buying rate (ALISKUR); the
// others use the selling rate.
bool usesPurchaseRate(TFaturaType kind);
// Kinds whose protocol price comes from the sale lists.
bool usesSalePrices(TFaturaType kind);
// Kinds whose fourth discount is the unit's sales discount when the setting
// asks for it.
bool takesUnitDiscount(TFaturaType kind);

} // namespace vl::client
