#pragma once

// The line editor without its widgets. It works on a copy of the document's
// line: the line is handed back only when "Tamam" is accepted, so a price
// group chosen and then cancelled leaves the document's line as it was.
// Confirming checks the salesperson's discount limit (a refusal keeps the
// editor open and changes nothing) and, for outgoing sales and stock issues
// without negative sales, the stock on hand in the line's unit (a refusal
// keeps the old quantity and still takes price and discounts). QtCore only;
// reads through the data module (DbError).

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/settings/TActiveUser.h"
#include "client/documents/ShownNumber.h"

#include <QString>

#include <array>

namespace vl::client {

class TvlDM;

struct SatirBilgiOptions {
    TFaturaType FFaturaType = TFaturaType::ftNone;
    // Prices are shown and typed with VAT (TActiveUser FKDVDahilFiyat).
    bool FKDVDahilFiyat = false;
    // Show the line's card price KKFiyat instead of OrgFiyat.
    bool FKKFiyat = false;
    // Divides prices taken from a price group.
    double FKur = 1.0;
};

struct SatirBilgiTyped {
    QString miktar;
    QString fiyati;
    std::array<QString, 4> iskonto;
};

class SatirBilgiLogic {
public:
    static constexpr char kEksiSatisTitle[] = "Hata";
    static constexpr char kEksiSatisMessage[] = "Eksi Satış Yapılamaz";

    SatirBilgiLogic(TvlDM& dm, TFaturaSatirObject line, SatirBilgiOptions options);

    const TFaturaSatirObject& line() const { return m_line; }
    const TActiveUser& user() const { return m_user; }
    const SatirBilgiOptions& options() const { return m_options; }

    const ShownNumber& miktar() const { return m_miktar; }
    const ShownNumber& fiyati() const { return m_fiyati; }
    const ShownNumber& iskonto(int i) const { return m_iskonto.at(std::size_t(i)); }

    enum class Outcome {
        // The discount limit refused: the editor stays open, nothing changed.
        TooMuchDiscount,
        // The line took the typed values.
        Accepted,
        // Accepted, but the quantity was refused for lack of stock and kept.
        AcceptedWithoutQuantity,
    };
    Outcome confirm(const SatirBilgiTyped& typed);

    // Re-prices the line from price group 1..4 (the unit's list price of
    // that group without VAT, divided by FKur) and shows that price; false,
    // changing nothing, when the unit is not found or group is 0.
    bool OnFiyatFrubu(int group);

private:
    ShownNumber shownPrice(double price) const;

    TvlDM& m_dm;
    TFaturaSatirObject m_line;
    SatirBilgiOptions m_options;
    TActiveUser m_user;
    ShownNumber m_miktar;
    ShownNumber m_fiyati;
    std::array<ShownNumber, 4> m_iskonto;
};

} // namespace vl::client
