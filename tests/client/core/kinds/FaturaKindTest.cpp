// The table of what each trade document kind does, cell by cell, and the
// predicates that read it.

#include "client/core/kinds/FaturaKind.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vl::client;

// Each row is checked twice, once on the record faturaKind returns and once through the free
// predicates, so a predicate that stops agreeing with the table fails here even when the table
// itself is right.
TEST(FaturaKind, EveryCellOfTheTable)
{
    using T = TFaturaType;
    using S = StockColumn;
    const PriceSide sat = PriceSide::Satis;
    const PriceSide al = PriceSide::Alis;
    struct Row {
        T kind;
        const char* caption;
        PriceSide prices;
        S stock;
        int balance;
        int projected;
        int log;
        bool outgoing;
        bool commission;
        bool unitDiscount;
    };
    // Where stock moves, the balance sign follows its direction: Cikan goes with 1 and Giren with
    // -1. The two orders move no stock and have balance 0, but still shift the projected figure,
    // by 1 for ftAlinanSiparis and by -1 for ftVerilenSiparis.
    const Row rows[] = {
        {T::ftSatis, "Satış Faturası", sat, S::Cikan, 1, 1, 1, true, true, true},
        {T::ftAlis, "Alım Faturası", al, S::Giren, -1, -1, 3, false, false, false},
        {T::ftSatisIrsaliye, "Satış İrsaliyesi", sat, S::Cikan, 1, 1, 4, true, false, true},
        {T::ftAlisIrsaliye, "Alım İrsaliyesi", al, S::Giren, -1, -1, 5, false, false, false},
        {T::ftSatisIade, "Satış İade Faturası", sat, S::Giren, -1, -1, 6, false, false, false},
        {T::ftAlisIade, "Alım İade Faturası", al, S::Cikan, 1, 1, 7, false, false, false},
        {T::ftAlinanSiparis, "Alınan Sipariş", sat, S::None, 0, 1, 8, false, false, true},
        {T::ftVerilenSiparis, "Verilen Sipariş", al, S::None, 0, -1, 9, false, false, false},
        {T::ftStokCikis, "Stok Çıkış Fişi", sat, S::Cikan, 1, 1, 2, true, true, true},
    };
    // A kind count that differs from the rows stops the test here, before the loop could pass on
    // an incomplete table.
    ASSERT_EQ(std::size(rows), std::size_t(kFaturaKindCount));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        const FaturaKind& k = faturaKind(r.kind);
        EXPECT_EQ(k.kind, r.kind);
        EXPECT_STREQ(k.caption, r.caption);
        EXPECT_EQ(k.priceSide, r.prices);
        EXPECT_EQ(priceSideOf(r.kind), r.prices);
        EXPECT_EQ(k.stock, r.stock);
        EXPECT_EQ(k.balanceSign, r.balance);
        EXPECT_EQ(k.projectedSign, r.projected);
        EXPECT_EQ(k.logModule, r.log);
        EXPECT_EQ(k.outgoingSale, r.outgoing);
        EXPECT_EQ(k.cardCommission, r.commission);
        EXPECT_EQ(k.unitDiscount, r.unitDiscount);
        // The predicates beside the kinds answer from the same rows.
        EXPECT_EQ(isOutgoingSale(r.kind), r.outgoing);
        EXPECT_EQ(isOrder(r.kind), r.balance == 0);
        EXPECT_EQ(raisesBalance(r.kind), r.balance > 0);
        // The price side cannot be read off the stock direction: ftSatisIade brings goods in and
        // still has the Satis side.
        EXPECT_EQ(usesPurchaseRate(r.kind), r.prices == al);
        EXPECT_EQ(takesUnitDiscount(r.kind), r.unitDiscount);
    }
    // For kinds outside the table only faturaKind throws. The lookup gives null, the predicates
    // answer false and the price side falls back to Satis.
    for (const T other : {T::ftNone, T::ftAracDeposu, T::ftDepoHareket}) {
        SCOPED_TRACE(int(other));
        EXPECT_EQ(findFaturaKind(other), nullptr);
        EXPECT_THROW(faturaKind(other), std::invalid_argument);
        EXPECT_FALSE(isOutgoingSale(other));
        EXPECT_FALSE(raisesBalance(other));
        EXPECT_EQ(priceSideOf(other), sat);
    }
}
