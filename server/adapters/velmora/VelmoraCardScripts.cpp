/*
 * Builds the T-SQL batches for new customers, new stock cards and unit price changes; nothing here
 * runs them. A cariOf or stokOf overload first copies a device record or a card object into the
 * plain Cari or Stok struct, and cariInsert or stokInsert then turns that struct into one batch.
 * Each insert batch computes its own keys in variables before the rows that use them, so its
 * statements must be sent together and in order. fiyatUpdate stands apart: it takes the price
 * record directly and yields a single UPDATE.
 */
#include "velmora/VelmoraCardScripts.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "records/TextFields.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace vl::server {

namespace {

using records::ShortWideArrayToStr;

} // namespace

VelmoraCardScripts::Cari VelmoraCardScripts::cariOf(const records::TYeniCariRecord& r)
{
    // The values fill Cari by position, in the order its fields are declared. All of them are
    // QString, so a swapped pair would still compile and would put, say, the tax number into the
    // city column.
    return {ShortWideArrayToStr(r.FIRMAKODU),    ShortWideArrayToStr(r.FIRMAADI), ShortWideArrayToStr(r.FIRMAUNVANI),
            ShortWideArrayToStr(r.VERGIDAIRESI), ShortWideArrayToStr(r.VERGINO),  ShortWideArrayToStr(r.SEHIR),
            ShortWideArrayToStr(r.ILCE),         ShortWideArrayToStr(r.TELEFON1), ShortWideArrayToStr(r.ADRES),
            ShortWideArrayToStr(r.KOD1),         ShortWideArrayToStr(r.KOD2)};
}

VelmoraCardScripts::Cari VelmoraCardScripts::cariOf(const TCariKart& c)
{
    // Same positional rule as the record overload: a field added to Cari or moved there must be
    // added or moved in both lists.
    return {c.FFirmaKodu, c.FFirmaAdi, c.FFirmaUnvani, c.FVergiDairesi, c.FVergiNosu, c.FSehir,
            c.FIlce,      c.FTelefon,  c.FAdres,       c.FKod1,         c.FKod2};
}

QString VelmoraCardScripts::cariInsert(const Cari& c, CariKey key)
{
    // With keys -3, -1 and 57 in the table, Next gives 58 and BelowNegative gives -4. The WHERE
    // keeps positive keys out of the second form, so a table with only positive keys starts it at
    // -1.
    const QString next = key == CariKey::Next
        ? QStringLiteral("ISNULL((SELECT MAX(KARTNO) + 1 FROM TBLCARI), 1)")
        : QStringLiteral("ISNULL((SELECT MIN(KARTNO) - 1 FROM TBLCARI WHERE KARTNO < 0), -1)");
    // Each value is a piece of SQL, not data: texts must pass through tsqlText, while numbers,
    // GETDATE() and @KartNo stand as they are. Columns for which Cari has no field get the same
    // fixed value for every new customer.
    const SqlInsert::Row row{
        {"KAYITTARIHI", QStringLiteral("GETDATE()")},
        {"DELETED", QStringLiteral("0")},
        {"BAKIYE", QStringLiteral("0")},
        {"TLBAKIYE", QStringLiteral("0")},
        {"SATISYAPILMASIN", QStringLiteral("0")},
        {"KARTNO", QStringLiteral("@KartNo")},
        {"DOVIZID", QStringLiteral("0")},
        {"FIRMAKODU", tsqlText(c.firmaKodu)},
        {"FIRMAADI", tsqlText(c.firmaAdi)},
        {"FIRMAUNVANI", tsqlText(c.firmaUnvani)},
        {"YETKILI", tsqlText(QString())},
        {"FIRMATIPI", QStringLiteral("2")},
        {"VERGIDAIRESI", tsqlText(c.vergiDairesi)},
        {"VERGINO", tsqlText(c.vergiNo)},
        {"KOD1", tsqlText(c.kod1)},
        {"KOD2", tsqlText(c.kod2)},
        {"KOD3", tsqlText(QString())},
        {"KOD4", tsqlText(QString())},
        {"KOD5", tsqlText(QString())},
        {"URL", tsqlText(QString())},
        {"TELEFON1", tsqlText(c.telefon)},
        {"TELEFON2", tsqlText(QString())},
        {"ADRES", tsqlText(c.adres)},
        {"RISKLIMITI", QStringLiteral("0")},
        {"SATISISKONTO", tsqlText(QString())},
        {"ALISISKONTO", tsqlText(QString())},
        {"FIYATGRUBU", QStringLiteral("1")},
        {"VADEFARKI", QStringLiteral("0")},
        {"OPSIYONGUN", QStringLiteral("0")},
        {"SEHIR", tsqlText(c.sehir)},
        {"ILCE", tsqlText(c.ilce)},
        {"GRUPADI", tsqlText(QString())},
    };
    // @KartNo must be set before the INSERT that names it, and @Yeni must exist before OUTPUT
    // writes to it. SQL Server refuses a plain OUTPUT without INTO on a table with enabled
    // triggers, hence the detour through a table variable that the last SELECT reads.
    QStringList s{QStringLiteral("Declare @KartNo Int"), QStringLiteral("Declare @Yeni TABLE (KARTNO Int)"),
                  QStringLiteral("Set @KartNo = ") + next};
    // OUTPUT ... INTO: the back office may have triggers on TBLCARI.
    s << SqlInsert(QStringLiteral("TBLCARI"), row).output(QStringLiteral("OUTPUT INSERTED.KARTNO INTO @Yeni")).lines()
      << QStringLiteral("SELECT KARTNO FROM @Yeni");
    // The lines form one batch because T-SQL variables do not outlive the batch that declares
    // them.
    return s.join(kScriptLineBreak);
}

