/*
 * Gathers one document from the database in two parallel forms: doubles for the device's own
 * printouts and a block of Singles for the print server. The build method picks the customer, line
 * and header readers by document kind, and the three line readers all yield the same Line type.
 * Lines are read before the header because the header readers sum over them. The header readers
 * also set Tip, from which build derives inBalance, and build finally groups the lines' VAT by
 * rate.
 */
#include "client/printing/FaturaPrintData.h"

#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceColumns.h"
#include "client/core/texts/DateTexts.h"
#include "core/Clock.h"
#include "core/DocumentFigures.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

#include <cmath>
#include <map>

namespace vl::client {

namespace {

using records::StrToShortWideArray;

// Rounds halves away from zero, at the scaled binary value: 2.34567 at 4 decimals gives 2.3457,
// but 1.005 at 2 decimals gives 1.0, since 1.005 * 100 lies just under 100.5.
double roundTo(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(x * scale) / scale;
}

// Negative amounts and rounding residue below a millionth both become 0.
double positiveOrZeroAmount(double x)
{
    return x < 0.000001 ? 0 : x;
}

float positiveOrZero(double x)
{
    return float(positiveOrZeroAmount(x));
}

// The document's figures, which every printout shows: the device's own
// from the amounts, the print server's from the header's Singles.
void setFigures(FaturaPrintData::Gathered& out, const DocumentFigures& shown)
{
    // The doubles keep the figures as they are, sign included; only the block's copies below are
    // cut at 0. A net of -5 stays -5 here and becomes 0 in Tutari.
    out.amounts.figures = shown;
    records::TSFatura& f = out.block.fatura;
    f.OTVT = positiveOrZero(shown.otv);
    f.KDVT = positiveOrZero(shown.kdv);
    f.Tutari = positiveOrZero(shown.net);
}

// A value that does not parse as a date, such as a null column, yields 0 instead of an error.
double dayNumber(const QVariant& value)
{
    const QDateTime dt = parseDbDateTime(value);
    return dt.isValid() ? records::toDayNumber(dt) : 0;
}

// The net price: a price that includes VAT (KDVDAHIL not 0) without it.
double netPrice(double price, bool kdvDahil, double kdv)
{
    // The rate is in percent: 118 with VAT of 18 included gives 118 / 1.18 = 100, while 100
    // without VAT is returned unchanged.
    return kdvDahil ? price / ((100 + kdv) / 100) : price;
}

// A printed line's detail with the texts every kind of line shows: the
// stock's name and code, the unit and its barcode; the rest 0.
records::TSFaturaDetay detayWithTexts(const Query& q)
{
    auto d = records::zeroed<records::TSFaturaDetay>();
    StrToShortWideArray(q.asString(QStringLiteral("CINSI")), d.Cinsi);
    StrToShortWideArray(q.asString(QStringLiteral("BIRIMADI")), d.BirimAdi);
    StrToShortWideArray(q.asString(QStringLiteral("STOKKODU")), d.StokKodu);
    StrToShortWideArray(q.asString(QStringLiteral("BARKOD")), d.Barkod);
    return d;
}

// A line's quantity and money as the block's Singles.
void writeLineAmounts(records::TSFaturaDetay& d, const FaturaAmounts::Line& a)
{
    d.MIKTARI = float(a.miktari);
    d.FIYATI = float(a.fiyati);
    d.KDVTUTARI = float(a.kdvTutari);
    d.OTVTUTARI = float(a.otvTutari);
    d.ISKONTOTOPLAMI = float(a.iskontoToplami);
}

// The line discounts and the reading count a stored document line keeps.
void readLineDiscounts(const Query& q, records::TSFaturaDetay& d)
{
    d.ISKONTO1 = float(q.asDouble(QStringLiteral("ISKONTO1")));
    d.ISKONTO2 = float(q.asDouble(QStringLiteral("ISKONTO2")));
    d.ISKONTO3 = float(q.asDouble(QStringLiteral("ISKONTO3")));
    d.ISKONTO4 = float(q.asDouble(QStringLiteral("ISKONTO4")));
    d.OKUMASAYISI = q.asInteger(QStringLiteral("OKUMASAYISI"));
}

} // namespace

FaturaPrintData::FaturaPrintData(TvlDM& dm, TActiveUser user)
    : m_dm(dm)
    , m_user(std::move(user))
{
}

// The name goes into the SQL text through arg, because a column name cannot be a bound parameter.
// It is always a sales price column, chosen by the user's price group.
QString FaturaPrintData::priceColumn() const
{
    return priceColumns(PriceSide::Satis, m_user.FFiyatGrubu).fiyati;
}

// The order of steps matters: lines, then header, then the Tip correction for orders, then
// inBalance, and last the VAT bases. For ftAracDeposu kartNo is not used, as that printout has no
// stored document behind it.
FaturaPrintData::Gathered FaturaPrintData::build(TFaturaType kind, int kartNo)
{
    Gathered gathered;
    records::FaturaPrintStream& out = gathered.block;
    QList<Line> lines;
    if (kind == TFaturaType::ftAracDeposu) {
        // No customer is read for this kind, so fixed texts fill the customer's fields and the
        // balances in amounts stay 0.
        StrToShortWideArray(QStringLiteral("MUHTELIF"), out.cari.FirmaKodu);
        StrToShortWideArray(QStringLiteral("MUHTELIF MUSTERILER"), out.cari.FirmaAdi);
        StrToShortWideArray(QStringLiteral("MUHTELIF MUSTERILER"), out.cari.FirmaUnvani);
        lines = depotLines();
        depotHeader(gathered, lines);
    } else if (kind == TFaturaType::ftDepoHareket) {
        const std::unique_ptr<Query> q = m_dm.CreateQ();
        m_dm.openQ(QStringLiteral("SELECT G.KOD AS GIRKOD, C.KOD AS CIKKOD FROM TBLDEPOHAREKETBASLIK H "
                                  "LEFT OUTER JOIN TBLDEPOLAR G ON G.KARTNO = H.GIRDEPOID "
                                  "LEFT OUTER JOIN TBLDEPOLAR C ON C.KARTNO = H.DEPOID WHERE H.KARTNO = :K"),
                   q.get(), {{QStringLiteral("K"), kartNo}});
        // A transfer has no customer either: the customer's name and title fields carry the codes
        // of the depots joined on GIRDEPOID and DEPOID.
        StrToShortWideArray(QStringLiteral("DEPO HAREKE"), out.cari.FirmaKodu);
        StrToShortWideArray(q->asString(QStringLiteral("GIRKOD")), out.cari.FirmaAdi);
        StrToShortWideArray(q->asString(QStringLiteral("CIKKOD")), out.cari.FirmaUnvani);
        lines = transferLines(kartNo);
        readTradeHeader(gathered, QStringLiteral("DEPOHAREKET"), kartNo, true, lines);
    } else {
        const QString stem = TvlDM::FaturaTableHeader(kind);
        const std::unique_ptr<Query> q = m_dm.CreateQ();
        m_dm.openQ(QStringLiteral("SELECT * FROM TBL%1BASLIK WHERE KARTNO = :K").arg(stem), q.get(),
                   {{QStringLiteral("K"), kartNo}});
        if (!q->eof()) {
            // The column is tested for first because the table varies with the kind. A result of 0
            // means no branch, and readCustomer then keeps the customer's own address.
            const int subeID = q->hasField(QStringLiteral("SUBEID")) ? q->asInteger(QStringLiteral("SUBEID")) : 0;
            readCustomer(gathered, q->asInteger(QStringLiteral("CARIID")), kind, subeID);
        }
        lines = tradeLines(stem, kartNo);
        readTradeHeader(gathered, stem, kartNo, false, lines);
    }
    // The header reader sets Tip to 1 for every document it finds, so orders are put back to 0
    // afterwards. This has to stay ahead of the inBalance line, or an order's total would be taken
    // as already part of the balance.
    if (kind == TFaturaType::ftAlinanSiparis || kind == TFaturaType::ftVerilenSiparis)
        out.fatura.Tip = 0;
    gathered.amounts.inBalance = out.fatura.Tip == 1;
    // Keyed by the rate as a whole percent, with the taxable base first and the VAT second. The
    // map iterates in rising order of rate, which fixes the order of the entries in the block.
    std::map<int, std::pair<double, double>> bases;
    for (const Line& line : lines) {
        out.satirlar.push_back(line.detay);
        gathered.amounts.lines.push_back(line.amounts);
        // Lines without VAT still go into the block but add to no base. Two lines at 18 with bases
        // 100 and 50 and VAT 18 and 9 make one entry of 150 and 27.
        if (line.detay.KDV > 0) {
            auto& base = bases[int(line.detay.KDV)];
            base.first += line.matrah;
            base.second += line.kdvTutari;
        }
    }
    for (const auto& [rate, sums] : bases) {
        // Drops rates whose base sums to nothing or less, such as when lines cancel out, and stops
        // adding at the block's capacity. With too many rates the lowest ones are kept.
        if (sums.first <= 0 || out.kdvMatrahlari.size() == records::FaturaPrintStream::kKdvEntries)
            continue;
        auto entry = records::zeroed<records::TSKDVMatrahlari>();
        entry.Matrah = float(sums.first);
        entry.KDV = float(rate);
        entry.KDVTutari = float(sums.second);
        out.kdvMatrahlari.push_back(entry);
    }
    return gathered;
}

// One query object serves all the selects here, so whatever a later step needs is copied out
// before the next openQ: the address into adres and the collection's number into tahsilat. An
// unknown customer leaves the block and the amounts untouched.
void FaturaPrintData::readCustomer(Gathered& out, int cariID, TFaturaType kind, int subeID)
{
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    const QVariantMap key{{QStringLiteral("C"), cariID}};
    m_dm.openQ(QStringLiteral("SELECT * FROM TBLCARI WHERE KARTNO = :C"), q.get(), key);
    if (q->eof())
        return;
    auto& c = out.block.cari;
    FaturaAmounts& a = out.amounts;
    StrToShortWideArray(q->asString(QStringLiteral("FIRMAKODU")), c.FirmaKodu);
    StrToShortWideArray(q->asString(QStringLiteral("FIRMAADI")), c.FirmaAdi);
    StrToShortWideArray(q->asString(QStringLiteral("FIRMAUNVANI")), c.FirmaUnvani);
    StrToShortWideArray(q->asString(QStringLiteral("VERGIDAIRESI")), c.VergiDairesi);
    StrToShortWideArray(q->asString(QStringLiteral("VERGINO")), c.VergiNosu);
    StrToShortWideArray(q->asString(QStringLiteral("URL")), c.WEB);
    StrToShortWideArray(q->asString(QStringLiteral("EMAIL")), c.EMail);
    // Slot i takes column KOD(i + 1), so KOD1 goes to OK1 and KOD5 to OK5; the loop bound has to
    // match the length of this list.
    records::TString64* const codes[] = {&c.OK1, &c.OK2, &c.OK3, &c.OK4, &c.OK5};
    for (int i = 0; i < 5; ++i)
        StrToShortWideArray(q->asString(QStringLiteral("KOD%1").arg(i + 1)), *codes[i]);
    // Held back until the end of the method, since a branch address may still replace it.
    QString adres = q->asString(QStringLiteral("ADRES"));
    // Rounded once as a double, and the Single is taken from that result, so both forms start from
    // the same kuruş figure.
    a.bakiye = roundTo(q->asDouble(QStringLiteral("BAKIYE")), 2);
    c.Bakiye = float(a.bakiye);

    // The latest collection is the one with the newest date; among several on that date the one
    // recorded last wins. A customer without collections keeps zeros in all these fields.
    m_dm.openQ(QStringLiteral("SELECT KARTNO, TUTARI FROM TBLCARIGIRIS WHERE CARIID = :C "
                              "ORDER BY TARIH DESC, KAYITTARIHI DESC LIMIT 1"),
               q.get(), key);
    if (!q->eof()) {
        a.sonTahsilat = q->asDouble(QStringLiteral("TUTARI"));
        c.sonTahsilat = float(a.sonTahsilat);
        const int tahsilat = q->asInteger(QStringLiteral("KARTNO"));
        m_dm.openQ(QStringLiteral("SELECT ISLEM, SUM(TUTAR) AS TUTAR FROM TBLCARIGIRISDETAY WHERE BASLIKID = :B "
                                  "GROUP BY ISLEM"),
                   q.get(), {{QStringLiteral("B"), tahsilat}});
        // ISLEM is the index into both lists, so they must keep the same order: 0 cash, 1 cheque,
        // 2 note, 3 card.
        float* const parts[] = {&c.NakitTahsilat, &c.CekTahsilat, &c.SenetTahsilat, &c.VISATahsilat};
        double* const amounts[] = {&a.nakitTahsilat, &a.cekTahsilat, &a.senetTahsilat, &a.visaTahsilat};
        for (q->first(); !q->eof(); q->next()) {
            const int islem = q->asInteger(QStringLiteral("ISLEM"));
            // Guards the array access. A kind outside 0 to 3 gets no field of its own, though
            // sonTahsilat, read from the collection's own row, is not reduced by it.
            if (islem >= 0 && islem < 4) {
                *amounts[islem] = q->asDouble(QStringLiteral("TUTAR"));
                *parts[islem] = float(*amounts[islem]);
            }
        }
    }
    if (kind == TFaturaType::ftSatis && subeID != 0) {
        m_dm.openQ(QStringLiteral("SELECT ADRESI FROM TBLCARISUBELER WHERE CARIID = :C AND EXTERNALID = :S"), q.get(),
                   {{QStringLiteral("C"), cariID}, {QStringLiteral("S"), subeID}});
        const QString sube = q->asString(QStringLiteral("ADRESI"));
        // Only a branch address with visible text replaces the customer's; a blank one, or spaces
        // alone, keeps adres as it was.
        if (!sube.trimmed().isEmpty())
            adres = sube;
    }
    records::StrToWideArray(adres, c.Adres);
}

// The outer joins keep a line even when its stock or unit card is gone, so no amount drops off the
// document. The unit is matched on both its number and the stock, and H.ID keeps the lines in
// stored order.
QList<FaturaPrintData::Line> FaturaPrintData::tradeLines(const QString& stem, int kartNo)
{
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("SELECT H.*, S.CINSI, S.STOKKODU, B.BIRIMADI, B.BARKOD FROM TBL%1HAREKET H "
                              "LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID AND B.STOKID = H.STOKID "
                              "WHERE H.FATURAID = :K ORDER BY H.ID")
                   .arg(stem),
               q.get(), {{QStringLiteral("K"), kartNo}});
    QList<Line> lines;
    for (q->first(); !q->eof(); q->next()) {
        Line line;
        auto& d = line.detay;
        // Has to come first: it replaces the whole detail, and would wipe the discounts and rates
        // set below.
        d = detayWithTexts(*q);
        readLineDiscounts(*q, d);
        d.OTVYUZDE = float(q->asDouble(QStringLiteral("OTVYUZDE")));
        d.KDV = float(q->asDouble(QStringLiteral("KDV")));
        const double kdvTutari = q->asDouble(QStringLiteral("KDVTUTARI"));
        FaturaAmounts::Line a;
        a.kdvTutari = roundTo(kdvTutari, 4);
        a.fiyati = roundTo(q->asDouble(QStringLiteral("FIYATI")), 4);
        a.miktari = roundTo(q->asDouble(QStringLiteral("MIKTARI")), 4);
        a.otvTutari = q->asDouble(QStringLiteral("OTVTUTARI"));
        a.iskontoToplami = q->asDouble(QStringLiteral("ISKONTOTOPLAMI"));
        line.amounts = a;
        writeLineAmounts(d, a);
        // The unrounded VAT goes into the rate totals; only the printed line amount is rounded to
        // 4 decimals.
        line.kdvTutari = kdvTutari;
        // The base is worked back from the stored VAT: 18 of VAT at 18 percent gives 100 * 18 / 18
        // = 100. Testing the rate first avoids a division by zero.
        line.matrah = d.KDV > 0 ? 100 * kdvTutari / d.KDV : 0;
        lines.append(line);
    }
    return lines;
}

