/*
 * Builds sample records with fixed contents: an invoice, a warehouse transfer, a collection, a new
 * customer and a cash operation. Each record starts zeroed and gets only the fields named here, so
 * the rest stay zero. Document dates come from one shared time, and ids repeat across the
 * functions (customer 150, salesperson 101, item 301, unit 401), which lets a header be paired
 * with its line. collection() alone takes input: it turns a list of kinds into items plus the
 * detail records that go with them. Changing a value here changes the expected output of whatever
 * test uses it.
 */
#include "VegaScriptFixtures.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::test {

using namespace vl::records;

// The time of day is not midnight and has seconds, so a field that takes the date alone can be
// told from one that takes the full time.
const QDateTime kDocumentTime(QDate(2024, 3, 2), QTime(14, 5, 9));

TFaturaBaslikRecord faturaHeader()
{
    auto h = zeroed<TFaturaBaslikRecord>();
    h.CARIID = 150;
    // The total includes the tax: 100 + 18 = 118.
    h.TUTARI = 118.0;
    h.KDV = 18.0;
    StrToWideArray(QStringLiteral("F-17"), h.BELGENO);
    StrToWideArray(QStringLiteral("Teslimat öğleden sonra"), h.ACIKLAMA);
    h.TARIH = toDayNumber(kDocumentTime.date());
    h.KAYITTARIHI = toDayNumber(kDocumentTime);
    // Ten days after the document date, 12 March 2024. It is derived from TARIH, so it has to be
    // set after it.
    h.VADE = h.TARIH + 10;
    h.ALTISKONTO1 = 1.5;
    StrToWideArray(QStringLiteral("ÖZEL-3"), h.OZELKOD3);
    h.DEPOID = 3;
    h.PERSONELID = 101;
    return h;
}

TFaturaSatirRecord faturaLine()
{
    auto l = zeroed<TFaturaSatirRecord>();
    l.STOKID = 301;
    l.BIRIMID = 401;
    l.MIKTARI = 2;
    l.KDV = 18;
    // 2 x 5 = 10, and 10 percent of that is the discount total of 1. The line agrees with
    // faturaHeader() in warehouse and salesperson, not in amounts.
    l.FIYATI = 5;
    l.ISKONTO1 = 10;
    l.ISKONTOTOPLAMI = 1;
    l.DEPOID = 3;
    l.PERSONEL = 101;
    StrToWideArray(QStringLiteral("Satır notu"), l.ACIKLAMA);
    return l;
}

TDepoHareketBaslikRecord depoHeader()
{
    auto h = zeroed<TDepoHareketBaslikRecord>();
    h.TUTARI = 0.5;
    StrToWideArray(QStringLiteral("D-9"), h.BELGENO);
    h.TARIH = toDayNumber(kDocumentTime.date());
    h.KAYITTARIHI = toDayNumber(kDocumentTime);
    // The two warehouses differ, so a script that swaps them gives a different text.
    h.DEPOID = 3;
    h.GIRDEPOID = 5;
    h.PERSONELID = 101;
    return h;
}

TDepoHareketSatirRecord depoLine()
{
    auto l = zeroed<TDepoHareketSatirRecord>();
    l.STOKID = 301;
    l.BIRIMID = 401;
    // More decimals than a usual quantity, so rounding shows: 1.235 at three places, 1.2346 at
    // four.
    l.MIKTARI = 1.23456;
    l.KDVTUTARI = 12.6;
    return l;
}

