// Line entry: the barcode and quantity fields, the roads that bring a line,
// and SatirEkle, through which every line enters.

#include "client/documents/DocumentSession.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/FaturaKind.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/pricing/ProtokolPricing.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/DocumentUi.h"
#include "client/documents/ScaleBarcode.h"
#include "client/documents/StockOnHand.h"
#include "client/documents/UnitLookup.h"

#include "core/Clock.h"

#include <QHash>

namespace vl::client {

namespace {

const QString kHata = QStringLiteral("Hata");
const QString kAmount = QStringLiteral("#,#0.#0");

// The unit price after the four line discounts, each taken off what the one before left. VAT is
// not part of it; the callers add that themselves.
double netOf(const TFaturaSatirObject& l)
{
    double p = l.Fiyati;
    TvlDM::IskontoDus(p, l.Isk1);
    TvlDM::IskontoDus(p, l.Isk2);
    TvlDM::IskontoDus(p, l.Isk3);
    TvlDM::IskontoDus(p, l.Isk4);
    return p;
}

// A price above this is taken for a mistake (a barcode scanned into a price).
constexpr double kPriceGuard = 10000000;

// Decides whether two entries may share one line. Prices are compared after rounding to four
// decimals, so 1.00001 and 1.00002 count as equal, while the discounts must match exactly.
// Quantity and reading count are left out because they are what merging adds up.
bool sameLine(const TFaturaSatirObject& a, const TFaturaSatirObject& b)
{
    return a.Tip == b.Tip && a.kampanyaStok == b.kampanyaStok && a.stokID == b.stokID && a.BirimID == b.BirimID
        && a.Cinsi == b.Cinsi && RoundToDecimals(4, a.Fiyati) == RoundToDecimals(4, b.Fiyati) && a.Isk1 == b.Isk1
        && a.Isk2 == b.Isk2 && a.Isk3 == b.Isk3 && a.Isk4 == b.Isk4;
}

} // namespace

DocumentSession::DocumentSession(TvlDM& dm, DocumentUi& ui, TFaturaType kind)
    : m_dm(dm)
    , m_ui(ui)
    , m_kind(faturaKind(kind).kind)
    , m_temp(dm)
{
    fields.tarih = vl::Clock::today();
}

// Built anew on each call, so a change of customer or price group takes effect with the next
// search. Callers have to be ready for a PriceGroupError.
UnitLookup DocumentSession::lookup() const
{
    return UnitLookup(priceSideOf(m_kind), FCariKart.FFiyatGrubu, FKKFiyatGrubu);
}

// Finds one unit whose searched column begins with the text, or with prefix7 when that is given.
// Nothing found gives an empty optional; a PriceGroupError passes through to the caller.
std::optional<UnitRow> DocumentSession::findByText(const QString& text, const QString& prefix7) const
{
    // The searched column comes from this list only.
    QString column = QStringLiteral("B.BARKOD");
    if (FSorguField.compare(QLatin1String("STOKKODU"), Qt::CaseInsensitive) == 0)
        column = QStringLiteral("S.STOKKODU");
    else if (FSorguField.compare(QLatin1String("CINSI"), Qt::CaseInsensitive) == 0)
        column = QStringLiteral("S.CINSI");
    QString condition = TurkishSql::searchLike(column, QStringLiteral("S"));
    // A barcode search accepts the stock code as well, so either can be typed into the same field.
    if (column == QLatin1String("B.BARKOD"))
        condition += QStringLiteral(" OR S.STOKKODU LIKE :S");
    // The wildcard stands only at the end: 869 finds 8690001 but not 1869. The text itself is
    // bound as a parameter and does not become part of the SQL.
    QVariantMap params = {{QStringLiteral("S"), text + QLatin1Char('%')}};
    // EXTRA is bound only together with the condition that uses it, which keeps the statement and
    // its parameters in step.
    if (!prefix7.isEmpty()) {
        condition += QStringLiteral(" OR ") + TurkishSql::searchLike(column, QStringLiteral("EXTRA"));
        params.insert(QStringLiteral("EXTRA"), prefix7 + QLatin1Char('%'));
    }
    const UnitLookup units = lookup();
    Query q;
    // The second half looks for the barcode among the alternative codes in TBLBIRIMMUADILKOD and
    // joins them back to their unit. It runs whichever column was chosen, and LIMIT 1 holds for
    // the two halves together.
    m_dm.openQ(units.select() + QStringLiteral(" WHERE ") + condition + QStringLiteral(" UNION ALL ")
                   + units.select(QStringLiteral("TBLBIRIMMUADILKOD MK LEFT OUTER JOIN TBLBIRIMLEREX B ON "
                                                 "B.KARTNO = MK.BIRIMKARTNO"))
                   + QStringLiteral(" WHERE MK.BARKOD LIKE :S LIMIT 1"),
               &q, params);
    if (q.eof())
        return std::nullopt;
    return UnitLookup::read(q);
}

// The customer's protocol key, looked up once and kept with the customer it belongs to. Another
// FKartNo makes the pair stale and causes a new search. The -1 set beforehand is kept too, so a
// customer for whom the search sets nothing is not searched again for each line.
int DocumentSession::protokolID()
{
    if (!m_protokol || m_protokol->first != FCariKart.FKartNo) {
        int id = -1;
        FindCariProtokol(m_dm, FCariKart.FKartNo, id);
        m_protokol = std::make_pair(FCariKart.FKartNo, id);
    }
    return m_protokol->second;
}

void DocumentSession::refuse(const QString& title, const QString& text)
{
    m_ui.message(title, text);
}

// A text with a scale flag, or fast mode, is entered at once and gives false. True means nothing
// was done and the text still waits in the field.
bool DocumentSession::barkodKeyUp()
{
    if (!scaleFlagOf(fields.barkod, FBayrakKodList).isEmpty() || fields.cbFast) {
        BarkodAra();
        return false;
    }
    return true;
}

// Lets quantities from 0.0001 to 999999 through to the barcode search, both ends included. Outside
// that range the user gets a message and the fields keep what was typed.
void DocumentSession::miktarKeyUp()
{
    const double q = SafeStrToFloat(fields.miktar);
    if (q > 999999)
        refuse(kHata, QStringLiteral("Ürün Miktarı Çok Fazla"));
    else if (q < 0.0001)
        refuse(kHata, QStringLiteral("Ürün Miktarı Çok Az"));
    else
        BarkodAra();
}

// Turns the barcode and quantity fields into a line: the text is split into search text and
// quantity, the unit is looked up, and SatirOlustur prices and adds it. A parsing or price group
// error returns early and keeps both fields for correction; otherwise they are reset at the end,
// also when no product was found.
void DocumentSession::BarkodAra()
{
    const QString t = fields.barkod.trimmed();
    if (t.isEmpty())
        return;
    // A scale barcode also finds units whose code begins with its first 7 characters.
    const QString prefix7 = t.size() > 6 && !scaleFlagOf(t, FBayrakKodList).isEmpty() ? t.left(7) : QString();
    ScaleBarcode scanned;
    std::optional<UnitRow> row;
    try {
        // Fast mode ignores the quantity field and offers 1 as the quantity.
        scanned = ParseScaleBarcode(t, FBayrakKodList, fields.cbFast ? 1 : SafeStrToFloat(fields.miktar));
        // When the quantity comes out at 0.001 or less although something was typed, the field is
        // read again with ReadTypedNumber, under the field's name.
        if (scanned.quantity <= 0.001 && !fields.miktar.trimmed().isEmpty())
            scanned.quantity = ReadTypedNumber(QStringLiteral("Miktar"), fields.miktar);
        row = findByText(scanned.searchText, prefix7);
    } catch (const ConvertError& e) {
        refuse(kHata, e.message());
        return;
    } catch (const PriceGroupError& e) {
        refuse(kHata, e.message());
        return;
    }
    // What is still 0.001 or less here, as with an empty quantity field, counts as one piece.
    if (scanned.quantity <= 0.001)
        scanned.quantity = 1;
    if (!row) {
        // Only users with the FYeniStok right are offered a new card; its data goes to
        // YeniStokTamam, which stores the card and adds the line.
        if (m_dm.activeUser().FYeniStok) {
            m_ui.ask(kHata, QStringLiteral("Ürün Bulunamadı\r\nYeni Stok Eklensin mi?"),
                     [this] { m_ui.openYeniStok([this](const TStokKart& card) { YeniStokTamam(card); }); });
        } else {
            refuse(kHata, QStringLiteral("Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin"));
        }
    } else {
        SatirOlustur(*row, scanned.quantity);
    }
    fields.barkod.clear();
    fields.miktar = QStringLiteral("1");
}

// Builds a normal line from a found unit. The order matters: list prices and the card's own
// discount go in first, priceLine then works on them, and the tax amounts are taken from the price
// it leaves.
void DocumentSession::SatirOlustur(const UnitRow& row, double quantity)
{
    TFaturaSatirObject line;
    line.OkumaSayisi = 1;
    line.StokKodu = row.stokKodu;
    line.Cinsi = row.cinsi;
    line.stokID = row.stokID;
    line.BirimAdi = row.birimAdi;
    line.BirimID = row.birimID;
    line.Carpan = row.carpan;
    line.OTV = row.otv;
    line.Miktari = quantity;
    line.OKDV = int(row.kdv);
    line.Fiyati = line.OrgFiyat = row.listPrice;
    line.KKFiyat = row.cardListPrice;
    // The product's sale discount takes the fourth place, and only when both the user's setting
    // and the document kind allow it.
    if (m_dm.activeUser().FFaturaStokIndirimYuzde && faturaKind(m_kind).unitDiscount)
        line.Isk4 = row.satisIndirim;
    // With the VAT box off the line carries no VAT, while OKDV above keeps the card's rate.
    line.KDV = fields.KDVCheck ? row.kdv : 0;
    priceLine(m_dm, m_kind, protokolID(), row.kdvDahil, row.kdv, line);
    const double net = netOf(line);
    // Tax amounts are for the whole quantity: 2 pieces at a net price of 50 with 20 percent give
    // 20.
    line.KDVT = quantity * net * line.KDV / 100;
    line.OTVT = quantity * net * line.OTV / 100;
    SatirEkle(line);
}

// Checks the quantity limit of TBLURUNKISITLAMA before a line enters. It gives true when the line
// may go in, and shows the refusal itself otherwise. Kinds that are not outgoing sales are not
// limited.
bool DocumentSession::MiktarKisitKontrol(const TFaturaSatirObject& line)
{
    if (!faturaKind(m_kind).outgoingSale)
        return true;
    // Limits are remembered for this call only, so several lines of one product cost one query.
    QHash<int, double> limits;
    auto limitOf = [&](int stokID) {
        if (!limits.contains(stokID)) {
            // FILTREALANI picks the stock column that FILTREDEGERI is compared with, so a limit
            // can hold for a whole group of products. No matching limit gives -1.
            limits.insert(stokID,
                          Query::toDouble(m_dm.GetDBValue(
                              QStringLiteral("SELECT COALESCE(K.MAXIMUMMIKTAR, -1) FROM TBLSTOKLAR S LEFT OUTER JOIN "
                                             "TBLURUNKISITLAMA K ON K.FILTREDEGERI = CASE K.FILTREALANI WHEN 0 THEN "
                                             "S.ETKENMADDE WHEN 1 THEN S.GRUPADI WHEN 2 THEN S.KOD1 WHEN 3 THEN S.KOD2 "
                                             "WHEN 4 THEN S.KOD3 WHEN 5 THEN S.KOD4 WHEN 6 THEN S.KOD5 ELSE S.KOD1 END "
                                             "WHERE S.KARTNO = :S LIMIT 1"),
                              -1, {{QStringLiteral("S"), stokID}})));
        }
        return limits.value(stokID);
    };
    double m = limitOf(line.stokID);
    // A limit below 0.001 means no limit, which covers the -1 as well.
    if (m < 0.001)
        return true;
    // A quantity above its own limit never passes, whatever lines are there.
    bool passes = line.Miktari <= m;
    for (const TFaturaSatirObject& existing : m_lines) {
        if (!passes)
            break;
        // With a limit of 10 on both products, an existing 4 and a new 5 leave 1, which passes,
        // and m goes on as 6. A further existing line of 3 then gives 6 - 3 - 5 = -2, and the new
        // line is refused.
        const double x = m - existing.Miktari - line.Miktari;
        const double l = limitOf(existing.stokID);
        passes = l < 0.001 || (x >= 0 && x <= l);
        m -= existing.Miktari;
    }
    if (!passes)
        refuse(kHata, line.Cinsi + QStringLiteral("\r\nİçin Ürün Miktarı Çok FAZLA\r\nSatış Yapılamaz"));
    return passes;
}

// Takes a line through the quantity limit, the price guard and the stock check, then either merges
// it into an equal line or appends it. Campaigns, totals and the temporary copy follow. A refusal
// for a new line returns before the document is changed. m_lines and m_rows are parallel lists, so
// each change to one needs its match in the other.
void DocumentSession::SatirEkle(const TFaturaSatirObject& incoming)
{
    if (!MiktarKisitKontrol(incoming))
        return;
    const TActiveUser user = m_dm.activeUser();
    TFaturaSatirObject line = incoming;
    // An implausible price falls back to the original price first; if that is above the guard as
    // well, the next step sets all three prices to 0.
    if (line.Fiyati > kPriceGuard)
        line.Fiyati = line.OrgFiyat;
    if (line.Fiyati > kPriceGuard)
        line.Fiyati = line.OrgFiyat = line.KKFiyat = 0;
    // Loaded lines are not checked against the stock, nor are those of users who may sell below
    // zero or of kinds that are not outgoing sales. The stock query is skipped in these cases.
    const bool checkStock = !m_loading && !user.FEksiSatis && faturaKind(m_kind).outgoingSale;
    const double onHand = checkStock ? StockOnHand(m_dm, line.stokID, line.BirimID) : 0;
    const QString negative = line.Cinsi + QStringLiteral("\r\n İçin Eksi Satış Yapılamaz");

    qsizetype index = -1;
    // Without this setting each entry becomes a line of its own; with it the first equal line is
    // used.
    if (user.FSatirBirlestir) {
        for (qsizetype i = 0; i < m_lines.size() && index < 0; ++i) {
            if (sameLine(m_lines[i], line))
                index = i;
        }
    }
    if (index >= 0) {
        TFaturaSatirObject& merged = m_lines[index];
        // The stock has to cover the old and the new quantity together: with 10 on hand and 7 in
        // the line, 4 more are refused.
        if (checkStock && onHand < merged.Miktari + line.Miktari) {
            refuse(kHata, negative);
        } else {
            // A campaign line holds what the campaign gives; a normal line adds up.
            merged.Miktari = merged.Tip == 1 ? line.Miktari : merged.Miktari + line.Miktari;
            merged.OkumaSayisi += line.OkumaSayisi;
            m_rows[index] = rowTexts(merged, netOf(merged));
        }
    } else {
        if (checkStock && onHand < line.Miktari) {
            refuse(kHata, negative);
            return;
        }
        TFaturaSatirObject added;
        added.Tip = line.Tip;
        added.kampanyaStok = line.kampanyaStok;
        added.Cinsi = line.Cinsi;
        added.StokKodu = line.StokKodu;
        added.BirimAdi = line.BirimAdi;
        added.BirimID = line.BirimID;
        added.Miktari = line.Miktari;
        added.Fiyati = line.Fiyati;
        added.Isk1 = line.Isk1;
        added.Isk2 = line.Isk2;
        added.Isk3 = line.Isk3;
        added.Isk4 = line.Isk4;
        added.KDV = line.KDV;
        added.KDVT = line.KDVT;
        added.OTV = line.OTV;
        added.OTVT = line.OTVT;
        added.KKFiyat = line.KKFiyat;
        added.stokID = line.stokID;
        added.OkumaSayisi = line.OkumaSayisi;
        // The price the line enters with becomes its original price, after the guard above and any
        // protocol pricing.
        added.OrgFiyat = added.Fiyati;
        // The factor comes from the unit's own record, since not all callers fill it in; an
        // unknown unit counts as 1.
        added.Carpan = Query::toDouble(
            m_dm.GetDBValue(QStringLiteral("SELECT CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = :B LIMIT 1"), 1,
                            {{QStringLiteral("B"), added.BirimID}}));
        // Taken before the append, so the first line gets 0.
        added.SiraNo = int(m_lines.size());
        m_lines.append(added);
        m_rows.append(rowTexts(added, netOf(added)));
        m_lastUrun = added.Cinsi;
        index = m_lines.size() - 1;
    }
    // Only a normal line starts the campaign check; a campaign line that enters here does not set
    // off another.
    if (incoming.Tip == 0)
        KampanyaKontrol(m_lines[index]);
    ToplamHesapla(true);
    // While a document is being loaded its lines are not written to the temporary store.
    if (!m_loading)
        m_temp.save(m_lines[index]);
}

// Makes the texts shown for a line from the unit price the caller hands over. VAT is added for
// display only, when the user works with prices including VAT: 2 pieces at 50 with 20 percent show
// 60 as the unit price and 120 as the amount. The line itself is not changed.
DocumentSession::RowTexts DocumentSession::rowTexts(const TFaturaSatirObject& line, double unitPrice) const
{
    double unit = unitPrice;
    double amount = unitPrice * line.Miktari;
    if (m_dm.activeUser().FKDVDahilFiyat) {
        unit += unit * line.KDV / 100;
        amount += amount * line.KDV / 100;
    }
    RowTexts t;
    t.right = formatPicture(kAmount, amount) + QLatin1Char(' ') + FDovizName();
    t.stokKodu = line.StokKodu;
    t.stokBilgi = formatPicture(kAmount, line.Miktari) + QLatin1Char(' ') + line.BirimAdi + QStringLiteral(" X ")
        + formatPicture(kAmount, unit) + QLatin1Char(' ') + FDovizName() + QStringLiteral(" ( Ok: ")
        + QString::number(line.OkumaSayisi) + QStringLiteral(" )");
    return t;
}

// Adds one piece of a unit chosen by its key. A key of 0 or less is ignored and leaves the fields
// alone, as does a price group error; otherwise both fields are reset.
void DocumentSession::StokEkleTamam(int birimKartNo)
{
    if (birimKartNo <= 0)
        return;
    std::optional<UnitRow> row;
    try {
        row = lookup().find(m_dm, birimKartNo);
    } catch (const PriceGroupError& e) {
        refuse(kHata, e.message());
        return;
    }
    if (!row)
        refuse(kHata, QStringLiteral("Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin"));
    else
        SatirOlustur(*row, 1);
    fields.barkod.clear();
    fields.miktar = QStringLiteral("1");
}

void DocumentSession::GelismisStokEkleTamam(const TFaturaSatirObject& dialogLine)
{
    TFaturaSatirObject line = dialogLine;
    // Whatever the dialog hands over enters as a normal line, so it takes part in the campaign
    // check.
    line.Tip = 0;
    line.kampanyaStok = 0;
    // The dialog's price holds VAT only when prices are typed with VAT.
    if (m_dm.activeUser().FKDVDahilFiyat)
        line.Fiyati = line.Fiyati / ((line.KDV + 100) / 100);
    // The amounts need the price without VAT: a typed 120 at 20 percent has become 100 above,
    // which gives 20 VAT for one undiscounted piece.
    const double net = netOf(line);
    line.KDVT = line.Miktari * net * line.KDV / 100;
    line.OTVT = line.Miktari * net * line.OTV / 100;
    SatirEkle(line);
}

// Adds a basket entry by entry through SatirEkle, so limits, stock check and merging hold here
// too. Price, quantity and discounts come from the entry, and priceLine is not called, so the
// basket's prices stand.
void DocumentSession::SepettenEkle(const QList<TSiparisObject>& basket)
{
    m_cokIskonto = false;
    std::optional<UnitLookup> units;
    try {
        // One lookup serves the whole basket; a price group error stops here, before any line is
        // added.
        units.emplace(lookup());
    } catch (const PriceGroupError& e) {
        refuse(kHata, e.message());
        return;
    }
    for (const TSiparisObject& entry : basket) {
        const std::optional<UnitRow> row = units->find(m_dm, entry.FBirimKartNo, entry.FStokKartNo);
        // An entry whose unit is no longer found is passed over, and the rest still go in.
        if (!row)
            continue;
        TFaturaSatirObject line;
        line.StokKodu = row->stokKodu;
        line.Cinsi = row->cinsi;
        line.BirimAdi = row->birimAdi;
        line.BirimID = row->birimID;
        line.stokID = row->stokID;
        line.Carpan = row->carpan;
        line.KKFiyat = vatOut(row->cardListPrice, row->kdvDahil, row->kdv) / FKur;
        line.OTV = row->otv;
        line.Miktari = entry.FMiktar;
        line.KDV = fields.KDVCheck ? entry.KDV : 0;
        // Basket prices are divided by the document's rate: 100 with an FKur of 4 becomes 25.
        line.Fiyati = line.OrgFiyat = entry.Fiyati / FKur;
        line.Isk1 = entry.Isk1;
        line.Isk2 = entry.Isk2;
        line.Isk3 = entry.Isk3;
        line.Isk4 = entry.Isk4;
        line.KDVT = netOf(line) * entry.FMiktar * entry.KDV / 100;
        line.OkumaSayisi = 1;
        SatirEkle(line);
    }
    // Covers the case that no entry was added, where SatirEkle has not recalculated the totals.
    ToplamHesapla(true);
}

void DocumentSession::KameraBarkodEkle(const QStringList& codes)
{
    for (const QString& code : codes) {
        // Each code takes the same road as a scanned one. BarkodAra sets the quantity back to 1
        // when it completes, so a typed quantity goes to the first such code and the following
        // ones count as one piece.
        fields.barkod = code;
        BarkodAra();
    }
}

// Stores a card made on the device with its single unit, then adds it to the document through the
// usual lookup. A database error while storing undoes both records. A PriceGroupError comes only
// from the lookup after the commit, so the card stays stored although no line was added.
void DocumentSession::YeniStokTamam(const TStokKart& card)
{
    try {
        const QString today = vl::Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
        int unitKey = 0;
        {
            DbTransaction transaction(m_dm);
            // Cards made here get keys counting down below zero, clear of the positive ones: the
            // first is -1, and with -3 as the lowest the next is -4.
            const int stockKey = m_dm.GetDBValue(QStringLiteral("SELECT COALESCE((SELECT MIN(KARTNO) FROM TBLSTOKLAR "
                                                                "WHERE KARTNO < 1), 0)"),
                                                 0)
                                     .toInt()
                - 1;
            // The unit's key is needed before the unit exists, because the stock record names it
            // in ANABIRIM.
            unitKey = m_dm.GetDBValue(QStringLiteral("SELECT COALESCE((SELECT MIN(KARTNO) FROM TBLBIRIMLEREX "
                                                     "WHERE KARTNO < 1), 0)"),
                                      0)
                          .toInt()
                - 1;
            LocalInsert stock(QStringLiteral("TBLSTOKLAR"));
            stock.add("CINSI", card.FCinsi)
                .add("STOKKODU", card.FStokKodu)
                .add("KOD1", card.FKod1)
                .add("KOD2", card.FKod2)
                .add("KOD3", card.FKod3)
                .add("KOD4", card.FKod4)
                .add("KOD5", card.FKod5)
                .add("KDV", card.FKDV)
                .add("KDVDAHIL", card.FKDVDahil ? 1 : 0)
                .add("ANABIRIM", unitKey)
                .add("OTVYUZDE", 0)
                .add("KARTNO", stockKey)
                .add("ALTSEVIYE", 0)
                .add("USTSEVIYE", 0)
                .add("GIREN", 0)
                .add("CIKAN", 0)
                .add("KAYITTARIHI", today)
                .add("DELETED", 0)
                .add("RESIM", QVariant())
                .add("STOKTIPI", 0)
                .add("SATF1DTARIH", today)
                .add("SATF2DTARIH", today)
                .add("SATF3DTARIH", today)
                .add("SATF4DTARIH", today)
                .add("ETKENMADDE", card.FGrup)
                .add("TEDARIKCI", 0)
                .add("MALIYET", 0)
                .add("GRUPADI", card.FAltGrup);
            m_dm.ExecQ(stock.sql(), false, nullptr, stock.params());
            // The price is rounded to four decimals by way of text with a decimal point, and the
            // same figure fills all four sale prices.
            const double price = FormatFloatDot(QStringLiteral("0.0000"), card.FSatisFiyati).toDouble();
            LocalInsert unit(QStringLiteral("TBLBIRIMLEREX"));
            unit.add("KARTNO", unitKey)
                .add("STOKID", stockKey)
                .add("KAYITTARIHI", today)
                .add("BARKOD", card.FBarkod)
                .add("BIRIMADI", card.FBirimAdi)
                .add("CARPAN", 1)
                .add("EN", 0)
                .add("BOY", 0)
                .add("YUKSEKLIK", 0)
                .add("SATISFIYATI1", price)
                .add("SATISFIYATI2", price)
                .add("SATISFIYATI3", price)
                .add("SATISFIYATI4", price)
                .add("SATISFIYATIPB1", 0)
                .add("SATISFIYATIPB2", 0)
                .add("SATISFIYATIPB3", 0)
                .add("SATISFIYATIPB4", 0)
                .add("ALISFIYATI1", 0)
                .add("ALISFIYATI2", 0)
                .add("ALISFIYATI3", 0)
                .add("ALISFIYATI4", 0)
                .add("ALISFIYATIPB1", 0)
                .add("ALISFIYATIPB2", 0)
                .add("ALISFIYATIPB3", 0)
                .add("ALISFIYATIPB4", 0)
                .add("SATISINDIRIM", 0);
            m_dm.ExecQ(unit.sql(), false, nullptr, unit.params());
            transaction.commit();
        }
        // Looked up after the commit, so the new unit is read and priced like any other.
        if (const std::optional<UnitRow> row = lookup().find(m_dm, unitKey))
            SatirOlustur(*row, SafeStrToFloat(fields.miktar));
        m_ui.message(QStringLiteral("Bilgi"), card.FCinsi + QStringLiteral("\rEklendi"));
    } catch (const DbError&) {
        // The data module has shown the message; nothing was stored.
    } catch (const PriceGroupError& e) {
        refuse(kHata, e.message());
    }
}

// Replaces a line and its text together. The index must be valid; totals and the temporary copy
// are left to the caller.
void DocumentSession::setLine(int index, const TFaturaSatirObject& line)
{
    m_lines[index] = line;
    m_rows[index] = rowTexts(line, line.Fiyati);
}

void DocumentSession::removeLine(int index)
{
    // Done first, while the line can still be read from the list.
    m_temp.remove(m_lines[index]);
    m_lines.removeAt(index);
    m_rows.removeAt(index);
}

// Writes one line to the temporary store, for callers that changed it outside SatirEkle; nothing
// happens during loading.
void DocumentSession::TempSatirSakla(int index)
{
    if (!m_loading)
        m_temp.save(m_lines[index]);
}

} // namespace vl::client