// Prices come from the unit's column for the user's price group and VAT rates from the stock card,
// not from the transfer's own rows. A reprint after a price change therefore shows the new prices.
QList<FaturaPrintData::Line> FaturaPrintData::transferLines(int kartNo)
{
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("SELECT H.*, S.CINSI, S.STOKKODU, S.KDV AS STOKKDV, S.KDVDAHIL, B.BIRIMADI, B.BARKOD, "
                              "B.%1 AS GRUPFIYATI FROM TBLDEPOHAREKETHAREKET H "
                              "LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID AND B.STOKID = H.STOKID "
                              "WHERE H.FATURAID = :K ORDER BY H.ID")
                   .arg(priceColumn()),
               q.get(), {{QStringLiteral("K"), kartNo}});
    QList<Line> lines;
    for (q->first(); !q->eof(); q->next()) {
        Line line;
        auto& d = line.detay;
        d = detayWithTexts(*q);
        readLineDiscounts(*q, d);
        const double kdv = q->asDouble(QStringLiteral("STOKKDV"));
        const double miktar = q->asDouble(QStringLiteral("MIKTARI"));
        const double price = q->asDouble(QStringLiteral("GRUPFIYATI"));
        const bool kdvDahil = q->asInteger(QStringLiteral("KDVDAHIL")) != 0;
        const double net = netPrice(price, kdvDahil, kdv);
        // The line's total with VAT, whichever way the price is kept: 2 pieces at 118 with VAT
        // included give 236, and 2 at 100 without it give 2 * 100 * 118 / 100 = 236.
        // readTradeHeader adds these up, while the line itself prints the net price.
        line.headerTutar = roundTo(miktar * (kdvDahil ? price : price * (100 + kdv) / 100), 4);
        line.headerKdv = roundTo(miktar * price * kdv / 100, 4);
        d.KDV = float(kdv);
        FaturaAmounts::Line a;
        a.fiyati = roundTo(net, 4);
        a.miktari = roundTo(miktar, 4);
        a.kdvTutari = roundTo(net * miktar * kdv / 100, 4);
        a.iskontoToplami = q->asDouble(QStringLiteral("ISKONTOTOPLAMI"));
        line.amounts = a;
        writeLineAmounts(d, a);
        line.matrah = roundTo(miktar * net, 4);
        line.kdvTutari = roundTo(net * miktar * kdv / 100, 4);
        lines.append(line);
    }
    return lines;
}

