/*
 * Builds the T-SQL text that stores one collection as a payment document; it runs nothing itself.
 * build writes the declarations and the OdemeBaslik head, then a block per cash item, cheque, note
 * and card, and last the log insert it is given. cheque, note and card each insert their document
 * row, take its key into @BelgeID and add the OdemeHareket row that carries it. The blocks share
 * the script variables build declares and overwrite them freely, so a block must set what it
 * reads. @BaslikID is set once after the head and must stay untouched by the blocks.
 */
#include "codes/CodesTahsilatScript.h"

#include "codes/CodesBelgeTipi.h"
#include "codes/CodesScriptParts.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"

#include <QStringList>

namespace vl::server {

namespace {

using records::WideArrayToStr;

// Payment kinds of OdemeHareket.OdemeTipi.
constexpr int kNakit = 1;
constexpr int kKart = 2;
constexpr int kCek = 3;
constexpr int kSenet = 4;

// Texts of the payment blocks go through here, so a quote typed on a device ends up inside the
// literal and cannot end it.
QString text(const records::TString255& t)
{
    return tsqlText(WideArrayToStr(t));
}

// The cast gives the date literal the type of the DateTime variables @KesideTarihi and @Vade that
// receive it.
QString dateTimeOf(double dayNumber)
{
    return QStringLiteral("CAST(") + TsqlValues::date(dayNumber) + QStringLiteral(" AS DATETIME)");
}

// Returns the block of one cheque: set the variables, find or add the bank, insert the Cekler row,
// then its payment row. The order matters because each insert needs the key found by the step
// before it.
QStringList cheque(const CodesTarget& target, const records::TCekGirisRecord& c)
{
    const QString banks = target.masterTable("Bankalar");
    // The bank is added under the first 20 characters of its name, so it is
    // looked up by the same 20; two banks of one name give the first.
    const QString byName = QStringLiteral("(Select MIN(Id) From %1 Where Adi = Convert(VarChar(20), @Adi))").arg(banks);
    // MIN without a match yields NULL, and Set assigns that NULL, so the bank of the previous
    // cheque cannot linger in @BankaID. When a bank is added, @BankaID first holds the next free
    // code number and only after the insert the row's key. The code is padded to ten digits: for
    // 42, DATALENGTH is 2, eight zeros are put in front and @Kod becomes 0000000042. An Int has at
    // most ten digits, so the zero count does not fall below 0.
    QStringList s{
        QStringLiteral("Set @Adi = ") + text(c.BANKA),
        QStringLiteral("Set @Sube = ") + text(c.SUBE),
        QStringLiteral("Set @HesapNo = ") + text(c.HESAPNO),
        QStringLiteral("Set @BelgeNo = ") + text(c.BELGENO),
        QStringLiteral("Set @KesideEden = ") + text(c.KESIDEEDEN),
        QStringLiteral("Set @KesideYeri = ") + text(c.KESIDEYERI),
        QStringLiteral("Set @KesideTarihi = ") + dateTimeOf(c.KESIDETARIHI),
        QStringLiteral("Set @Vade = ") + dateTimeOf(c.VADE),
        QStringLiteral("Set @BankaID = ") + byName,
        QStringLiteral("if @BankaID Is Null"),
        QStringLiteral("BEGIN"),
        // The number after the leading 0 of the codes that are all digits,
        // so one odd code cannot stop every new bank.
        QStringLiteral("  Set @BankaID = IsNull((Select %1 From %2 Where Kodu Like '0%'), 0) + 1")
            .arg(TsqlValues::maxNumberAfter(QStringLiteral("Kodu"), QStringLiteral("1")), banks),
        QStringLiteral("  Set @Kod = REPLICATE('0', 10 - DATALENGTH(CAST(@BankaID As VarChar))) + CAST(@BankaID As "
                       "VarChar)"),
        QString(),
        QStringLiteral("  INSERT INTO %1(Kodu, Adi) VALUES(Convert(VarChar(10), @Kod), Convert(VarChar(20), @Adi))")
            .arg(banks),
        QStringLiteral("  Set @BankaID = SCOPE_IDENTITY()"),
        QStringLiteral("END"),
        QString(),
    };
    // SCOPE_IDENTITY() gives the last key made in the script, so @BelgeID has to be read after the
    // Cekler insert and before the payment row is written. The due date and the amount are not
    // columns of this insert; they go into the OdemeHareket row.
    s << SqlInsert(QStringLiteral("Cekler"),
                   {{"BankaId", QStringLiteral("@BankaID")},
                    {"Sube", QStringLiteral("@Sube")},
                    {"HesapNumarasi", QStringLiteral("@HesapNo")},
                    {"BelgeNo", QStringLiteral("@BelgeNo")},
                    {"KesideEden", QStringLiteral("@KesideEden")},
                    {"KesideYeri", QStringLiteral("@KesideYeri")},
                    {"KesideTarihi", QStringLiteral("@KesideTarihi")}})
             .lines()
      << QStringLiteral("Set @BelgeID = SCOPE_IDENTITY()") << QString()
      << CodesScriptParts::odemeHareket(target.edition, kCek, QStringLiteral("@BelgeID"), QStringLiteral("@Vade"),
                                        c.TUTARI)
             .lines()
      << QString();
    return s;
}

// Returns the block of one promissory note. It borrows variables named for cheques: @Adi carries
// the tax office, @Sube the tax number and @HesapNo the two address lines joined by a carriage
// return. The column list below maps them back, so the two lists must be changed together.
QStringList note(const CodesTarget& target, const records::TSenetGirisRecord& n)
{
    QStringList s{
        QStringLiteral("Set @BelgeNo = ") + text(n.BELGENO),
        QStringLiteral("Set @KesideEden = ") + text(n.KESIDEEDEN),
        QStringLiteral("Set @KesideYeri = ") + text(n.KESIDEYERI),
        QStringLiteral("Set @KesideTarihi = ") + dateTimeOf(n.KESIDETARIHI),
        QStringLiteral("Set @Adi = ") + text(n.VERGIDAIRESI),
        QStringLiteral("Set @Sube = ") + text(n.VERGINOSU),
        QStringLiteral("Set @HesapNo = ") + text(n.ADRES1) + QStringLiteral(" + Char(13) + ") + text(n.ADRES2),
        QStringLiteral("Set @Vade = ") + dateTimeOf(n.VADE),
        QString(),
    };
    // As with a cheque, the key is read directly after this insert, and due date and amount go
    // only into the payment row.
    s << SqlInsert(QStringLiteral("Senetler"),
                   {{"BelgeNo", QStringLiteral("@BelgeNo")},
                    {"KesideEden", QStringLiteral("@KesideEden")},
                    {"KesideYeri", QStringLiteral("@KesideYeri")},
                    {"KesideTarihi", QStringLiteral("@KesideTarihi")},
                    {"VergiDairesi", QStringLiteral("@Adi")},
                    {"VergiNumarasi", QStringLiteral("@Sube")},
                    {"Adres", QStringLiteral("@HesapNo")}})
             .lines()
      << QStringLiteral("Set @BelgeID = SCOPE_IDENTITY()") << QString()
      << CodesScriptParts::odemeHareket(target.edition, kSenet, QStringLiteral("@BelgeID"), QStringLiteral("@Vade"),
                                        n.TUTARI)
             .lines()
      << QString();
    return s;
}

// Returns the block of one card payment. The date comes from the collection's head as tarih and
// serves both as the transaction date in Visalar and as the due date of the payment row. @Adi
// carries the masked card number and @Sube the approval code.
QStringList card(const CodesTarget& target, const records::TVisaGirisRecord& v, double tarih)
{
    // The filter on P.Aciklama drops the rows the outer joins filled with NULL, so only an
    // agreement with a matching terminal counts. MIN over no rows is NULL, which ISNULL turns into
    // 1.
    QStringList s{
        QStringLiteral("-- Kart Anlaşma Nosu"),
        // Two agreements of one card name and bank give the first; none gives 1.
        QStringLiteral("Set @AnlasmaId = ISNULL((Select MIN(A.Id) from KartAnlasmaHareket H Left Outer Join"
                       " KartAnlasmaBaslik A On A.Id = H.BaslikId Left Outer Join %1 P On A.BankaPosId = P.Id"
                       " Where H.Aciklama = %2 And P.Aciklama = %3), 1)")
            .arg(target.masterTable("BankaPoslari"), text(v.KARTADI), text(v.BANKA)),
        QStringLiteral("Set @Adi = ") + tsqlText(maskCardNumber(WideArrayToStr(v.KARTNOSU))),
        QStringLiteral("Set @Sube = ") + text(v.ONAYKODU),
        QStringLiteral("Set @BelgeNo = ") + text(v.BELGENO),
        QStringLiteral("Set @Vade = ") + dateTimeOf(tarih),
        QString(),
    };
    // The card number reaches this insert through @Adi, which was masked before it became a
    // literal; the full number is not part of the script.
    SqlInsert visa(QStringLiteral("Visalar"),
                   {{"BelgeNo", QStringLiteral("@BelgeNo")},
                    {"IslemTarihi", QStringLiteral("@Vade")},
                    {"KartNumarasi", QStringLiteral("@Adi")},
                    {"OnayKodu", QStringLiteral("@Sube")},
                    {"KartAnlasmaId", QStringLiteral("@AnlasmaId")},
                    {"IslemTipi", QStringLiteral("0")},
                    {"AktarimNo", QStringLiteral("0")}});
    // These two columns are named only for the market edition; the standard edition's insert
    // leaves them out.
    if (target.market())
        visa.add("EntegrasyonId", 0).add("Aciklama", QStringLiteral("''"));
    s << visa.lines() << QStringLiteral("Set @BelgeID = SCOPE_IDENTITY()") << QString()
      << CodesScriptParts::odemeHareket(target.edition, kKart, QStringLiteral("@BelgeID"), QStringLiteral("@Vade"),
                                        v.TUTARI)
             .lines()
      << QString();
    return s;
}

} // namespace

// Variables live for one T-SQL batch, and the declarations stand only at the top, so the returned
// text has to run as a single batch.
QString CodesTahsilatScript::build(const CodesTarget& target, const records::CollectionStream& c,
                                   const QString& logInsert)
{
    const records::TCariGirisRecord& h = c.header;
    const qint32 tip = CodesBelgeTipi::kTahsilat;
    // @OK1 is borrowed here as a counter before it holds a special code: with a highest
    // OdemeBaslik Id of 41 it becomes 42 and @BelgeNo becomes B-42; an empty table gives B-1. The
    // number must be taken before the first special code block below, which sets @OK1 anew.
    QStringList s{
        QStringLiteral("Set DateFormat DMY"),
        QStringLiteral("DECLARE @OK1 INT, @OK2 INT, @BelgeID INT, @Kod VARCHAR(16),"),
        QStringLiteral("  @KasaId Int, @SubeId Int, @KullaniciId Int, @BaslikID Int, @BelgeNo nVarChar(30),"),
        QStringLiteral("  @BankaID Int, @Adi VarChar(64), @Sube VarChar(64), @HesapNo VarChar(64), @KesideEden "
                       "VarChar(64),"),
        QStringLiteral("  @KesideYeri VarChar(64), @KesideTarihi DateTime, @Vade DateTime, @AnlasmaId Int"),
        QString(),
        QStringLiteral("Set @KullaniciId = (Select PersonelKullaniciId From Personel Where Id = ")
            + QString::number(h.PERSONELID) + QLatin1Char(')'),
        QStringLiteral("Set @KasaId = ") + QString::number(h.KASA),
        QString(),
        QStringLiteral("Set @OK1 = ISNULL((Select Max(Id) From OdemeBaslik), 0) + 1"),
        QStringLiteral("Set @BelgeNo = 'B-' + Cast(@OK1 As nVarChar(28))"),
    };
    // The head has to be inserted before the payment blocks, because they overwrite @BelgeNo with
    // the numbers of their own papers. @BaslikID is read at once, before another insert changes
    // SCOPE_IDENTITY().
    s << CodesScriptParts::ozelKodBlock(1, tip, WideArrayToStr(h.OZELKOD1)) << QString()
      << CodesScriptParts::ozelKodBlock(2, tip, WideArrayToStr(h.OZELKOD2))
      << SqlInsert(QStringLiteral("OdemeBaslik"),
                   {{"BelgeNo", QStringLiteral("@BelgeNo")},
                    {"Tarih", TsqlValues::date(h.TARIH)},
                    {"CariId", QString::number(h.CARIID)},
                    {"Durum", QStringLiteral("0")},
                    {"KasaId", QStringLiteral("@KasaId")},
                    {"KullaniciId", QStringLiteral("@KullaniciId")},
                    {"BelgeTipi", QString::number(tip)},
                    {"Kur", QStringLiteral("1")},
                    {"OzelKod1", QStringLiteral("@OK1")},
                    {"OzelKod2", QStringLiteral("@OK2")},
                    {"OlusturmaTarihi", QStringLiteral("GetDate()")},
                    {"Aciklama", QStringLiteral("''")},
                    {"FaturaId", QStringLiteral("0")}})
             .lines()
      << QStringLiteral("Set @BaslikID = SCOPE_IDENTITY()") << QString();
    // Cash has no document row of its own, so its BelgeId is 0, and it falls due on the
    // collection's date.
    for (const auto& item : c.items) {
        if (item.ISLEM == records::kItemNakit)
            s << CodesScriptParts::odemeHareket(target.edition, kNakit, QStringLiteral("0"), TsqlValues::date(h.TARIH),
                                                item.TUTAR)
                     .lines()
              << QString();
    }
    // Cheques, notes and cards come from their own lists, not from the items above, so an item of
    // such a kind is skipped there without losing the payment.
    for (const auto& r : c.cekler)
        s << cheque(target, r);
    for (const auto& r : c.senetler)
        s << note(target, r);
    for (const auto& r : c.kartlar)
        s << card(target, r, h.TARIH);
    // The caller's log insert travels in the same text as the payment it records.
    s << logInsert;
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