VelmoraCardScripts::Stok VelmoraCardScripts::stokOf(const records::TYeniStokRecord& r)
{
    // alisFiyati is not filled by either stokOf overload and stays 0; a caller that wants a
    // purchase price on a Local card sets it afterwards.
    Stok s;
    s.stokKodu = ShortWideArrayToStr(r.STOKKODU);
    s.cinsi = ShortWideArrayToStr(r.CINSI);
    s.birimAdi = ShortWideArrayToStr(r.BIRIMADI);
    s.barkod = ShortWideArrayToStr(r.BARKOD);
    s.grup = ShortWideArrayToStr(r.GRUPADI);
    s.altGrup = ShortWideArrayToStr(r.ALTGRUPADI);
    // The codes shift by one: KOD1 lands in kod[0] and KOD5 in kod[4], and stokInsert maps them
    // back the same way.
    s.kod[0] = ShortWideArrayToStr(r.KOD1);
    s.kod[1] = ShortWideArrayToStr(r.KOD2);
    s.kod[2] = ShortWideArrayToStr(r.KOD3);
    s.kod[3] = ShortWideArrayToStr(r.KOD4);
    s.kod[4] = ShortWideArrayToStr(r.KOD5);
    s.satisFiyati = r.SATISFIYATI1;
    s.kdv = r.KDV;
    // The record carries a number here, and any nonzero value counts as VAT included.
    s.kdvDahil = r.KDVDAHIL != 0;
    return s;
}

VelmoraCardScripts::Stok VelmoraCardScripts::stokOf(const TStokKart& c)
{
    Stok s;
    s.stokKodu = c.FStokKodu;
    s.cinsi = c.FCinsi;
    s.birimAdi = c.FBirimAdi;
    s.barkod = c.FBarkod;
    s.grup = c.FGrup;
    s.altGrup = c.FAltGrup;
    s.kod[0] = c.FKod1;
    s.kod[1] = c.FKod2;
    s.kod[2] = c.FKod3;
    s.kod[3] = c.FKod4;
    s.kod[4] = c.FKod5;
    s.satisFiyati = c.FSatisFiyati;
    s.kdv = c.FKDV;
    s.kdvDahil = c.FKDVDahil;
    return s;
}

