/*
 * Writes the INSERT statements for the items of one collection, each method returning one
 * statement. movement() fills what all customer movements have in common from the header, and
 * nakit, portfolioCariHareket and kartCariHareket change only what differs for their kind of item.
 * Cheques and notes are first reduced to a Portfolio by cek() or senet(), so the same three
 * methods serve both. The rows of an item find each other through keys passed in, which therefore
 * have to be the same in every call for that item.
 */
#include "FourM1aTahsilatSql.h"

#include "FourM1aCariHareket.h"
#include "FourM1aValues.h"
#include "adapters/base/SqlInsert.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

using V = FourM1aValues;
using records::WideArrayToStr;

// These two constants carry their own SQL quotes and go into a statement as they are; passing them
// through V::text would quote them twice.
const QString kPortfoyde = QStringLiteral("'Portfoyde'");
const QString kPortfoyeGiris = QStringLiteral("'Portfoye Giris'");

// Written to IDISLEM, and for a portfolio card to ISLEMTIPI. The cheque value also selects the
// branch in portfolioCariHareket, so changing it affects more than the stored number.
constexpr qint32 kIslemNakit = 1;
constexpr qint32 kIslemKart = 2;
constexpr qint32 kIslemCek = 8;
constexpr qint32 kIslemSenet = 9;

QString text(const records::TString255& field)
{
    return V::text(WideArrayToStr(field));
}

QString headerTarih(const records::TCariGirisRecord& h)
{
    return V::date(records::fromDayNumber(h.TARIH));
}

// The values every movement of the collection shares (those of a cash item).
FourM1aCariHareket movement(const FourM1aTahsilatSql::Collection& c, qint64 key, qint32 idIslem, double alacak)
{
    const records::TCariGirisRecord& h = c.header;
    FourM1aCariHareket m;
    m.prim = c.prim;
    m.idCariHareket = key;
    m.idFirma = V::key(h.CARIID);
    m.belgeNo = text(h.BELGENO);
    m.idIslem = idIslem;
    // The collected amount is a credit to the customer and the debit stays 0: 250 gives ALACAK
    // 250.0000 and BORC 0.0000.
    m.alacak = V::amount(alacak);
    m.borc = V::amount(0);
    m.ozelKod1 = V::text(c.salesperson);
    m.ozelKod2 = text(h.OZELKOD2);
    m.aciklama = text(h.ACIKLAMA);
    m.tarih = headerTarih(h);
    // The movement falls due on the collection's own day, for cheques and notes as well; their
    // real due day is stored as VADETARIHI in the two portfolio tables.
    m.vadeTarihi = m.tarih;
    m.idPlasiyer = V::key(h.PERSONELID);
    m.ozelKod3 = text(h.OZELKOD3);
    m.ozelKod4 = text(h.OZELKOD4);
    m.ozelKod5 = QStringLiteral("'VELMORA TAHSİLAT'");
    m.idKasa = V::key(h.KASA);
    m.saat = FourM1aTahsilatSql::saat(h);
    return m;
}

} // namespace

QString FourM1aTahsilatSql::saat(const records::TCariGirisRecord& header)
{
    // Uses KAYITTARIHI, the moment of writing, and not TARIH, which supplies the date columns.
    return V::text(V::timeText(records::fromDayNumber(header.KAYITTARIHI)));
}

QString FourM1aTahsilatSql::nakit(const Collection& c, const records::TCariGirisSatirRecord& item,
                                  qint64 cariHareketKey)
{
    return movement(c, cariHareketKey, kIslemNakit, item.TUTAR).insert();
}

FourM1aTahsilatSql::Portfolio FourM1aTahsilatSql::cek(const records::TCekGirisRecord& cek)
{
    // The tax and address fields keep their NULL default, as only senet() fills them.
    Portfolio p;
    p.islem = kIslemCek;
    p.belgeNo = text(cek.BELGENO);
    p.tutari = cek.TUTARI;
    p.vade = cek.VADE;
    p.firmaMusteri = 1;
    return p;
}

