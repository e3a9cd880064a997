/*
 * Builds fixed upload records in memory for tests. Each function starts from a zeroed record and
 * sets chosen fields, so whatever it does not name stays zero. Documents and collections are a
 * header plus lists of lines or details, returned by value; the two new-card samples are single
 * records. Totals, periods and counts are mostly written by hand beside the values they belong to,
 * so a change to a line or date has to be carried over to its header.
 */
#include "SampleUploads.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::test {

using namespace vl::records;

// The date-time is built in UTC, so the machine's time zone and its clock changes play no part in
// it. With the default time arguments the result stands for midnight.
double day(int y, int m, int d, int h, int min, int s)
{
    return toDayNumber(QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC));
}

FaturaStream sampleFatura()
{
    // The header starts zeroed and the line list empty; h refers into f, so filling h fills the
    // stream that is returned.
    FaturaStream f{zeroed<TFaturaBaslikRecord>(), {}};
    TFaturaBaslikRecord& h = f.header;
    h.CARIID = kCari;
    // Line amounts before discount are 2 × 120 + 1.5 × 40 = 300; with the header's KDV of 54 that
    // makes 354.
    h.TUTARI = 354;
    StrToWideArray(QStringLiteral("S-0042"), h.BELGENO);
    StrToWideArray(QStringLiteral("Pazartesi teslim"), h.ACIKLAMA);
    h.TARIH = day(2024, 3, 3);
    h.ISKONTOTIP = 1;
    h.ALTISKONTO1Y = 5;
    // 5 percent of the 300 line total is 15, so this follows from ALTISKONTO1Y.
    h.ALTISKONTO1 = 15;
    h.SATIRISKONTOSU = 12.5;
    StrToWideArray(QStringLiteral("K1"), h.OZELKOD1);
    StrToWideArray(QStringLiteral("K5"), h.OZELKOD5);
    h.DEPOID = 2;
    h.PERSONELID = kPersonel;
    h.KDV = 54;
    // Month and year repeat TARIH as separate fields; nothing derives them, so they must be
    // changed together with it.
    h.AY = 3;
    h.YIL = 2024;
    // The same day as TARIH but with a time of day, so a mix-up of the two fields, or a lost time,
    // shows in the result.
    h.KAYITTARIHI = day(2024, 3, 3, 14, 5, 9);
    h.VADE = day(2024, 4, 2);
    // The only negative figure in these samples.
    h.OTVTUTARI = -3.5;
    h.SUBEID = 4;

    auto a = zeroed<TFaturaSatirRecord>();
    a.STOKID = 3;
    a.BIRIMID = 4;
    a.MIKTARI = 2;
    a.KDV = 18;
    // 18 percent of 2 × 120 = 240 is 43.2; the discount is not taken off first.
    a.KDVTUTARI = 43.2;
    a.ISKONTO1 = 10;
    a.FIYATI = 120;
    // ISKONTO1 of 10 percent on 240.
    a.ISKONTOTOPLAMI = 24;
    auto b = zeroed<TFaturaSatirRecord>();
    b.STOKID = 6;
    b.BIRIMID = 7;
    b.MIKTARI = 1.5;
    b.KDV = 8;
    b.KDVTUTARI = 4.8;
    b.ISKONTO2 = 2.5;
    b.ISKONTO3 = 1.25;
    b.ISKONTO4 = 0.5;
    b.FIYATI = 40;
    // The three rates are added, not applied one after another: 2.5 + 1.25 + 0.5 = 4.25 percent of
    // 1.5 × 40 = 60 gives 2.55.
    b.ISKONTOTOPLAMI = 2.55;
    b.RENKID = 2;
    b.DESENID = 3;
    b.BEDENID = 1;
    b.OTVYUZDE = 2.5;
    // 2.5 percent of 60.
    b.OTVTUTARI = 1.5;
    f.lines = {a, b};
    return f;
}