// Computes the stock in the user's depot from its movements, one line per stock, as the sum of
// what came in less what went out. Stocks whose sum is zero or negative are listed too. The inner
// join drops movements whose stock card is missing, whereas a missing unit only leaves its texts
// and price empty.
QList<FaturaPrintData::Line> FaturaPrintData::depotLines()
{
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("SELECT H.STOKID, SUM(H.GIREN - H.CIKAN) AS MIKTAR, S.CINSI, S.STOKKODU, S.KDV, "
                              "S.KDVDAHIL, B.BIRIMADI, B.BARKOD, B.CARPAN, B.%1 AS GRUPFIYATI FROM STOKHAREKET H "
                              "JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.ANABIRIM AND B.STOKID = S.KARTNO "
                              "WHERE H.DEPOID = :D AND H.STOKID > 0 GROUP BY H.STOKID ORDER BY S.STOKKODU, H.STOKID")
                   .arg(priceColumn()),
               q.get(), {{QStringLiteral("D"), m_user.FDepo}});
    QList<Line> lines;
    for (q->first(); !q->eof(); q->next()) {
        Line line;
        auto& d = line.detay;
        d = detayWithTexts(*q);
        const double carpan = q->asDouble(QStringLiteral("CARPAN"));
        // Movements are converted to the stock's main unit: a sum of 24 with a CARPAN of 12 prints
        // as 2. A missing or zero factor counts as 1, which also avoids a division by zero.
        const double miktar = q->asDouble(QStringLiteral("MIKTAR")) / (carpan > 0 ? carpan : 1);
        const double kdv = q->asDouble(QStringLiteral("KDV"));
        const double net =
            netPrice(q->asDouble(QStringLiteral("GRUPFIYATI")), q->asInteger(QStringLiteral("KDVDAHIL")) != 0, kdv);
        d.KDV = float(kdv);
        // These amounts are not rounded, unlike those of the other two line readers; ÖTV and the
        // discount total keep their default of 0.
        FaturaAmounts::Line a;
        a.miktari = miktar;
        a.fiyati = net;
        a.kdvTutari = miktar * net * kdv / 100;
        line.amounts = a;
        writeLineAmounts(d, a);
        line.matrah = miktar * net;
        line.kdvTutari = miktar * net * kdv / 100;
        lines.append(line);
    }
    return lines;
}