FourM1aTahsilatSql::Portfolio FourM1aTahsilatSql::senet(const records::TSenetGirisRecord& senet)
{
    // firmaMusteri keeps its default 0 here, while a cheque sets 1; cekSenet() writes it to the
    // card.
    Portfolio p;
    p.islem = kIslemSenet;
    p.belgeNo = text(senet.BELGENO);
    p.tutari = senet.TUTARI;
    p.vade = senet.VADE;
    p.vergiDairesi = text(senet.VERGIDAIRESI);
    p.vergiNo = text(senet.VERGINOSU);
    p.adres1 = text(senet.ADRES1);
    p.adres2 = text(senet.ADRES2);
    return p;
}

QString FourM1aTahsilatSql::portfolioCariHareket(const Collection& c, const Portfolio& p, const PortfolioKeys& k)
{
    FourM1aCariHareket m = movement(c, k.cariHareket, p.islem, p.tutari);
    // The item's own number and a fixed description replace the ones movement() took from the
    // header. This must come before the branch below, which copies belgeNo.
    m.belgeNo = p.belgeNo;
    m.aciklama = kPortfoyeGiris;
    m.idCekSenet = V::key(k.cekSenet);
    // A cheque puts its number into bankaCekNo and also names the portfolio movement; a note puts
    // it into evrakNo and leaves idCekSenetHareket at its default.
    if (p.islem == kIslemCek) {
        m.bankaCekNo = m.belgeNo;
        m.idCekSenetHareket = V::key(k.cekSenetHareket);
    } else {
        m.evrakNo = m.belgeNo;
    }
    return m.insert();
}

QString FourM1aTahsilatSql::cekSenet(const Collection& c, const Portfolio& p, const PortfolioKeys& k)
{
    const records::TCariGirisRecord& h = c.header;
    SqlInsert row(QStringLiteral("CEKSENET"));
    // Card and portfolio movement point at each other: IDCEKSENETONCEKI holds the key of the
    // movement, whose IDCEKSENET holds the key of this card. Both keys must be reserved before
    // either row is written.
    row.add("IDCEKSENET", k.cekSenet)
        .add("IDFIRMA", h.CARIID)
        .add("IDCARIHAREKET", k.cariHareket)
        .add("BELGENO", p.belgeNo)
        .add("DURUMU", kPortfoyde)
        .add("ISLEMTARIHI", headerTarih(h))
        .add("VERGIDAIRESI", p.vergiDairesi)
        .add("VERGINO", p.vergiNo)
        .add("ADRES1", p.adres1)
        .add("ADRES2", p.adres2)
        .add("CEKSENETNO", p.belgeNo)
        .add("IDBANKA", kFourM1aNull)
        .add("ALACAK", V::amount(p.tutari))
        .add("BORC", V::amount(0))
        .add("ACIKLAMA", text(h.ACIKLAMA))
        .add("FIRMAMUSTERI", p.firmaMusteri)
        .add("SUBE", kFourM1aNull)
        .add("IDPARABIMI", 0)
        .add("BANKAHESAPNO", kFourM1aNull)
        .add("ISLEMTIPI", p.islem)
        .add("VADETARIHI", V::date(records::fromDayNumber(p.vade)))
        .add("IDCEKSAHIBI", -1)
        .add("IDCEKSENETONCEKI", k.cekSenetHareket)
        .add("TAKIPNO", p.belgeNo)
        .add("IDTAKABANKA", -1)
        .add("IDALISSATIS", -1)
        .add("KURDEGERI", 1)
        .add("IDKENDIPB", kFourM1aNull)
        .add("OZELKOD1", V::text(c.salesperson))
        .add("OZELKOD2", text(h.OZELKOD2))
        .add("OZELKOD3", text(h.OZELKOD3))
        .add("OZELKOD4", text(h.OZELKOD4))
        .add("MUSTERIBANKA", kFourM1aNull)
        .add("OZELKOD5", text(h.OZELKOD5))
        .add("IDYURUYEN", 0)
        .add("YURUYENMALIYET", 1)
        .add("IDSIPARISLER", -1)
        .add("IDISEMRIFATURA", -1);
    return row.selectForm(QStringLiteral("rdb$database"));
}

