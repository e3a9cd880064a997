/*
 * Builds one document line from a unit of stock, found by searched text, by the stock picker's
 * keys or again at another price group. The lookups all end in load, which prices the row, fills
 * the line and the shown numbers, and sets m_loaded as its last step. Since each lookup clears
 * that flag before it reads anything, a miss or an exception leaves no unit to choose. After a
 * load, hesapla may replace the price, and confirm copies the typed values into the line once the
 * discount limit has accepted them.
 */
#include "client/documents/ExtStokEkleLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/DiscountLimit.h"
#include "client/documents/ScaleBarcode.h"
#include "client/documents/StockOnHand.h"
#include "client/documents/UnitLookup.h"

namespace vl::client {

namespace {

// The column the salesperson's search setting (STOKSORGU) looks in.
QString searchColumn(int sorguField)
{
    // Setting 3 also lands in the default, so it searches B.BARKOD like an unknown setting does;
    // what sets it apart is the shorter condition built in barkodAra.
    switch (sorguField) {
    case 1: return QStringLiteral("S.STOKKODU");
    case 2: return QStringLiteral("S.CINSI");
    default: return QStringLiteral("B.BARKOD");
    }
}

// FSorguField 3: the barcode column alone, no other test.
constexpr int kBarkodOnly = 3;
// A scale barcode's flag code and item code together.
constexpr int kScalePrefixLength = 7;

FormMessage notFound()
{
    return {QString::fromUtf8(ExtStokEkleLogic::kNotFoundTitle), QString::fromUtf8(ExtStokEkleLogic::kNotFoundMessage)};
}

} // namespace

ExtStokEkleLogic::ExtStokEkleLogic(TvlDM& dm, StockPricing pricing)
    : m_dm(dm)
    , m_pricing(std::move(pricing))
    , m_user(dm.activeUser())
    , m_ekranFiyat(readEkranFiyat(dm))
    , m_bayrakKodList(readScaleFlags(dm))
{
}

std::optional<FormMessage> ExtStokEkleLogic::barkodAra(const QString& fieldText, const QString& miktarText)
{
    m_loaded = false;
    // Blank text stops here because its pattern would be a bare "%", which matches any barcode,
    // and LIMIT 1 would then load some unrelated unit.
    const QString text = fieldText.trimmed();
    if (text.isEmpty())
        return notFound();
    ScaleBarcode code;
    try {
        code = ParseScaleBarcode(text, m_bayrakKodList, m_miktar.read(miktarText));
    } catch (const ConvertError& e) {
        return FormMessage{QStringLiteral("Hata"), e.message()};
    }

    // The side and the user's price group are fixed for both halves of the search, so an
    // alternative barcode gives the same list price as the unit's own.
    const UnitLookup lookup(m_pricing.side(), m_pricing.group(m_user));
    const QString column = searchColumn(m_user.FSorguField);
    // Matches by prefix: text "ABC" binds T to "ABC%". The one parameter serves the chosen column,
    // the stock code, the barcode and the alternative barcodes in the second SELECT.
    QString where = TurkishSql::searchLike(column, QStringLiteral("T"));
    QVariantMap params = {{QStringLiteral("T"), code.searchText + QLatin1Char('%')}};
    if (m_user.FSorguField != kBarkodOnly) {
        where += QStringLiteral(" OR S.STOKKODU LIKE :T OR B.BARKOD LIKE :T");
        // Only a scale barcode is matched by its flag and item code: the first
        // 7 digits of any other EAN are its maker's prefix, shared by all the
        // maker's products.
        if (code.weighed) {
            where += QStringLiteral(" OR ") + TurkishSql::searchLike(column, QStringLiteral("T7"));
            params.insert(QStringLiteral("T7"), fieldText.left(kScalePrefixLength) + QLatin1Char('%'));
        }
    }
    // The second SELECT reaches a unit through its alternative barcodes and keeps the alias B for
    // the unit table, so the same column list fits both halves. LIMIT 1 covers the whole union, so
    // one row at most comes back.
    Query q;
    m_dm.openQ(lookup.select() + QStringLiteral(" WHERE ") + where + QStringLiteral(" UNION ALL ")
                   + lookup.select(
                       QStringLiteral("TBLBIRIMMUADILKOD MK INNER JOIN TBLBIRIMLEREX B ON B.KARTNO = MK.BIRIMKARTNO"))
                   + QStringLiteral(" WHERE MK.BARKOD LIKE :T LIMIT 1"),
               &q, params);
    if (q.eof())
        return notFound();
    load(UnitLookup::read(q), code.quantity);
    return std::nullopt;
}

std::optional<FormMessage> ExtStokEkleLogic::loadChosen(int stokKartNo, int birimKartNo)
{
    m_loaded = false;
    if (stokKartNo == kNoChoice)
        return notFound();
    const std::optional<UnitRow> row =
        UnitLookup(m_pricing.side(), m_pricing.group(m_user)).find(m_dm, birimKartNo, stokKartNo);
    if (!row)
        return notFound();
    load(*row, 1);
    return std::nullopt;
}

void ExtStokEkleLogic::reloadAtGroup(int group)
{
    if (group <= 0)
        return;
    // Cleared before the group is used, so a group that is refused with an exception, such as 5,
    // leaves nothing to choose. A group of 0 or below has already returned and keeps the loaded
    // unit.
    m_loaded = false;
    const std::optional<UnitRow> row = UnitLookup(m_pricing.side(), group).find(m_dm, m_stok.BirimID);
    if (row)
        load(*row, m_stok.Miktari);
}

void ExtStokEkleLogic::load(const UnitRow& row, double quantity)
{
    // Priced before m_stok is reset, so an exception here leaves the old line's values whole,
    // though not selectable.
    const TFaturaSatirObject priced =
        m_pricing.unitPrice(m_dm, row.stokID, row.birimID, row.listPrice, row.kdvDahil, row.kdv);
    m_stok = TFaturaSatirObject();
    m_stok.OkumaSayisi = 1;
    m_stok.Cinsi = row.cinsi;
    m_stok.BirimAdi = row.birimAdi;
    m_stok.StokKodu = row.stokKodu;
    // The list price before discounts, without VAT and in the document's currency: 100 after
    // vatOut at an FKur of 2 gives 50.
    m_stok.OrgFiyat = vatOut(row.listPrice, row.kdvDahil, row.kdv) / m_pricing.FKur;
    m_stok.Fiyati = priced.Fiyati;
    m_stok.Isk1 = priced.Isk1;
    m_stok.Isk2 = priced.Isk2;
    m_stok.Isk3 = priced.Isk3;
    m_stok.Isk4 = priced.Isk4;
    m_stok.stokID = row.stokID;
    m_stok.BirimID = row.birimID;
    m_stok.Carpan = row.carpan;
    m_stok.OKDV = row.kdv;
    // OKDV keeps the unit's own rate, while KDV is the rate this document applies, 0 when it is
    // kept without VAT.
    m_stok.KDV = m_pricing.KDVDahil ? row.kdv : 0;
    m_stok.OTV = row.otv;
    m_stok.Miktari = quantity;
    // Needs KDV set above: a price of 100 becomes 120 at 20 percent, and stays 100 when KDV is 0.
    if (m_ekranFiyat)
        m_stok.Fiyati += m_stok.Fiyati * m_stok.KDV / 100;

    m_iskonto = {ShownNumber::blankIfZero(m_stok.Isk1), ShownNumber::blankIfZero(m_stok.Isk2),
                 ShownNumber::blankIfZero(m_stok.Isk3), ShownNumber::blankIfZero(m_stok.Isk4)};
    m_fiyati = ShownNumber::of(m_stok.Fiyati);
    m_miktar = ShownNumber::of(m_stok.Miktari);
    m_depoText = formatPicture(QStringLiteral("#,#0.#0"), StockOnHand(m_dm, row.stokID, row.birimID)) + QLatin1Char(' ')
        + m_stok.BirimAdi;
    // Last, because the stock on hand read above can still throw and a half-filled line must not
    // be selectable.
    m_loaded = true;
}

void ExtStokEkleLogic::hesapla(const QString& tutarText, const QString& miktarText)
{
    const double total = SafeStrToFloat(tutarText);
    const double quantity = m_miktar.read(miktarText);
    if (total <= 0.001 || quantity == 0)
        return;
    // Keeps the full quotient beside its text: a total of 10 for 3 units shows "3.3333" while the
    // number is not cut to those four decimals.
    m_fiyati = {total / quantity, FormatFloatDot(QStringLiteral("0.0000"), total / quantity)};
}

bool ExtStokEkleLogic::confirm(const ExtStokEkleTyped& typed)
{
    const double price = m_fiyati.read(typed.fiyati);
    std::array<double, 4> discounts{};
    for (std::size_t i = 0; i < discounts.size(); ++i)
        discounts[i] = m_iskonto[i].read(typed.iskonto[i]);
    // The typed price and discounts stay in locals until this check has passed, so a refusal
    // leaves m_stok as it was and the dialog can go on.
    if (DiscountLimit::exceeded(price, discounts, m_user.FMaxIskonto))
        return false;
    m_stok.Isk1 = discounts[0];
    m_stok.Isk2 = discounts[1];
    m_stok.Isk3 = discounts[2];
    m_stok.Isk4 = discounts[3];
    m_stok.Fiyati = price;
    m_stok.Miktari = m_miktar.read(typed.miktar);
    return true;
}

} // namespace vl::client
