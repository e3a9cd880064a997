/*
 * Answers questions about a document kind in two ways: switches give the table stem and the
 * server's code, while several predicates read the kind's FaturaKind row. For a kind without a row
 * findFaturaKind returns null, which those predicates turn into false.
 */
#include "client/core/kinds/TFaturaType.h"

#include "client/core/kinds/FaturaKind.h"

namespace vl::client {

QString faturaStem(TFaturaType kind)
{
    // There is no default label, so a compiler with switch warnings on can point out a kind added
    // to the enum and forgotten here.
    switch (kind) {
    case TFaturaType::ftSatis: return QStringLiteral("SATFAT");
    case TFaturaType::ftAlis: return QStringLiteral("ALFAT");
    case TFaturaType::ftSatisIrsaliye: return QStringLiteral("SATIRS");
    case TFaturaType::ftAlisIrsaliye: return QStringLiteral("ALIRS");
    case TFaturaType::ftSatisIade: return QStringLiteral("SATFATIADE");
    case TFaturaType::ftAlisIade: return QStringLiteral("ALFATIADE");
    case TFaturaType::ftAlinanSiparis: return QStringLiteral("ALSIP");
    case TFaturaType::ftVerilenSiparis: return QStringLiteral("VERSIP");
    case TFaturaType::ftStokCikis: return QStringLiteral("STOKCIKIS");
    case TFaturaType::ftDepoHareket: return QStringLiteral("DEPOHAREKET");
    case TFaturaType::ftNone:
    case TFaturaType::ftAracDeposu: break;
    }
    return {};
}

bool isTradeKind(TFaturaType kind)
{
    // Having a server code is the test, so the cases of readFaturaCode decide this answer too.
    return readFaturaCode(kind).has_value();
}

std::optional<int> readFaturaCode(TFaturaType kind)
{
    switch (kind) {
    case TFaturaType::ftAlis: return 0;
    case TFaturaType::ftSatis: return 1;
    case TFaturaType::ftAlisIade: return 2;
    case TFaturaType::ftSatisIade: return 3;
    case TFaturaType::ftAlisIrsaliye: return 4;
    case TFaturaType::ftSatisIrsaliye: return 5;
    case TFaturaType::ftAlinanSiparis: return 6;
    case TFaturaType::ftVerilenSiparis: return 7;
    case TFaturaType::ftStokCikis: return 8;
    case TFaturaType::ftNone:
    case TFaturaType::ftAracDeposu:
    case TFaturaType::ftDepoHareket: break;
    }
    return std::nullopt;
}

bool isOrder(TFaturaType kind)
{
    const FaturaKind* k = findFaturaKind(kind);
    return k && k->balanceSign == 0;
}

bool isOutgoingSale(TFaturaType kind)
{
    const FaturaKind* k = findFaturaKind(kind);
    return k && k->outgoingSale;
}

bool sendsIstiyor(TFaturaType kind)
{
    return kind == TFaturaType::ftSatis || kind == TFaturaType::ftSatisIrsaliye;
}

bool raisesBalance(TFaturaType kind)
{
    const FaturaKind* k = findFaturaKind(kind);
    // Orders have sign 0 and answer false, like the kinds with sign -1.
    return k && k->balanceSign > 0;
}

bool usesPurchaseRate(TFaturaType kind)
{
    const FaturaKind* k = findFaturaKind(kind);
    return k && k->priceSide == PriceSide::Alis;
}

bool usesSalePrices(TFaturaType kind)
{
    // The table's price side is not asked: ftAlisIade has PriceSide::Alis but balance sign 1 and
    // answers true, while ftSatisIade has PriceSide::Satis but sign -1 and answers false.
    // ftAlinanSiparis has sign 0, so it is named here.
    return raisesBalance(kind) || kind == TFaturaType::ftAlinanSiparis;
}

bool takesUnitDiscount(TFaturaType kind)
{
    const FaturaKind* k = findFaturaKind(kind);
    return k && k->unitDiscount;
}

} // namespace vl::client