QString FourM1aTahsilatSql::cekSenetHareket(const Collection& c, const Portfolio& p, const PortfolioKeys& k)
{
    const records::TCariGirisRecord& h = c.header;
    SqlInsert row(QStringLiteral("CEKSENETHAREKET"));
    // INSDATE is the collection's day and not the database clock. OZELKOD5 comes from the device
    // header here and in cekSenet(), unlike the fixed text of the customer movement.
    row.add("IDCEKSENETHAREKET", k.cekSenetHareket)
        .add("IDFIRMA", h.CARIID)
        .add("IDCEKSENET", k.cekSenet)
        .add("DURUMU", kPortfoyde)
        .add("INSUSER", QStringLiteral("'ADMIN'"))
        .add("INSDATE", headerTarih(h))
        .add("EDITUSER", kFourM1aNull)
        .add("EDITDATE", kFourM1aNull)
        .add("TAKIPNO", p.belgeNo)
        .add("ILK", 1)
        .add("TUTAR", V::amount(p.tutari))
        .add("FIRMAMUSTERI", 1)
        .add("ISLEMTARIHI", headerTarih(h))
        .add("IDBANKATAKAS", kFourM1aNull)
        .add("IDTAKABANKA", kFourM1aNull)
        .add("IDISLEM", p.islem)
        .add("BELGENO", p.belgeNo)
        .add("IDPARABIRIMI", 0)
        .add("DURUMUSANAL", kPortfoyde)
        .add("CEKASILSAHIBI", h.CARIID)
        .add("IDONCEKI", kFourM1aNull)
        .add("IDKENDIPB", 0)
        .add("KURDEGERI", 1)
        .add("OZELKOD1", V::text(c.salesperson))
        .add("OZELKOD2", text(h.OZELKOD2))
        .add("OZELKOD3", text(h.OZELKOD3))
        .add("OZELKOD4", text(h.OZELKOD4))
        .add("VADETARIHI", V::date(records::fromDayNumber(p.vade)))
        .add("OZELKOD5", text(h.OZELKOD5))
        .add("IDYURUYEN", 0)
        .add("YURUYENMALIYET", 1);
    return row.selectForm(QStringLiteral("rdb$database"));
}

QString FourM1aTahsilatSql::kartCariHareket(const Collection& c, const records::TVisaGirisRecord& kart,
                                            qint64 cariHareketKey)
{
    FourM1aCariHareket m = movement(c, cariHareketKey, kIslemKart, kart.TUTARI);
    m.idCekSenetHareket = kFourM1aNull;
    return m.insert();
}

// cariHareketKey must be the key given to kartCariHareket for the same payment, since it ties the
// two rows together. FIRST 1 keeps each bank look-up to a single value when several banks share a
// code or name; without it Firebird would reject the sub-select. COALESCE then tries code, name
// and finally 0.
QString FourM1aTahsilatSql::krediKartiHareket(const Collection& c, const records::TVisaGirisRecord& kart,
                                              qint64 cariHareketKey)
{
    // The device names the bank by the code it downloaded (BANKAKODU); a
    // name is still taken when no bank has that code.
    const QString bank = QStringLiteral("COALESCE((SELECT FIRST 1 IDBANKA FROM BANKA WHERE BANKAKODU = %1), "
                                        "(SELECT FIRST 1 IDBANKA FROM BANKA WHERE BANKAADI = %1), 0)")
                             .arg(text(kart.BANKA));
    SqlInsert row(QStringLiteral("KREDIKARTIHAREKET"));
    // This key is drawn from the generator inside the statement, so the caller never learns it.
    row.add("IDKREDIKARTI", QStringLiteral("GEN_ID(KREDIKARTIHAREKET_GEN, 1)"))
        .add("IDBANKA", bank)
        .add("IDISLEM", kIslemKart)
        .add("KREDIKARTITUTARI", V::amount(kart.TUTARI))
        .add("TAHSILEDILENTUTAR", V::amount(0))
        .add("IDPARABIRIM", 0)
        .add("OZELKOD1", V::text(c.salesperson))
        .add("OZELKOD2", kFourM1aNull)
        .add("ACIKLAMA", kFourM1aNull)
        .add("IDCARIHAREKET", cariHareketKey)
        .add("MASRAF", V::amount(0))
        .add("TARIH", headerTarih(c.header))
        .add("IDKENDIPB", 0)
        .add("KURDEGERI", 1)
        .add("SAAT", saat(c.header));
    return row.selectForm(QStringLiteral("rdb$database"));
}

} // namespace vl::server