DepoHareketStream sampleDepoHareket()
{
    DepoHareketStream d{zeroed<TDepoHareketBaslikRecord>(), {}};
    TDepoHareketBaslikRecord& h = d.header;
    h.CARIID = 3;
    // A figure of its own, not worked out from the lines: 3 × 55 would be 165.
    h.TUTARI = 99;
    StrToWideArray(QStringLiteral("D-7"), h.BELGENO);
    StrToWideArray(QStringLiteral("Araç 2"), h.ACIKLAMA);
    h.TARIH = day(2024, 3, 3);
    h.DEPOID = 1;
    h.GIRDEPOID = 2;
    h.PERSONELID = kPersonel;
    h.AY = 3;
    h.YIL = 2024;
    h.KAYITTARIHI = day(2024, 3, 3, 14, 5, 9);
    h.VADE = day(2024, 3, 3);
    auto a = zeroed<TDepoHareketSatirRecord>();
    a.STOKID = 3;
    a.BIRIMID = 4;
    a.MIKTARI = 3;
    a.FIYATI = 55; // the device's price is not stored
    auto b = zeroed<TDepoHareketSatirRecord>();
    b.STOKID = 6;
    b.BIRIMID = 7;
    b.MIKTARI = 1.5;
    b.RENKID = 2;
    b.DESENID = 3;
    b.BEDENID = 1;
    d.lines = {a, b};
    return d;
}

// The switch fills the one item and, except for Nakit and Diger, exactly one detail list; the
// other lists stay empty. The header's count and total are set after it, when the item's amount is
// known.
CollectionStream sampleCollection(CollectionKind kind)
{
    CollectionStream c;
    c.header = zeroed<TCariGirisRecord>();
    TCariGirisRecord& h = c.header;
    StrToWideArray(QStringLiteral("Mart tahsilatı"), h.ACIKLAMA);
    if (kind != CollectionKind::Nakit)
        StrToWideArray(QStringLiteral("T-9"), h.BELGENO);
    h.TARIH = day(2024, 3, 3);
    h.CARIID = kCari;
    h.PERSONELID = kPersonel;
    StrToWideArray(QStringLiteral("OK1"), h.OZELKOD1);
    h.KAYITTARIHI = day(2024, 3, 3, 9, 41, 7);
    h.KASA = 2;
    // Declared ahead of the switch because the code after it still needs the item.
    auto item = zeroed<TCariGirisSatirRecord>();
    switch (kind) {
    case CollectionKind::Nakit:
        item.ISLEM = kItemNakit;
        item.TUTAR = 100;
        break;
    case CollectionKind::Diger:
        item.ISLEM = kItemDiger;
        item.TUTAR = 75;
        StrToWideArray(QStringLiteral("Havale"), item.ACIKLAMA);
        break;
    // The braces give cek its own scope; C++ does not let a later case label jump past an
    // initialised variable.
    case CollectionKind::Cek: {
        item.ISLEM = kItemCek;
        item.TUTAR = 250;
        auto cek = zeroed<TCekGirisRecord>();
        StrToWideArray(QStringLiteral("Ziraat"), cek.BANKA);
        StrToWideArray(QStringLiteral("Kızılay"), cek.SUBE);
        StrToWideArray(QStringLiteral("123-4"), cek.HESAPNO);
        StrToWideArray(QStringLiteral("C-55"), cek.BELGENO);
        StrToWideArray(QStringLiteral("Ankara"), cek.KESIDEYERI);
        StrToWideArray(QStringLiteral("Ahmet Yılmaz"), cek.KESIDEEDEN);
        StrToWideArray(QStringLiteral("Ayşe Kaya"), cek.CIROEDEN);
        // Repeats item.TUTAR; the two must stay equal for item and detail to agree.
        cek.TUTARI = 250;
        cek.VADE = day(2024, 5, 2);
        // Two days before the collection's own date of 3 March, while VADE lies after it, so the
        // three dates stay distinguishable.
        cek.KESIDETARIHI = day(2024, 3, 1);
        c.cekler = {cek};
        break;
    }
    case CollectionKind::Senet: {
        item.ISLEM = kItemSenet;
        item.TUTAR = 300;
        auto senet = zeroed<TSenetGirisRecord>();
        StrToWideArray(QStringLiteral("İzmir"), senet.KESIDEYERI);
        StrToWideArray(QStringLiteral("Mehmet Öz"), senet.KESIDEEDEN);
        senet.KESIDETARIHI = day(2024, 3, 2);
        StrToWideArray(QStringLiteral("İzmir"), senet.SEHIR);
        StrToWideArray(QStringLiteral("Konak"), senet.VERGIDAIRESI);
        StrToWideArray(QStringLiteral("1234567890"), senet.VERGINOSU);
        StrToWideArray(QStringLiteral("S-3"), senet.BELGENO);
        StrToWideArray(QStringLiteral("Cumhuriyet Cd. 5"), senet.ADRES1);
        StrToWideArray(QStringLiteral("Kat 2"), senet.ADRES2);
        // Equal to item.TUTAR, as with the cheque.
        senet.TUTARI = 300;
        senet.VADE = day(2024, 6, 30);
        StrToWideArray(QStringLiteral("Ali Can"), senet.CIROEDEN);
        c.senetler = {senet};
        break;
    }
    case CollectionKind::Kart: {
        item.ISLEM = kItemKart;
        item.TUTAR = 120;
        auto kart = zeroed<TVisaGirisRecord>();
        StrToWideArray(QStringLiteral("ZRT"), kart.BANKA);
        StrToWideArray(QStringLiteral("Bonus"), kart.KARTADI);
        StrToWideArray(QStringLiteral("4543 6012 3456 7890"), kart.KARTNOSU);
        StrToWideArray(QStringLiteral("P-1"), kart.BELGENO);
        StrToWideArray(QStringLiteral("A1B2"), kart.ONAYKODU);
        kart.SONKULLANMATARIHI = day(2027, 8, 31);
        kart.ISLEMTARIHI = day(2024, 3, 3);
        kart.TUTARI = 120;
        // 120 in three parts is 40 each, which divides without a remainder.
        kart.TAKSITSAYISI = 3;
        c.kartlar = {kart};
        break;
    }
    }
    c.items = {item};
    // Must match the size of c.items, which is one for each kind.
    h.HAREKETSAYISI = 1;
    // Taken from the item, so a Cek collection totals 250 and a Kart collection 120.
    h.TUTARI = item.TUTAR;
    return c;
}

