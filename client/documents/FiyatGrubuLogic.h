#pragma once

// The price group dialog without its widgets: the four list prices of the
// line's unit on the document's price side (at their own currency's rate,
// without VAT, with VAT added back when the document carries VAT), the key
// texts, and the group chosen. QtCore only; reads through the data module
// (DbError).

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"

#include <QString>

#include <array>
#include <optional>

namespace vl::client {

class TvlDM;

class FiyatGrubuLogic {
public:
    // stok: the line whose unit is priced; without one the keys show no
    // price and are disabled. kdvDahil: the document carries VAT.
    FiyatGrubuLogic(TvlDM& dm, const std::optional<TFaturaSatirObject>& stok, TFaturaType kind, bool kdvDahil);

    // The line's name, or empty.
    const QString& stokText() const { return m_stokText; }
    bool keysEnabled() const { return m_keysEnabled; }
    // "<group>. Fiyat ( <price> )" once the unit's prices were read, else
    // "<group>. Fiyat"; group 1..4.
    QString keyText(int group) const;

    // 0 until a group was chosen, then 1..4.
    int FFiyatGrubu() const { return m_fiyatGrubu; }
    void choose(int group) { m_fiyatGrubu = group; }

private:
    QString m_stokText;
    bool m_keysEnabled = false;
    std::optional<std::array<double, 4>> m_prices;
    int m_fiyatGrubu = 0;
};

} // namespace vl::client