// Makes one item per kind, in the order given. A cheque, note or card also gets a detail record in
// its own list; another kind gets the item alone. For {kItemCek, kItemKart} the result is items of
// 10 and 20, cheque C1 over 10 and card K2 over 20.
CollectionStream collection(const std::vector<qint32>& kinds)
{
    CollectionStream c;
    c.header = zeroed<TCariGirisRecord>();
    c.header.CARIID = 150;
    c.header.PERSONELID = 101;
    // A fixed total, not the sum of the items. The two agree for five kinds: 10 + 20 + 30 + 40 +
    // 50 = 150.
    c.header.TUTARI = 150;
    c.header.KASA = 2;
    StrToWideArray(QStringLiteral("T-5"), c.header.BELGENO);
    c.header.TARIH = toDayNumber(kDocumentTime.date());
    c.header.KAYITTARIHI = toDayNumber(kDocumentTime);
    StrToWideArray(QStringLiteral("Ödeme planı"), c.header.OZELKOD1);
    StrToWideArray(QStringLiteral("KOD2"), c.header.OZELKOD2);
    StrToWideArray(QStringLiteral("KOD3"), c.header.OZELKOD3);
    const double vade = toDayNumber(QDate(2024, 4, 1));
    int position = 0;
    for (const qint32 kind : kinds) {
        // Counts from 1 across all kinds, so neither an amount nor a document number repeats
        // within a collection.
        ++position;
        auto item = zeroed<TCariGirisSatirRecord>();
        item.ISLEM = kind;
        item.TUTAR = 10.0 * position;
        c.items.push_back(item);
        if (kind == kItemCek) {
            auto cek = zeroed<TCekGirisRecord>();
            StrToWideArray(QStringLiteral("ZRT"), cek.BANKA);
            StrToWideArray(QStringLiteral("Kadıköy"), cek.SUBE);
            StrToWideArray(QStringLiteral("12345"), cek.HESAPNO);
            StrToWideArray(QStringLiteral("C%1").arg(position), cek.BELGENO);
            StrToWideArray(QStringLiteral("İstanbul"), cek.KESIDEYERI);
            StrToWideArray(QStringLiteral("Ali Veli"), cek.KESIDEEDEN);
            // Taken from the item, so that the detail record and its item carry the same amount;
            // notes and cards do likewise.
            cek.TUTARI = item.TUTAR;
            cek.VADE = vade;
            cek.KESIDETARIHI = toDayNumber(kDocumentTime.date());
            c.cekler.push_back(cek);
        } else if (kind == kItemSenet) {
            auto senet = zeroed<TSenetGirisRecord>();
            StrToWideArray(QStringLiteral("İzmir"), senet.KESIDEYERI);
            StrToWideArray(QStringLiteral("Ayşe Kaya"), senet.KESIDEEDEN);
            senet.KESIDETARIHI = toDayNumber(kDocumentTime.date());
            StrToWideArray(QStringLiteral("Bursa"), senet.SEHIR);
            StrToWideArray(QStringLiteral("Nilüfer"), senet.VERGIDAIRESI);
            StrToWideArray(QStringLiteral("1111111111"), senet.VERGINOSU);
            StrToWideArray(QStringLiteral("S%1").arg(position), senet.BELGENO);
            StrToWideArray(QStringLiteral("Cadde 1"), senet.ADRES1);
            StrToWideArray(QStringLiteral("Kat 2"), senet.ADRES2);
            senet.TUTARI = item.TUTAR;
            senet.VADE = vade;
            c.senetler.push_back(senet);
        } else if (kind == kItemKart) {
            auto kart = zeroed<TVisaGirisRecord>();
            StrToWideArray(QStringLiteral("GRN"), kart.BANKA);
            StrToWideArray(QStringLiteral("Bonus"), kart.KARTADI);
            StrToWideArray(QStringLiteral("4543 2101 2345 6789"), kart.KARTNOSU);
            StrToWideArray(QStringLiteral("K%1").arg(position), kart.BELGENO);
            StrToWideArray(QStringLiteral("ONAY1"), kart.ONAYKODU);
            kart.SONKULLANMATARIHI = toDayNumber(QDate(2027, 12, 31));
            kart.TUTARI = item.TUTAR;
            kart.TAKSITSAYISI = 3;
            c.kartlar.push_back(kart);
        }
    }
    // Set last because it counts the finished items; an empty list of kinds gives 0.
    c.header.HAREKETSAYISI = static_cast<qint32>(c.items.size());
    return c;
}

TYeniCariRecord yeniCari()
{
    auto c = zeroed<TYeniCariRecord>();
    // The texts of this record and of TKasaIslemRecord go in through StrToShortWideArray, those of
    // the other records through StrToWideArray.
    StrToShortWideArray(QStringLiteral("Y-001"), c.FIRMAKODU);
    // The apostrophe tries the quoting of whatever SQL is built from this record.
    StrToShortWideArray(QStringLiteral("O'Neil"), c.FIRMAADI);
    StrToShortWideArray(QStringLiteral("X Ltd"), c.FIRMAUNVANI);
    StrToShortWideArray(QStringLiteral("Kadıköy"), c.VERGIDAIRESI);
    StrToShortWideArray(QStringLiteral("1234567890"), c.VERGINO);
    StrToShortWideArray(QStringLiteral("İstanbul"), c.SEHIR);
    StrToShortWideArray(QStringLiteral("Moda"), c.ILCE);
    StrToShortWideArray(QStringLiteral("02161234567"), c.TELEFON1);
    StrToShortWideArray(QStringLiteral("Bahariye Cd. 1"), c.ADRES);
    StrToShortWideArray(QStringLiteral("K1"), c.KOD1);
    StrToShortWideArray(QStringLiteral("K2"), c.KOD2);
    // Filled although its text says it is not sent: a test can then tell a field that was left out
    // from one that was merely empty.
    StrToShortWideArray(QStringLiteral("not sent"), c.KOD3);
    return c;
}

TKasaIslemRecord kasaIslem()
{
    auto r = zeroed<TKasaIslemRecord>();
    // The full time goes into TARIH here; the document headers keep it in KAYITTARIHI and give
    // TARIH the date alone.
    r.TARIH = toDayNumber(kDocumentTime);
    r.KASA = 2;
    r.ISLEM = 7;
    r.PARABIRIMI = 1;
    StrToShortWideArray(QStringLiteral("Kırtasiye"), r.ACIKLAMA);
    r.TUTAR = 12.5;
    return r;
}

} // namespace vl::test