// The text goes in through StrToShortWideArray, not the StrToWideArray of the document samples.
// Several values hold Turkish letters outside Latin-1, such as ş and ı, so a lossy conversion
// shows.
TYeniCariRecord sampleYeniCari()
{
    auto r = zeroed<TYeniCariRecord>();
    StrToShortWideArray(QStringLiteral("C-100"), r.FIRMAKODU);
    StrToShortWideArray(QStringLiteral("Çınar Market"), r.FIRMAADI);
    StrToShortWideArray(QStringLiteral("Çınar Gıda Ltd. Şti."), r.FIRMAUNVANI);
    StrToShortWideArray(QStringLiteral("Çankaya"), r.VERGIDAIRESI);
    StrToShortWideArray(QStringLiteral("9876543210"), r.VERGINO);
    StrToShortWideArray(QStringLiteral("Ankara"), r.SEHIR);
    StrToShortWideArray(QStringLiteral("Çankaya"), r.ILCE);
    StrToShortWideArray(QStringLiteral("0312 555 11 22"), r.TELEFON1);
    StrToShortWideArray(QStringLiteral("Atatürk Blv. 1"), r.ADRES);
    StrToShortWideArray(QStringLiteral("A"), r.KOD1);
    StrToShortWideArray(QStringLiteral("B"), r.KOD2);
    // KOD3 to KOD5 are filled with text that names itself, so it is easy to recognise if it turns
    // up in a result.
    StrToShortWideArray(QStringLiteral("not stored 3"), r.KOD3);
    StrToShortWideArray(QStringLiteral("not stored 4"), r.KOD4);
    StrToShortWideArray(QStringLiteral("not stored 5"), r.KOD5);
    return r;
}

TYeniStokRecord sampleYeniStok()
{
    auto r = zeroed<TYeniStokRecord>();
    StrToShortWideArray(QStringLiteral("ST-9"), r.STOKKODU);
    StrToShortWideArray(QStringLiteral("Fındık 500 g"), r.CINSI);
    StrToShortWideArray(QStringLiteral("PAKET"), r.BIRIMADI);
    StrToShortWideArray(QStringLiteral("8690000000099"), r.BARKOD);
    StrToShortWideArray(QStringLiteral("Kuruyemiş"), r.GRUPADI);
    StrToShortWideArray(QStringLiteral("Fındık"), r.ALTGRUPADI);
    StrToShortWideArray(QStringLiteral("K1"), r.KOD1);
    StrToShortWideArray(QStringLiteral("K5"), r.KOD5);
    // Five decimals make rounding visible: kept to four places this becomes 12.3457.
    r.SATISFIYATI1 = 12.34567;
    r.KDV = 8;
    r.KDVDAHIL = 1;
    return r;
}

} // namespace vl::test
