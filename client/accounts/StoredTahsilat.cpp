/*
 * Rebuilds a stored collection from its header row, its line rows and one detail table per kind of
 * payment. StoredTahsilat::read loads the header first, because the balance needs the customer and
 * total found there, then walks the lines in SIRANO order. Cash is summed from the line rows
 * themselves, while cheques, notes and cards are looked up by the collection's KARTNO and the
 * line's SIRANO through loadCek, loadSenet and loadVisa. Each statement runs on the TvlDM passed
 * in, and nothing is written.
 */
#include "client/accounts/StoredTahsilat.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/DateTexts.h"

namespace vl::client {

namespace {

QDateTime dateOf(const Query& q, const char* column)
{
    return parseDbDateTime(q.value(QString::fromLatin1(column)));
}

// Opens the row of a collection's line (sql binds :K and :S); false when
// the line has none.
bool openLine(TvlDM& dm, const QString& sql, int kartNo, int siraNo, Query& q)
{
    // On success q stands on the first matching row, and the caller reads its columns from there.
    dm.openQ(sql, &q, {{QStringLiteral("K"), kartNo}, {QStringLiteral("S"), siraNo}});
    return !q.eof();
}

// What cheques and bills share: who endorsed and drew them and where, when
// they fall due, the amount, in Turkish lira.
template <typename Paper>
void readPaper(const Query& q, Paper& p)
{
    // Each column read here must be in the select list of both loadCek and loadSenet; only the
    // currency is fixed and not read.
    p.CiroEden = q.asString(QStringLiteral("CIROEDEN"));
    p.KesideYeri = q.asString(QStringLiteral("KESIDEYERI"));
    p.KesideEden = q.asString(QStringLiteral("KESIDEEDEN"));
    p.ParaBirimi = QStringLiteral("TL");
    p.Vade = dateOf(q, "VADE");
    p.KesideTarihi = dateOf(q, "KESIDETARIHI");
    p.Tutari = q.asDouble(QStringLiteral("TUTARI"));
}

// A missing detail row gives a default TCekData, not an error, so the line survives with an empty
// part. The amount is rounded to two decimals in the statement, unlike that of notes and cards.
TCekData loadCek(TvlDM& dm, int kartNo, int siraNo)
{
    Query q;
    TCekData c;
    if (!openLine(dm,
                  QStringLiteral("Select CIROEDEN, BELGENO, BANKA, SUBE, HESAPNO, KESIDEYERI, KESIDEEDEN, VADE, "
                                 "KESIDETARIHI, ROUND(TUTARI, 2) AS TUTARI from TBLCEKGIRIS "
                                 "WHERE BASLIKID = :K AND SIRANO = :S"),
                  kartNo, siraNo, q))
        return c;
    readPaper(q, c);
    c.CekNosu = q.asString(QStringLiteral("BELGENO"));
    c.Banka = q.asString(QStringLiteral("BANKA"));
    c.Sube = q.asString(QStringLiteral("SUBE"));
    c.BankaHesapNo = q.asString(QStringLiteral("HESAPNO"));
    return c;
}

// Works like loadCek, but adds the tax and address fields and takes TUTARI unrounded.
TSenetData loadSenet(TvlDM& dm, int kartNo, int siraNo)
{
    Query q;
    TSenetData s;
    if (!openLine(dm,
                  QStringLiteral("Select CIROEDEN, BELGENO, VERGIDAIRESI, VERGINOSU, ADRES1, ADRES2, KESIDEYERI, "
                                 "KESIDEEDEN, SEHIR, VADE, KESIDETARIHI, TUTARI from TBLSENETGIRIS "
                                 "WHERE BASLIKID = :K AND SIRANO = :S"),
                  kartNo, siraNo, q))
        return s;
    readPaper(q, s);
    s.SenetNosu = q.asString(QStringLiteral("BELGENO"));
    s.VergiDairesi = q.asString(QStringLiteral("VERGIDAIRESI"));
    s.VergiNosu = q.asString(QStringLiteral("VERGINOSU"));
    s.Adres1 = q.asString(QStringLiteral("ADRES1"));
    s.Adres2 = q.asString(QStringLiteral("ADRES2"));
    s.Sehir = q.asString(QStringLiteral("SEHIR"));
    return s;
}

// Does not use readPaper, since a card slip has no endorser, drawer or due date; its dates are
// those of the transaction and the card's expiry.
TVISAData loadVisa(TvlDM& dm, int kartNo, int siraNo)
{
    Query q;
    TVISAData v;
    if (!openLine(dm,
                  QStringLiteral("Select BANKA, KARTADI, BELGENO, KARTNOSU, ONAYKODU, ISLEMTARIHI, "
                                 "SONKULLANMATARIHI, TUTARI, TAKSITSAYISI from TBLVISAGIRIS "
                                 "WHERE BASLIKID = :K AND SIRANO = :S"),
                  kartNo, siraNo, q))
        return v;
    v.Banka = q.asString(QStringLiteral("BANKA"));
    v.KartAdi = q.asString(QStringLiteral("KARTADI"));
    v.BelgeNo = q.asString(QStringLiteral("BELGENO"));
    v.setKartNo(q.asString(QStringLiteral("KARTNOSU")));
    v.OnayKodu = q.asString(QStringLiteral("ONAYKODU"));
    v.Tarih = dateOf(q, "ISLEMTARIHI");
    v.SonKullanmaTarihi = dateOf(q, "SONKULLANMATARIHI");
    v.TaksitSayisi = q.asInteger(QStringLiteral("TAKSITSAYISI"));
    v.Tutari = q.asDouble(QStringLiteral("TUTARI"));
    return v;
}

} // namespace

StoredTahsilat StoredTahsilat::read(TvlDM& dm, int kartNo)
{
    StoredTahsilat t;
    // No statement runs for a number that cannot be a stored collection; found stays false.
    if (kartNo <= 0)
        return t;
    const QVariantMap key = {{QStringLiteral("K"), kartNo}};
    Query h;
    dm.openQ(QStringLiteral("Select * from TBLCARIGIRIS WHERE KARTNO = :K"), &h, key);
    if (h.eof())
        return t;
    t.found = true;
    t.aciklama = h.asString(QStringLiteral("ACIKLAMA"));
    t.ozelKod1 = h.asString(QStringLiteral("OZELKOD1"));
    t.ozelKod2 = h.asString(QStringLiteral("OZELKOD2"));
    t.tarih = dateOf(h, "TARIH");
    t.cariID = h.asInteger(QStringLiteral("CARIID"));
    t.tutari = h.asDouble(QStringLiteral("TUTARI"));
    // Needs cariID and tutari from the lines above. With a balance of 150 now and a collection of
    // 50, the balance before it was 200. COALESCE makes a NULL balance count as 0.
    t.bakiye = dm.GetDBValue(QStringLiteral("SELECT COALESCE(ROUND(BAKIYE, 2), 0) AS BAKIYE FROM TBLCARI "
                                            "WHERE KARTNO = :C"),
                             0, {{QStringLiteral("C"), t.cariID}})
                   .toDouble()
        + t.tutari;

    Query d;
    dm.openQ(QStringLiteral("Select * from TBLCARIGIRISDETAY WHERE BASLIKID = :K ORDER BY SIRANO"), &d, key);
    // Index in t.lines of the one cash line, -1 until the first cash row is met.
    int cashLine = -1;
    for (; !d.eof(); d.next()) {
        // Only a NULL amount drops the row; an amount of 0 still gives a line.
        if (d.isNull(QStringLiteral("TUTAR")))
            continue;
        const int siraNo = d.asInteger(QStringLiteral("SIRANO"));
        TTahsilatSatir line;
        // ISLEM picks the kind: 0 cash, 1 cheque, 2 note, 3 card. For the last three the amount
        // comes from the detail row, not from TUTAR here.
        switch (d.asInteger(QStringLiteral("ISLEM"))) {
        case 0:
            if (cashLine >= 0) {
                // AddNakit is handed the new sum, not the increase. Rows of cash 100, a cheque and
                // cash 50 give two lines: cash 150, then the cheque.
                t.lines[cashLine].AddNakit(t.lines[cashLine].Tutari() + d.asDouble(QStringLiteral("TUTAR")));
                // Goes on to the next row, past the append below, so no second cash line appears.
                continue;
            }
            line.AddNakit(d.asDouble(QStringLiteral("TUTAR")));
            // Taken before the append, so the size is the index this line is about to get.
            cashLine = int(t.lines.size());
            break;
        case 1: line.Cek = loadCek(dm, kartNo, siraNo); break;
        case 2: line.Senet = loadSenet(dm, kartNo, siraNo); break;
        case 3: line.Visa = loadVisa(dm, kartNo, siraNo); break;
        default: continue;
        }
        t.lines.append(line);
    }
    return t;
}

} // namespace vl::client
