/*
 * Turns one trade document into INSERT texts: the document row, its customer movement and a stock
 * movement for a given line. Nothing is executed or remembered here; each function reads a
 * Document, whose kind supplies the flags, the side that carries the total and the direction of
 * the goods. The caller passes the same Document to all three, because alisSatisKey is what ties
 * the movements to their document row. Document only refers to its header, so that record must
 * outlive it. Line discounts are worked out by FourM1aLineAmounts first and only then formatted as
 * SQL.
 */
#include "FourM1aFaturaSql.h"

#include "FourM1aCariHareket.h"
#include "FourM1aLineAmounts.h"
#include "FourM1aStokHareket.h"
#include "FourM1aValues.h"
#include "adapters/base/SqlInsert.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

using V = FourM1aValues;
using records::WideArrayToStr;

// The document's own date as a SQL expression. It also serves as the due date in both the document
// row and the customer movement, so a change here moves both.
QString tarih(const records::TFaturaBaslikRecord& h)
{
    return V::date(records::fromDayNumber(h.TARIH));
}

// The result is already a finished SQL expression: put it into a row as it is and do not pass it
// through V::text again.
QString headerText(const records::TString255& field)
{
    return V::text(WideArrayToStr(field));
}

} // namespace

// Reads KAYITTARIHI, not TARIH: the time comes from when the document was recorded, while the date
// columns follow the document date, so the two may belong to different days.
QString FourM1aFaturaSql::saat(const records::TFaturaBaslikRecord& header)
{
    return V::text(V::timeText(records::fromDayNumber(header.KAYITTARIHI)));
}

QString FourM1aFaturaSql::ozelKod5(const Document& d)
{
    // A kind with its own code wins over whatever the header holds: a purchase return gets ALIS
    // IADE, a plain sale keeps the header's text.
    return d.kind.ozelKod5 ? V::text(*d.kind.ozelKod5) : headerText(d.header.OZELKOD5);
}

QString FourM1aFaturaSql::alisSatis(const Document& d)
{
    const records::TFaturaBaslikRecord& h = d.header;
    const FourM1aFaturaKind& k = d.kind;
    // Formatted once because TUTAR, GENELTUTAR and KPBGENELTUTAR must carry the identical total.
    const QString tutari = V::amount(h.TUTARI);
    SqlInsert row(QStringLiteral("ALISSATIS"));
    // IDISLEM is the same for every kind in this row; the kind's own idIslem goes into the
    // customer movement instead. INSDATE is taken from the database clock when the statement runs,
    // whereas SAATI comes from the header.
    row.add("IDALISSATIS", d.alisSatisKey)
        .add("IDFIRMA", h.CARIID)
        .add("TARIH", tarih(h))
        .add("OZELKOD1", headerText(h.OZELKOD1))
        .add("OZELKOD2", headerText(h.OZELKOD2))
        .add("ACIKLAMA", headerText(h.ACIKLAMA))
        .add("BELGENO", headerText(h.BELGENO))
        .add("ALISSATISDURUMU", k.alisSatisDurumu)
        .add("INSDATE", QStringLiteral("cast('Now' as timestamp)"))
        .add("INSUSER", QStringLiteral("'ADMIN'"))
        .add("EDITDATE", kFourM1aNull)
        .add("EDITUSER", kFourM1aNull)
        .add("GUNSATISSIRA", QStringLiteral("'0001.Satis'"))
        .add("SATISIADE", k.satisIade)
        .add("HIZLISATIS", k.hizliSatis)
        .add("IDISLEM", 3)
        .add("SAATI", saat(h))
        .add("IADEALISSATIS", k.iadeAlisSatis)
        .add("IDPLASIYER", h.PERSONELID)
        .add("IDFATURAKES", 0)
        .add("IRSALIYE", 0)
        .add("IDDEPO", h.DEPOID)
        .add("VADETARIHI", tarih(h))
        .add("BELGEKUR", 1)
        .add("OZELKOD3", headerText(h.OZELKOD3))
        .add("OZELKOD4", headerText(h.OZELKOD4))
        .add("BELGEISKORANI", V::amount(h.ALTISKONTO1Y))
        .add("BELGEISKONTOTUTAR", V::amount(h.ALTISKONTO1Y))
        .add("OZELKOD5", ozelKod5(d))
        .add("IDYURUYEN", 0)
        .add("YURUYENMALIYET", 1)
        .add("VADEGUN", 0)
        .add("IDMASAGROUP", -1)
        .add("CARIYEYAZ", 1)
        .add("FISKESILDI", 0)
        .add("IRSALIYENO", kFourM1aNull)
        .add("IRSALIYETARIHI", kFourM1aNull)
        .add("EKSIKSIZTESLIMADIM", 0)
        .add("ETFATURABARKOD", kFourM1aNull)
        .add("SUBEIDDEPO", kFourM1aNull)
        .add("MERKEZEGONDERILDI", kFourM1aNull)
        .add("MERKEZEGONDERILDITARIHSAAT", kFourM1aNull)
        .add("IDPARA", 0)
        .add("TUTAR", tutari)
        .add("ISKTUTARI", V::amount(h.SATIRISKONTOSU))
        .add("ARATUTAR", V::amount(h.TUTARI - h.ALTISKONTO1 - h.ALTISKONTO2 - h.SATIRISKONTOSU))
        .add("KDVTUTARI", V::amount(h.KDV))
        .add("GENELTUTAR", tutari)
        .add("KPBGENELTUTAR", tutari)
        .add("SATIRISKONTOTOPLAMI", V::amount(h.SATIRISKONTOSU))
        .add("IDBEKLETME", 0)
        .add("IDSIPARISPAKET", kFourM1aNull)
        .add("IDALISSATISSTATUS", k.idAlisSatisStatus)
        .add("BELGEISKONTOTIPI", 2)
        .add("YENIKAYIT", 99)
        .add("ODENENPARAUSTUEKRAN", 0)
        .add("PLASIYERVERILENTUTAR", 0)
        .add("PLASIYERHESAPKAPANDI", 0)
        .add("KARTID", kFourM1aNull)
        .add("FIRMAID", kFourM1aNull)
        .add("SMARTKARTLIISLEM", kFourM1aNull)
        .add("DELUSER", kFourM1aNull)
        .add("PAKETBOSTESLIM", 0)
        .add("SIPARISPAKET", 0);
    // RDB$DATABASE is Firebird's system table with a single row, so selecting the values from it
    // inserts exactly one row.
    return row.selectForm(QStringLiteral("rdb$database"));
}

