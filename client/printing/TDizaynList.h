#pragma once

// The items of one print layout in memory, in the order of the layout table.
// Owns its items; Reset empties it. Plain value type.

#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::client {

class TDizaynList {
public:
    void Reset() { m_items.clear(); }
    // An item of layout prnType with field code islem and item text prnData
    // (cut to 254 units, as the layout table never holds more).
    void add(int prnType, int islem, const QString& prnData);

    int count() const { return int(m_items.size()); }
    const records::TDizaynRecord& at(int index) const { return m_items.at(std::size_t(index)); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The item text of an item.
    static QString text(const records::TDizaynRecord& item);

private:
    std::vector<records::TDizaynRecord> m_items;
};

} // namespace vl::client
