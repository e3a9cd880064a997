#pragma once

// Writes the stock movements (STOKHAREKET) of the demo stock cards, one card
// after the other, keeping the card's quantity over all warehouses so that a
// movement can take it below zero on purpose. Quantities are in the card's
// main unit, scaled by kQuantityScale.

#include "demoerp/DemoContext.h"
#include "demoerp/KeyBlock.h"
#include "demoerp/PreparedInsert.h"

namespace vl::tools {

class DemoStockMovements {
public:
    struct Card {
        qint32 id;
        QString mainUnit;
        int kdv;
        qint64 purchasePrice; // kuruş
        qint64 salePrice;     // kuruş
    };
    enum class Kind { Opening, Count, Waste };

    // Prepares its INSERT: construct inside the transaction that writes.
    explicit DemoStockMovements(DemoContext& context);

    void startCard(const Card& card);
    // Throws std::runtime_error.
    void write(qint32 depotId, qint64 in, qint64 out, const QString& text, const QDate& day, Kind kind);
    qint64 onHandEverywhere() const { return m_onHand; }

private:
    DemoContext& m_context;
    PreparedInsert m_insert;
    KeyBlock m_keys;
    Card m_card{};
    qint64 m_onHand = 0;
};

} // namespace vl::tools