QString FourM1aFaturaSql::cariHareket(const Document& d, qint64 cariHareketKey)
{
    const records::TFaturaBaslikRecord& h = d.header;
    const FourM1aFaturaKind& k = d.kind;
    const QString aciklama = WideArrayToStr(h.ACIKLAMA);

    FourM1aCariHareket m;
    m.prim = d.prim;
    m.idCariHareket = cariHareketKey;
    m.idFirma = V::key(h.CARIID);
    m.belgeNo = headerText(h.BELGENO);
    m.idIslem = k.idIslem;
    // The total goes to one side and 0 to the other. A sale of 250 gives borc 250 and alacak 0; a
    // purchase gives the reverse. With Side::None both sides are 0.
    m.alacak = V::amount(k.amountSide == FourM1aFaturaKind::Side::Alacak ? h.TUTARI : 0.0);
    m.borc = V::amount(k.amountSide == FourM1aFaturaKind::Side::Borc ? h.TUTARI : 0.0);
    m.ozelKod1 = headerText(h.OZELKOD1);
    m.ozelKod2 = headerText(h.OZELKOD2);
    // Prefix and description are joined before quoting, so they form one SQL text: "( Satis )" and
    // "Depo" become "( Satis ) Depo". A kind without a prefix adds no leading space.
    m.aciklama = V::text(k.prefix.isEmpty() ? aciklama : k.prefix + QLatin1Char(' ') + aciklama);
    m.tarih = tarih(h);
    m.idAlisSatis = d.alisSatisKey;
    m.vadeTarihi = m.tarih;
    m.idPlasiyer = V::key(h.PERSONELID);
    m.ozelKod3 = headerText(h.OZELKOD3);
    m.ozelKod4 = headerText(h.OZELKOD4);
    m.ozelKod5 = ozelKod5(d);
    m.saat = saat(h);
    return m.insert();
}

