/*
 * Turns a stock group into priced rows, and the quantities typed against those rows into basket
 * lines with their VAT. groups supplies the names, fillGroup replaces the row list for one of
 * them, and add and commit address that list by index, so an index holds only until the next
 * fillGroup. A new basket line looks its unit and price up again instead of reusing the row's
 * text. Basket lines keep the price before discounts, and total takes the discounts off each time
 * it is asked.
 */
#include "client/documents/StokListLogic.h"

#include "client/core/db/ListSort.h"
#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/StockOnHand.h"
#include "client/documents/UnitLookup.h"

#include <array>
#include <cmath>

namespace vl::client {

namespace {

QString picture(double value)
{
    return formatPicture(QStringLiteral("#,#0.#0"), value);
}

// The setting picks by position and is clamped to the list: 0 gives S.ETKENMADDE, 3 gives S.KOD3,
// 9 gives S.KOD5 and -1 gives S.ETKENMADDE again. The result is pasted into SQL text, so it is
// taken from this fixed list and the setting's own text never reaches a query.
QString groupColumn(const TvlDM& dm)
{
    static constexpr std::array<const char*, 6> kColumns = {"ETKENMADDE", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5"};
    const QString text = dm.ReadSetting(QStringLiteral("STOKGRUP"), QStringLiteral("0"));
    bool ok = false;
    const int index = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("Ayar STOKGRUP: \"%1\" geçerli bir tam sayı değil").arg(text));
    return QStringLiteral("S.") + QString::fromLatin1(kColumns[std::size_t(std::clamp(index, 0, 5))]);
}

// Six decimals, an exact half to the even neighbour.
double roundTo6(double x)
{
    // nearbyint follows the current floating-point rounding mode; the half-to-even result relies
    // on that mode being the default one.
    return std::nearbyint(x * 1e6) / 1e6;
}

// IskontoDus changes its first argument in place, so each discount works on what the one before it
// left. price is a copy, and the caller's value stays as it was.
double discounted(double price, std::initializer_list<double> discounts)
{
    for (double discount : discounts)
        TvlDM::IskontoDus(price, discount);
    return price;
}

} // namespace

// The user, the price display setting and the group column are read once here; a later change to
// them is not seen by an existing object.
StokListLogic::StokListLogic(TvlDM& dm, StokListOptions options, bool bulkEntry)
    : m_dm(dm)
    , m_options(std::move(options))
    , m_bulkEntry(bulkEntry)
    , m_user(dm.activeUser())
    , m_ekranFiyat(readEkranFiyat(dm))
    , m_grupFieldName(groupColumn(dm))
{
}

bool StokListLogic::checksStock() const
{
    return !m_user.FEksiSatis && isOutgoingSale(m_options.pricing.FaturaType);
}

bool StokListLogic::unitDiscountApplies() const
{
    return m_user.FFaturaStokIndirimYuzde && takesUnitDiscount(m_options.pricing.FaturaType);
}

// Starting from 1=1 lets each optional limit be appended with AND and keeps the text valid when
// neither applies. Both limits refer to the alias S, so a query that embeds this filter must give
// TBLSTOKLAR that alias and bind the params as well.
StokListLogic::RowFilter StokListLogic::stockFilter() const
{
    RowFilter filter{QStringLiteral("1=1"), {}};
    if (m_user.FDepoStok && isOutgoingSale(m_options.pricing.FaturaType)) {
        filter.sql += QStringLiteral(" AND S.KARTNO IN (SELECT STOKID FROM STOKHAREKET WHERE DEPOID = :DEPO)");
        filter.params.insert(QStringLiteral("DEPO"), m_user.FDepo);
    }
    // A stock stays listed while one of the order's lines has something open: MIKTAR 10 with SEVK
    // 4 leaves 6 and counts, MIKTAR 10 with SEVK 10 leaves 0 and does not.
    if (m_bulkEntry && m_options.FSiparisID > 0) {
        filter.sql += QStringLiteral(" AND S.KARTNO IN (SELECT STOKID FROM BEKLEYENSIPARIS "
                                     "WHERE MIKTAR - SEVK > 0 AND SIPARISID = :SIPARIS)");
        filter.params.insert(QStringLiteral("SIPARIS"), m_options.FSiparisID);
    }
    return filter;
}

QStringList StokListLogic::groups()
{
    const RowFilter filter = stockFilter();
    Query q;
    // The inner query renames the configured column to GRUPADI, so sorting and reading need not
    // know which column was picked.
    m_dm.openQ(QStringLiteral("SELECT GRUPADI FROM (SELECT DISTINCT(%1) AS GRUPADI FROM TBLSTOKLAR S WHERE %2) "
                              "ORDER BY %3")
                   .arg(m_grupFieldName, filter.sql, TurkishSql::orderBy(QStringLiteral("GRUPADI"))),
               &q, filter.params);
    QStringList groups;
    for (; !q.eof(); q.next())
        groups.append(q.asString(QStringLiteral("GRUPADI")));
    return groups;
}

// Builds one query from the price, stock, group and filter fragments, then prices each unit in
// memory. The returned reference is to m_rows, so its content changes with the next call.
const QList<StokListRow>& StokListLogic::fillGroup(const QString& group)
{
    m_rows.clear();
    const StockPricing& pricing = m_options.pricing;
    const ListPriceSql price = listPriceSql(pricing.side(), pricing.group(m_user), QStringLiteral("D"));
    const StockOnHandSql stock = stockOnHandSql(m_user);
    const RowFilter filter = stockFilter();
    // A card without a group value is listed under the empty group name. A
    // named group is a plain equality, so the group column's index serves it.
    FilterCondition inGroup{group.isEmpty() ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(m_grupFieldName)
                                            : QStringLiteral("%1 = :GRUP").arg(m_grupFieldName),
                            {}};
    if (!group.isEmpty())
        inGroup.params.insert(QStringLiteral("GRUP"), group);
    // The protocol is read for the group's cards only (the narrower filter
    // would cost more to apply than the few cards it drops).
    const std::optional<ProtokolPriceBook> protokol = pricing.priceBook(m_dm, inGroup);
    // The fragments share one parameter map, in which a later insert replaces an equal key; a new
    // fragment needs a parameter name of its own.
    QVariantMap params = inGroup.params;
    params.insert(filter.params);
    params.insert(stock.params);
    Query q;
    // One arg call fills in all the fragments together, so a percent marker inside a fragment is
    // not substituted a second time. The GROUP BY leaves a single row for units that agree in
    // code, name and unit name.
    m_dm.openQ(QStringLiteral("SELECT S.KARTNO AS SKARTNO, S.STOKKODU, S.CINSI, S.RESIM, B.SATISINDIRIM, "
                              "B.KARTNO AS BKARTNO, B.BIRIMADI, COALESCE(S.KDV, 0) AS KDV, "
                              "COALESCE(S.KDVDAHIL, 0) AS KDVDAHIL, %1 AS FIYATI, %2 AS DEPO "
                              "FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID%3%4 "
                              "WHERE %5 AND %6 GROUP BY S.STOKKODU, S.CINSI, B.BIRIMADI ORDER BY %7")
                   .arg(price.price, stock.onHand, price.join, stock.join, inGroup.sql, filter.sql,
                        TurkishSql::orderBy(StokSortField(m_user.FStokSirala))),
               &q, params);
    const TMusteri& cari = m_options.FCariKart;
    for (; !q.eof(); q.next()) {
        StokListRow row;
        row.stokID = q.asInteger(QStringLiteral("SKARTNO"));
        row.birimID = q.asInteger(QStringLiteral("BKARTNO"));
        row.cinsi = q.asString(QStringLiteral("CINSI"));
        row.stokKodu = q.asString(QStringLiteral("STOKKODU"));
        row.birimAdi = q.asString(QStringLiteral("BIRIMADI"));
        row.resim = q.value(QStringLiteral("RESIM")).toByteArray();
        row.depo = q.asDouble(QStringLiteral("DEPO"));
        const double kdv = q.asDouble(QStringLiteral("KDV"));
        const TFaturaSatirObject priced =
            pricing.unitPrice(protokol ? &*protokol : nullptr, row.stokID, row.birimID,
                              q.asDouble(QStringLiteral("FIYATI")), q.asInteger(QStringLiteral("KDVDAHIL")) != 0, kdv);
        double net = 0;
        // A protocol's own four discounts replace the customer's; the two sets are never combined,
        // and the unit's discount is considered only without a protocol.
        if (pricing.hasProtokol()) {
            net = discounted(priced.Fiyati, {priced.Isk1, priced.Isk2, priced.Isk3, priced.Isk4});
        } else {
            net = discounted(priced.Fiyati, {cari.FIskonto1, cari.FIskonto2, cari.FIskonto3, cari.FIskonto4});
            if (unitDiscountApplies())
                TvlDM::IskontoDus(net, q.asDouble(QStringLiteral("SATISINDIRIM")));
        }
        row.fiyatText = picture(pricing.shownPrice(net, kdv, m_ekranFiyat)) + QLatin1Char(' ') + pricing.FDovizName;
        row.depoText = m_bulkEntry ? QStringLiteral("Dp:") + picture(row.depo) + row.birimAdi
                                   : QStringLiteral("Depo: ") + picture(row.depo) + QLatin1Char(' ') + row.birimAdi;
        m_rows.append(row);
    }
    return m_rows;
}

// The text is rounded to two decimals before the test, so 0.004 becomes 0 and is skipped. An empty
// result therefore does not prove that something was added: a bad index, a skipped quantity and a
// unit that is not found return it too.
std::optional<FormMessage> StokListLogic::add(int row, const QString& adetText)
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    const double quantity = RoundToDecimals(2, SafeStrToFloat(adetText));
    if (quantity <= 0)
        return std::nullopt;
    return addQuantity(m_rows.at(row), quantity);
}

