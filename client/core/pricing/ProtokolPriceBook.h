#pragma once

// The stock rules of one price protocol, resolved once for many units: which
// rule (the first in stored order whose condition the stock card meets)
// prices each stock, and the rule's price and discounts for each unit. A
// list of thousands of units is priced with a handful of queries instead of
// a few per row; a single line is priced through the same rules
// (ApplyProtokolPrice). Reads through the data module, holding its lock
// while it loads (DbError); afterwards it reads nothing and is used on one
// thread.

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/pricing/ProtokolPricing.h"

#include <QHash>
#include <QList>

#include <optional>

namespace vl::client {

class TvlDM;

class ProtokolPriceBook {
public:
    // Every unit of every stock card (unit, stock: only that unit of that
    // card, as ApplyProtokolPrice asks). A kind that is no trade kind prices
    // nothing.
    ProtokolPriceBook(TvlDM& dm, TFaturaType kind, int protokolID);
    // Only the stock cards that meet stocks, a condition on TBLSTOKLAR S: a
    // list that shows a part of the cards (a catalogue group) loads no more.
    ProtokolPriceBook(TvlDM& dm, TFaturaType kind, int protokolID, const FilterCondition& stocks);
    ProtokolPriceBook(TvlDM& dm, TFaturaType kind, int protokolID, int stokID, int birimID);

    // Sets line's Fiyati and Isk1..Isk4 from the rule that prices
    // line.stokID in unit line.BirimID; false with the line unchanged when no
    // rule does. With the protocol's VAT-included prices Fiyati is without
    // VAT and *vatTakenOut (when given) says so.
    bool apply(TFaturaSatirObject& line, bool* vatTakenOut = nullptr) const;

private:
    struct Rule {
        int fiyatTip = 0;
        double fiyat = 0;
        double iskonto[4] = {};
    };
    struct Unit {
        double listPrice[4] = {};
        double kdv = 0;
        double satisIndirim = 0;
    };
    void load(TvlDM& dm, TFaturaType kind, int protokolID, const FilterCondition& stocks, std::optional<int> birimID);

    bool m_vatIncluded = false;
    bool m_unitDiscount = false;
    QList<Rule> m_rules;
    // Stock card key -> index in m_rules.
    QHash<int, int> m_ruleOfStock;
    // Unit key -> its prices; a unit missing here is priced from zeros.
    QHash<int, Unit> m_units;
};

} // namespace vl::client