// Reads the header of a stored document, and of a depot transfer when transfer is set. The given
// lines must be those of the same kartNo, since the line count, reading count and quantity are
// taken from them.
void FaturaPrintData::readTradeHeader(Gathered& out, const QString& stem, int kartNo, bool transfer,
                                      const QList<Line>& lines)
{
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("SELECT H.*, D.ACIKLAMA AS DEPOACIKLAMA, P.AD, P.SOYAD FROM TBL%1BASLIK H "
                              "LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = H.DEPOID "
                              "LEFT OUTER JOIN TBLPERSONEL P ON P.KARTNO = H.PERSONELID WHERE H.KARTNO = :K")
                   .arg(stem),
               q.get(), {{QStringLiteral("K"), kartNo}});
    // Without a header row Tip is not set here, and the figures and discounts in the amounts
    // remain 0.
    if (q->eof())
        return;
    auto& f = out.block.fatura;
    f.Tip = 1;
    StrToShortWideArray(q->asString(QStringLiteral("AD")) + QLatin1Char(' ') + q->asString(QStringLiteral("SOYAD")),
                        f.Plasiyer);
    StrToShortWideArray(q->asString(QStringLiteral("DEPOACIKLAMA")), f.Depo);
    StrToShortWideArray(q->asString(QStringLiteral("OZELKOD1")), f.Kod1);
    StrToShortWideArray(q->asString(QStringLiteral("OZELKOD2")), f.Kod2);
    StrToShortWideArray(q->asString(QStringLiteral("BELGENO")), f.BelgeNo);
    f.Tarih = dayNumber(q->value(QStringLiteral("TARIH")));
    // Date and time come from different columns: the document's date above, the moment it was
    // recorded here.
    f.Saat = dayNumber(q->value(QStringLiteral("KAYITTARIHI")));
    double tutari = q->asDouble(QStringLiteral("TUTARI"));
    double kdvTutari = q->asDouble(QStringLiteral("KDV"));
    // A transfer carries no ÖTV, so the column is not asked for.
    const double otv = transfer ? 0 : q->asDouble(QStringLiteral("OTVTUTARI"));
    double toplamMiktar = 0;
    int okuma = 0;
    for (const Line& line : lines) {
        toplamMiktar += line.amounts.miktari;
        okuma += line.detay.OKUMASAYISI;
    }
    // The total and VAT read from the transfer's own header are discarded and replaced by sums
    // over its lines, which carry the current prices.
    if (transfer) {
        tutari = 0;
        kdvTutari = 0;
        for (const Line& line : lines) {
            tutari += line.headerTutar;
            kdvTutari += line.headerKdv;
        }
    }
    f.KalemSayisi = int(lines.size());
    f.OkumaSayisi = okuma;
    // Rounding the sum removes binary residue: 0.1 + 0.2 adds up to 0.30000000000000004 and is
    // kept as 0.3.
    out.amounts.miktarToplami = roundTo(toplamMiktar, 4);
    f.MiktarToplami = float(out.amounts.miktarToplami);
    // The two discount percentages go only into the block; the amounts structure holds just the
    // discounts in money.
    f.Isk1Y = positiveOrZero(roundTo(q->asDouble(QStringLiteral("ALTISKONTO1Y")), 4));
    f.Isk2Y = positiveOrZero(roundTo(q->asDouble(QStringLiteral("ALTISKONTO2Y")), 4));
    FaturaAmounts& a = out.amounts;
    // Cleaned of negatives and residue while still doubles, so the Singles copied below agree with
    // them.
    a.isk1T = positiveOrZeroAmount(roundTo(q->asDouble(QStringLiteral("ALTISKONTO1")), 4));
    a.isk2T = positiveOrZeroAmount(roundTo(q->asDouble(QStringLiteral("ALTISKONTO2")), 4));
    a.satirIskontosu = positiveOrZeroAmount(roundTo(q->asDouble(QStringLiteral("SATIRISKONTOSU")), 4));
    f.Isk1T = float(a.isk1T);
    f.Isk2T = float(a.isk2T);
    f.SatirIskontosu = float(a.satirIskontosu);
    // The document's own total and VAT, as the screen showed them; the net
    // is what remains, so the printed figures add up to the stored total.
    setFigures(out, DocumentFigures::fromTotal(tutari, kdvTutari, otv));
}