// Stops at the shorter of the two lists. Quantities are added to what the basket holds, so
// committing the same texts twice doubles them where the stock allows it.
QList<FormMessage> StokListLogic::commit(const QStringList& adetTexts)
{
    QList<FormMessage> refused;
    for (int row = 0; row < m_rows.size() && row < adetTexts.size(); ++row) {
        if (auto message = add(row, adetTexts.at(row)))
            refused.append(*message);
    }
    return refused;
}

std::optional<FormMessage> StokListLogic::addQuantity(const StokListRow& row, double quantity)
{
    const FormMessage eksiSatis{QString::fromUtf8(kEksiSatisTitle), QString::fromUtf8(kEksiSatisMessage)};
    // The typed quantity alone is tested first. The bulk entry names the product in its message
    // because commit may return several at once.
    if (checksStock() && quantity > row.depo) {
        if (m_bulkEntry)
            return FormMessage{eksiSatis.title, row.cinsi + QStringLiteral("\r\nİçin Eksi Satış Yapılamaz")};
        return eksiSatis;
    }
    for (SepetLine& line : m_basket) {
        if (line.siparis.FBirimKartNo != row.birimID || line.siparis.FStokKartNo != row.stokID)
            continue;
        // The line's existing quantity counts too: with a stock of 10 and 7 in the basket, typing
        // 4 passes the first test but makes 11 here, so it is refused and the line stays at 7.
        if (checksStock() && quantity + line.siparis.FMiktar > row.depo)
            return eksiSatis;
        line.siparis.FMiktar += quantity;
        line.siparis.KDVT = vatAmount(line);
        return std::nullopt;
    }

    const StockPricing& pricing = m_options.pricing;
    const std::optional<UnitRow> unit =
        UnitLookup(pricing.side(), pricing.group(m_user)).find(m_dm, row.birimID, row.stokID);
    if (!unit)
        return std::nullopt;
    SepetLine line;
    line.cinsi = row.cinsi;
    line.birimAdi = row.birimAdi;
    line.satisIndirim = unit->satisIndirim;
    TSiparisObject& s = line.siparis;
    s.FStokKartNo = row.stokID;
    s.FBirimKartNo = row.birimID;
    s.FMiktar = quantity;
    // A rate of 0 makes vatAmount return 0 for the line, which is how a document without KDVDahil
    // gets no VAT.
    s.KDV = pricing.KDVDahil ? unit->kdv : 0;
    // The basket holds prices in TL: the document divides them by its rate.
    StockPricing inTl = pricing;
    // Only the copy gets the rate 1; m_options keeps its own for the prices fillGroup shows.
    inTl.FKur = 1;
    const TFaturaSatirObject priced =
        inTl.unitPrice(m_dm, unit->stokID, unit->birimID, unit->listPrice, unit->kdvDahil, unit->kdv);
    s.Fiyati = priced.Fiyati;
    // Only protocol or unit discounts are written to the line. The customer's discounts are read
    // from FCariKart whenever vatAmount or total needs them.
    if (pricing.hasProtokol()) {
        s.Isk1 = priced.Isk1;
        s.Isk2 = priced.Isk2;
        s.Isk3 = priced.Isk3;
        s.Isk4 = priced.Isk4;
    } else if (unitDiscountApplies()) {
        s.Isk4 = unit->satisIndirim;
    }
    // Has to come after the price, rate, discounts and quantity are set, since vatAmount reads
    // them from the line.
    s.KDVT = vatAmount(line);
    m_basket.append(line);
    return std::nullopt;
}