QString FourM1aFaturaSql::stokHareket(const Document& d, const records::TFaturaSatirRecord& line, qint64 stokHareketKey,
                                      double referencePrice)
{
    const records::TFaturaBaslikRecord& h = d.header;
    const FourM1aFaturaKind& k = d.kind;
    const double iskonto[4] = {line.ISKONTO1, line.ISKONTO2, line.ISKONTO3, line.ISKONTO4};
    // Example: FIYATI 100, line discounts 10 and 5, quantity 2, first footer percent 10 and second
    // 0. The unit net is 85.5, so d is 14.5, p3 is 171 and p2 is 153.9.
    const auto a = FourM1aLineAmounts::of(line.FIYATI, iskonto, line.MIKTARI, h.ALTISKONTO1Y, h.ALTISKONTO2Y);
    const double kdv = line.KDV;
    // Binds this line's VAT percent, so every tax amount below uses the same rate: at 18, a p3 of
    // 171 carries 30.78.
    const auto vat = [kdv](double x) { return FourM1aLineAmounts::vat(kdv, x); };
    const QString stok = V::key(line.STOKID);
    const QString birimAdi = V::text(records::ShortWideArrayToStr(line.BIRIMADI));
    // The kind decides whether this quantity is written as goods in or goods out; only one of the
    // two fields is assigned.
    const QString miktari = V::amount(line.MIKTARI);

    FourM1aStokHareket s;
    s.idStokHareket = V::key(stokHareketKey);
    s.idFirma = V::key(h.CARIID);
    s.idAlisSatis = V::key(d.alisSatisKey);
    s.idStok = stok;
    (k.quantity == FourM1aFaturaKind::Quantity::Giren ? s.giren : s.cikan) = miktari;
    s.birim = birimAdi;
    // The unit price with VAT and before any discount: 100 at 18 percent gives 118. The price
    // without VAT is kept separately in the pricing block.
    s.birimFiyati = V::amount(line.FIYATI * (kdv + 100.0) / 100.0);
    // The product name is read from the stock card while the INSERT runs, so it is the card's name
    // at that moment, not a text sent with the line.
    s.aciklama = QStringLiteral("(SELECT URUNADI FROM STOKLAR WHERE IDSTOK = %1)").arg(stok);
    s.iskontoDurumu = 0;
    s.kdv = V::amount(kdv);
    s.alisSatisDurumu = k.alisSatisDurumu;
    s.idDepo = V::key(h.DEPOID);
    s.tarih = tarih(h);
    s.depoTransfer = 0;
    s.idPlasiyer = V::key(h.PERSONELID);
    s.iskonto1 = V::amount(line.ISKONTO1);
    s.iskonto2 = V::amount(line.ISKONTO2);
    s.iskonto3 = V::amount(line.ISKONTO3);
    s.iskonto4 = V::amount(line.ISKONTO4);
    // The sales order number reuses the row's own key, so idStokHareket has to be set before this
    // line.
    s.idSatisSiraNo = s.idStokHareket;
    s.birim2 = QStringLiteral("(SELECT BIRIMI FROM STOKLAR WHERE IDSTOK = %1)").arg(stok);
    s.birim2Carpan = QStringLiteral("(SELECT CARPANI FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %1)").arg(line.BIRIMID);
    // A unit can have several barcodes, and a sub-select used as a value may return only one row,
    // hence FIRST 1. No order is given, so which barcode is taken is up to the database. The
    // two-argument arg fills both markers in one pass, so a unit name containing %1 stays intact.
    s.barkodAgirlik =
        QStringLiteral("(SELECT FIRST 1 BARKOD FROM STOKBARKOD WHERE IDSTOK = %1 AND BIRIMI = %2)").arg(stok, birimAdi);
    s.siraNo = line.SIRANO;

    FourM1aStokHareket::Pricing p;
    p.kdvHaricBirimFiyat = V::amount(line.FIYATI);
    p.satirIskontosuBirimIskonto = V::amount(a.d);
    p.satirIskontosuSonrasiBirimFiyat = V::amount(line.FIYATI - a.d);
    // Quantity times unit discount: 2 x 14.5 = 29, which is the gross 200 less the net 171.
    p.satirIskontoToplami = V::amount(line.MIKTARI * a.d);
    p.satirIskontoSonrasiTutar = V::amount(a.p3);
    p.satirIskontoSonrasiKdv = V::amount(vat(a.p3));
    p.satirIskontosuSonraToplam = V::amount(a.p3 + vat(a.p3));
    p.belgeIskontoSonrasiTutar = V::amount(a.p2);
    p.belgeIskontoSonrasiKdv = V::amount(vat(a.p2));
    // The dvz fields are filled from the same price and line amounts as those above; no exchange
    // rate is applied.
    p.dvzBirimFiyat = V::amount(line.FIYATI);
    p.dvzKdvHaricBirimFiyat = V::amount(a.p3PerUnit);
    p.dvzSatirIskontoSonrasiTutar = V::amount(a.p3);
    p.dvzSatirIskontoSonrasiKdv = V::amount(vat(a.p3));
    p.dvzBelgeIskontoSonrasiTutar = V::amount(a.p3);
    p.dvzBelgeIskontoSonrasiKdv = V::amount(vat(a.p3));
    p.dvzSatirIskontoToplami = V::amount(line.MIKTARI * a.d);
    p.dvzSatirIskontosuBirimIskonto = V::amount(a.d);
    p.dvzSatirIskontosuSonraToplam = V::amount(a.p2);
    p.dvzSatirIskontosuSonrasiBF = V::amount(a.p2PerUnit);
    p.takipSatisFiyati = V::amount(line.FIYATI);
    p.satisFiyati = V::amount(referencePrice);
    s.pricing = p;
    return s.insert();
}

} // namespace vl::server
