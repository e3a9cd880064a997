/*
 * Edits the line through shown numbers: the constructor makes them from the line, and confirm
 * reads the typed texts back through the same objects. The line holds net prices, while the editor
 * may show them with VAT, so shownPrice adds the VAT and confirm takes it out again. A price group
 * chosen in between replaces both the line's price and its shown number.
 */
#include "client/documents/SatirBilgiLogic.h"

#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/documents/DiscountLimit.h"
#include "client/documents/StockOnHand.h"
#include "client/documents/UnitLookup.h"

namespace vl::client {

SatirBilgiLogic::SatirBilgiLogic(TvlDM& dm, TFaturaSatirObject line, SatirBilgiOptions options)
    : m_dm(dm)
    , m_line(std::move(line))
    , m_options(options)
    , m_user(dm.activeUser())
    , m_miktar(ShownNumber::of(m_line.Miktari))
    , m_fiyati(shownPrice(m_options.FKKFiyat ? m_line.KKFiyat : m_line.OrgFiyat))
    , m_iskonto{ShownNumber::blankIfZero(m_line.Isk1), ShownNumber::blankIfZero(m_line.Isk2),
                ShownNumber::blankIfZero(m_line.Isk3), ShownNumber::blankIfZero(m_line.Isk4)}
{
}

ShownNumber SatirBilgiLogic::shownPrice(double price) const
{
    // At KDV 18 a price of 100 is shown as 118; confirm reverses this with 118 / 1.18 = 100, so
    // the two formulas must change together.
    return ShownNumber::of(m_options.FKDVDahilFiyat ? price + price * m_line.KDV / 100 : price);
}

SatirBilgiLogic::Outcome SatirBilgiLogic::confirm(const SatirBilgiTyped& typed)
{
    const double price = m_fiyati.read(typed.fiyati);
    std::array<double, 4> discounts{};
    for (std::size_t i = 0; i < discounts.size(); ++i)
        discounts[i] = m_iskonto[i].read(typed.iskonto[i]);
    // The limit is tested before anything is written to m_line, which is what lets a refusal leave
    // the line untouched.
    if (DiscountLimit::exceeded(price, discounts, m_user.FMaxIskonto))
        return Outcome::TooMuchDiscount;

    const double quantity = m_miktar.read(typed.miktar);
    // The stock is read only when the first two conditions hold, and still before the first
    // assignment to the line. A quantity equal to the stock passes.
    const bool quantityRefused = !m_user.FEksiSatis && isOutgoingSale(m_options.FFaturaType)
        && quantity > StockOnHand(m_dm, m_line.stokID, m_line.BirimID);
    if (!quantityRefused)
        m_line.Miktari = quantity;
    m_line.Fiyati = m_options.FKDVDahilFiyat ? price / ((m_line.KDV + 100) / 100) : price;
    m_line.OrgFiyat = m_line.Fiyati;
    m_line.Isk1 = discounts[0];
    m_line.Isk2 = discounts[1];
    m_line.Isk3 = discounts[2];
    m_line.Isk4 = discounts[3];
    return quantityRefused ? Outcome::AcceptedWithoutQuantity : Outcome::Accepted;
}

bool SatirBilgiLogic::OnFiyatFrubu(int group)
{
    if (group <= 0)
        return false;
    const std::optional<UnitRow> unit =
        UnitLookup(priceSideOf(m_options.FFaturaType), group).find(m_dm, m_line.BirimID);
    if (!unit)
        return false;
    // A net list price of 320 with FKur 32 becomes 10. The shown price has to be renewed with it,
    // because confirm reads the typed text through m_fiyati.
    m_line.Fiyati = vatOut(unit->listPrice, unit->kdvDahil, unit->kdv) / m_options.FKur;
    m_line.OrgFiyat = m_line.Fiyati;
    m_fiyati = shownPrice(m_line.Fiyati);
    return true;
}

} // namespace vl::client