// The bulk entry takes VAT on the undiscounted price: 3 pieces at 10 with a rate of 20 give 10 * 3
// * 20 / 100 = 6. The catalogue takes the discounts off first, then applies the same formula.
double StokListLogic::vatAmount(const SepetLine& line) const
{
    const TSiparisObject& s = line.siparis;
    if (m_bulkEntry)
        return roundTo6(s.Fiyati * s.FMiktar * s.KDV / 100);
    const TMusteri& cari = m_options.FCariKart;
    double net = 0;
    if (m_options.pricing.hasProtokol()) {
        net = discounted(s.Fiyati, {s.Isk1, s.Isk2, s.Isk3, s.Isk4});
    } else {
        net = discounted(s.Fiyati, {cari.FIskonto1, cari.FIskonto2, cari.FIskonto3});
        // One fourth discount is taken here: the unit's own where it applies, otherwise the
        // customer's FIskonto4.
        TvlDM::IskontoDus(net, unitDiscountApplies() ? line.satisIndirim : cari.FIskonto4);
    }
    return roundTo6(net * s.FMiktar * s.KDV / 100);
}

// Lines after the removed one move up by one, so indexes held by the caller must be refreshed.
void StokListLogic::remove(int line)
{
    if (line >= 0 && line < m_basket.size())
        m_basket.removeAt(line);
}