QString VelmoraCardScripts::stokInsert(const Stok& s, StokForm form, bool withKeys)
{
    const bool local = form == StokForm::Local;
    const QString kdv = QString::number(s.kdv);
    // The Local form keeps only kod[0] and writes KDVDAHIL as 0 whatever the struct says. The
    // group goes to ETKENMADDE and the subgroup to GRUPADI. CONVERT cuts CINSI to 50 characters
    // without an error. For a Local card with kdv 18, KDVGRUBU is looked up by KDV = 18 and
    // becomes NULL if no department has that rate; a Device card gets 0.
    SqlInsert::Row stok{
        {"CINSI", QStringLiteral("CONVERT(NVARCHAR(50), ") + tsqlText(s.cinsi) + QLatin1Char(')')},
        {"STOKKODU", tsqlText(s.stokKodu)},
        {"KOD1", tsqlText(s.kod[0])},
        {"KOD2", tsqlText(local ? QString() : s.kod[1])},
        {"KOD3", tsqlText(local ? QString() : s.kod[2])},
        {"KOD4", tsqlText(local ? QString() : s.kod[3])},
        {"KOD5", tsqlText(local ? QString() : s.kod[4])},
        {"KDV", kdv},
        {"KDVDAHIL", !local && s.kdvDahil ? QStringLiteral("1") : QStringLiteral("0")},
        {"ANABIRIM", QStringLiteral("@BK")},
        {"KARTNO", QStringLiteral("@SK")},
        {"ALTSEVIYE", QStringLiteral("0")},
        {"USTSEVIYE", QStringLiteral("0")},
        {"GIREN", QStringLiteral("0")},
        {"CIKAN", QStringLiteral("0")},
        {"ISTIHBARAT", QStringLiteral("NULL")},
        {"KAYITTARIHI", QStringLiteral("GETDATE()")},
        {"DELETED", QStringLiteral("0")},
        {"RESIM", QStringLiteral("NULL")},
        {"STOKTIPI", QStringLiteral("0")},
        {"SATF1DTARIH", QStringLiteral("GETDATE()")},
        {"SATF2DTARIH", QStringLiteral("GETDATE()")},
        {"SATF3DTARIH", QStringLiteral("GETDATE()")},
        {"SATF4DTARIH", QStringLiteral("GETDATE()")},
        {"ETKENMADDE", tsqlText(s.grup)},
        {"TEDARIKCI", QStringLiteral("0")},
        {"MALIYET", QStringLiteral("0")},
        {"GRUPADI", tsqlText(s.altGrup)},
        {"ISLEMUYARISI", tsqlText(QString())},
        {"UYARIACIKLAMA", tsqlText(QString())},
        {"KDVGRUBU",
         local
             ? QStringLiteral("(SELECT TOP 1 ID FROM TBLYAZARKASAKDVDEPARTMANLAR WHERE KDV = ") + kdv + QLatin1Char(')')
             : QStringLiteral("0")},
    };
    // Local fixes the sale price at four decimals in the text itself, while Device passes it
    // through generalSql.
    const QString satis = local ? fixedSql(s.satisFiyati, 4) : generalSql(s.satisFiyati);
    // The two rows point at each other: STOKID here holds the card's key and ANABIRIM in the card
    // row holds this unit's key. CARPAN is 1 because this is the main unit.
    SqlInsert::Row birim{
        {"KARTNO", QStringLiteral("@BK")},
        {"STOKID", QStringLiteral("@SK")},
        {"KAYITTARIHI", QStringLiteral("GETDATE()")},
        {"BARKOD", tsqlText(s.barkod)},
        {"BIRIMADI", tsqlText(s.birimAdi)},
        {"CARPAN", QStringLiteral("1")},
        {"EN", QStringLiteral("0")},
        {"BOY", QStringLiteral("0")},
        {"YUKSEKLIK", QStringLiteral("0")},
        {"SATISFIYATI1", satis},
        {"SATISFIYATI2", QStringLiteral("0")},
        {"SATISFIYATI3", QStringLiteral("0")},
    };
    // The Device form does not name SATISFIYATI4 or SATISFIYATIPB4, so the table's own default, or
    // NULL, applies there.
    if (local)
        birim.emplace_back("SATISFIYATI4", QStringLiteral("0"));
    for (const char* pb : {"SATISFIYATIPB1", "SATISFIYATIPB2", "SATISFIYATIPB3"})
        birim.emplace_back(pb, QStringLiteral("0"));
    if (local)
        birim.emplace_back("SATISFIYATIPB4", QStringLiteral("0"));
    // Only ALISFIYATI1 can carry a real purchase price, and only for Local; the loop below sets
    // the other purchase columns to 0 for both forms.
    birim.emplace_back("ALISFIYATI1", local ? fixedSql(s.alisFiyati, 4) : QStringLiteral("0"));
    for (const char* price : {"ALISFIYATI2", "ALISFIYATI3", "ALISFIYATI4", "ALISFIYATIPB1", "ALISFIYATIPB2",
                              "ALISFIYATIPB3", "ALISFIYATIPB4"})
        birim.emplace_back(price, QStringLiteral("0"));

    // Both keys are fixed before either insert because each row contains the other's key. With
    // largest keys 100 and 250, the card becomes 101 with ANABIRIM 251, and the unit becomes 251
    // with STOKID 101.
    QStringList b{QStringLiteral("Declare @SK Int, @BK Int"),
                  QStringLiteral("Set @SK = ISNULL((Select MAX(KARTNO) FROM TBLSTOKLAR), 0) + 1"),
                  QStringLiteral("Set @BK = ISNULL((Select MAX(KARTNO) FROM TBLBIRIMLEREX), 0) + 1")};
    b << SqlInsert(QStringLiteral("TBLSTOKLAR"), stok).lines()
      << SqlInsert(QStringLiteral("TBLBIRIMLEREX"), birim).lines();
    // The variables are still in scope here, so the caller gets exactly the keys just used.
    if (withKeys)
        b << QStringLiteral("Select @SK AS STOKNO, @BK AS BIRIMNO");
    return b.join(kScriptLineBreak);
}

QString VelmoraCardScripts::fiyatUpdate(qint32 birimId, const records::TStokFiyatRecord& p)
{
    // The server does the rounding, so 12.34567 is stored as 12.3457. All four prices are
    // overwritten together, and a price left at 0 in the record replaces the stored one. An
    // unknown birimId changes no row and raises no error.
    return QStringLiteral("UPDATE TBLBIRIMLEREX SET  SATISFIYATIPB1 = 0,  SATISFIYATIPB2 = 0,  SATISFIYATIPB3 = 0,"
                          "  SATISFIYATIPB4 = 0,  SATISFIYATI1 = ROUND(")
        + generalSql(p.SATISFIYATI1) + QStringLiteral(", 4),  SATISFIYATI2 = ROUND( ") + generalSql(p.SATISFIYATI2)
        + QStringLiteral(", 4),  SATISFIYATI3 = ROUND( ") + generalSql(p.SATISFIYATI3)
        + QStringLiteral(", 4),  SATISFIYATI4 = ROUND( ") + generalSql(p.SATISFIYATI4)
        + QStringLiteral(", 4)  WHERE KARTNO = ") + QString::number(birimId);
}

} // namespace vl::server
