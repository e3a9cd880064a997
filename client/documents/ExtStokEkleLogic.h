#pragma once

// The advanced add-line dialog without its widgets: the line being built
// (Stok), loaded from a barcode, code or name (scale barcodes and
// alternative barcodes included), from the stock picker's choice or again at
// another price group, priced as every road prices a unit (StockPricing),
// with the stock on hand in the unit; then the typed quantity, price and
// discounts, checked against the discount limit. "Seç" is allowed only while
// a unit is loaded; every lookup disallows it first. QtCore only; reads
// through the data module (DbError) and throws PriceGroupError for a price
// group outside 1..4.

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/settings/TActiveUser.h"
#include "client/documents/FormMessage.h"
#include "client/documents/ShownNumber.h"
#include "client/documents/StockPricing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vl::client {

class TvlDM;
struct UnitRow;

struct ExtStokEkleTyped {
    QString miktar;
    QString fiyati;
    std::array<QString, 4> iskonto;
};

class ExtStokEkleLogic {
public:
    static constexpr char kNotFoundTitle[] = "Hata";
    static constexpr char kNotFoundMessage[] = "Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin";
    // The stock key the stock picker hands back when no row was chosen.
    static constexpr int kNoChoice = -1;

    // Reads the scale flag codes and EKRANFIYAT.
    ExtStokEkleLogic(TvlDM& dm, StockPricing pricing);

    const StockPricing& pricing() const { return m_pricing; }
    const TActiveUser& user() const { return m_user; }
    const TFaturaSatirObject& Stok() const { return m_stok; }
    bool secEnabled() const { return m_loaded; }
    bool fiyatGrubuEnabled() const { return m_loaded && m_user.FStokSecFiyatGrubu; }

    const QString& cinsi() const { return m_stok.Cinsi; }
    const QString& birimAdi() const { return m_stok.BirimAdi; }
    const QString& depoText() const { return m_depoText; }
    const ShownNumber& miktar() const { return m_miktar; }
    const ShownNumber& fiyati() const { return m_fiyati; }
    const ShownNumber& iskonto(int i) const { return m_iskonto.at(std::size_t(i)); }

    // The barcode lookup of the field's text with the quantity field's text;
    // a message when nothing matched or a scale barcode's weight is no number.
    std::optional<FormMessage> barkodAra(const QString& fieldText, const QString& miktarText);
    // The stock picker's choice, with quantity 1 (kNoChoice: none).
    std::optional<FormMessage> loadChosen(int stokKartNo, int birimKartNo);
    // The loaded unit again at price group 1..4, keeping its quantity.
    void reloadAtGroup(int group);
    // "Hesapla": the price of a total amount, when the total is above 0.001
    // and the quantity not 0.
    void hesapla(const QString& tutarText, const QString& miktarText);

    // Takes the typed values into Stok; false (nothing written) when the
    // discount limit refuses them (DiscountLimit's message).
    bool confirm(const ExtStokEkleTyped& typed);

private:
    void load(const UnitRow& row, double quantity);

    TvlDM& m_dm;
    StockPricing m_pricing;
    TActiveUser m_user;
    bool m_ekranFiyat;
    QStringList m_bayrakKodList;
    TFaturaSatirObject m_stok;
    bool m_loaded = false;
    QString m_depoText;
    // The dialog opens with quantity "1" and discounts "0".
    ShownNumber m_miktar{1, QStringLiteral("1")};
    ShownNumber m_fiyati;
    std::array<ShownNumber, 4> m_iskonto{ShownNumber{0, QStringLiteral("0")}, ShownNumber{0, QStringLiteral("0")},
                                         ShownNumber{0, QStringLiteral("0")}, ShownNumber{0, QStringLiteral("0")}};
};

} // namespace vl::client