// Replaces the quantity instead of adding to it and takes the value as given: 0 leaves a line with
// quantity 0 in the basket.
void StokListLogic::setQuantity(int line, double quantity)
{
    if (line < 0 || line >= m_basket.size())
        return;
    SepetLine& l = m_basket[line];
    l.siparis.FMiktar = quantity;
    l.siparis.KDVT = vatAmount(l);
}

// Unlike remove and setQuantity, the text methods do not check the index; the caller must pass an
// existing line.
QString StokListLogic::deleteQuestion(int line) const
{
    return m_basket.at(line).cinsi + QStringLiteral("\r\nSilinecek\r\nEmin misiniz?");
}

QString StokListLogic::lineRightText(int line) const
{
    const TSiparisObject& s = m_basket.at(line).siparis;
    if (!m_bulkEntry)
        return formatPicture(QStringLiteral(",0.00"), s.FMiktar);
    // With a price of 10, a quantity of 3 and a KDVT of 6 this shows 36 to a user with
    // FKDVDahilFiyat and 30 to others.
    return picture(s.Fiyati * s.FMiktar + (m_user.FKDVDahilFiyat ? s.KDVT : 0));
}

QString StokListLogic::lineDetailText(int line) const
{
    if (!m_bulkEntry)
        return {};
    const SepetLine& l = m_basket.at(line);
    const TSiparisObject& s = l.siparis;
    // Here VAT is added per piece from the rate, not from KDVT: 10 at a rate of 20 gives 12.
    const double unitPrice = m_user.FKDVDahilFiyat ? s.Fiyati + s.Fiyati * s.KDV / 100 : s.Fiyati;
    return picture(s.FMiktar) + QLatin1Char(' ') + l.birimAdi + QStringLiteral(" X ") + picture(unitPrice);
}

// Adds the stored KDVT instead of working it out again, so code that changes a line's quantity or
// price must also refresh its KDVT.
double StokListLogic::total() const
{
    const TMusteri& cari = m_options.FCariKart;
    double sum = 0;
    for (const SepetLine& line : m_basket) {
        const TSiparisObject& s = line.siparis;
        double net = 0;
        if (m_options.pricing.hasProtokol()) {
            net = discounted(s.Fiyati, {s.Isk1, s.Isk2, s.Isk3, s.Isk4});
        } else {
            net = discounted(s.Fiyati, {cari.FIskonto1, cari.FIskonto2, cari.FIskonto3, cari.FIskonto4});
            if (unitDiscountApplies())
                TvlDM::IskontoDus(net, line.satisIndirim);
        }
        sum += net * s.FMiktar + s.KDVT;
    }
    return sum;
}

QString StokListLogic::totalText() const
{
    return formatPicture(QStringLiteral(",0.00"), total());
}

// Hands over copies of the order parts only; the names and satisIndirim stay behind in the basket.
QList<TSiparisObject> StokListLogic::siparis() const
{
    QList<TSiparisObject> out;
    for (const SepetLine& line : m_basket)
        out.append(line.siparis);
    return out;
}

int StokListLogic::productColumns(int width)
{
    // The division drops the remainder, so 1499 gives 2 columns, and 499 gives 0, which is raised
    // to 1.
    return std::max(1, width / 500);
}

} // namespace vl::client