// No stored document stands behind the depot list, so the salesman and the depot are those of the
// active user.
void FaturaPrintData::depotHeader(Gathered& out, const QList<Line>& lines)
{
    auto& f = out.block.fatura;
    f.Tip = 1;
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("SELECT AD || SOYAD AS AD FROM TBLPERSONEL WHERE KARTNO = :P"), q.get(),
               {{QStringLiteral("P"), m_user.FPersonel}});
    StrToShortWideArray(q->asString(QStringLiteral("AD")), f.Plasiyer);
    m_dm.openQ(QStringLiteral("SELECT ACIKLAMA FROM TBLDEPOLAR WHERE KARTNO = :D"), q.get(),
               {{QStringLiteral("D"), m_user.FDepo}});
    StrToShortWideArray(q->asString(QStringLiteral("ACIKLAMA")), f.Depo);
    // The clock is read once for both fields, so date and time cannot fall on different sides of
    // midnight.
    const double now = records::toDayNumber(vl::Clock::now());
    f.Tarih = now;
    f.Saat = now;
    double tutari = 0;
    double kdvTutari = 0;
    for (const Line& line : lines) {
        tutari += line.matrah;
        kdvTutari += line.kdvTutari;
    }
    setFigures(out, DocumentFigures::fromTotal(tutari, kdvTutari, 0));
}

} // namespace vl::client
