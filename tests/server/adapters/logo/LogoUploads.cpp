#include "LogoUploads.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::test {

using namespace vl::records;

double day(int y, int m, int d, int h, int min, int s)
{
    return toDayNumber(QDateTime(QDate(y, m, d), QTime(h, min, s)));
}

FaturaStream sampleFatura()
{
    FaturaStream f{zeroed<TFaturaBaslikRecord>(), {}};
    TFaturaBaslikRecord& h = f.header;
    h.CARIID = kCari;
    h.TUTARI = 354;
    StrToWideArray(QStringLiteral("S-0042"), h.BELGENO);
    h.TARIH = day(2024, 3, 3);
    h.ALTISKONTO1 = 15;
    h.SATIRISKONTOSU = 25.5;
    h.DEPOID = 2;
    h.PERSONELID = kPersonel;
    h.KDV = 48;
    h.KAYITTARIHI = day(2024, 3, 3, 14, 5, 9);
    h.ISTIYOR = 1;
    h.SIPARISID = 31;
    StrToWideArray(QStringLiteral("K-1"), h.KAMPANYA);

    auto a = zeroed<TFaturaSatirRecord>();
    a.STOKID = 3;
    a.BIRIMID = 4;
    a.MIKTARI = 2;
    a.KDV = 18;
    a.KDVTUTARI = 43.2;
    a.ISKONTO1 = 10;
    a.FIYATI = 120;
    StrToShortWideArray(QStringLiteral("ADET"), a.BIRIMADI);
    a.SATIRID = 301;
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
    StrToShortWideArray(QStringLiteral("KOLİ"), b.BIRIMADI);
    b.VARYANTID = 9;
    f.lines = {a, b};
    return f;
}

DepoHareketStream sampleDepoHareket()
{
    DepoHareketStream d{zeroed<TDepoHareketBaslikRecord>(), {}};
    TDepoHareketBaslikRecord& h = d.header;
    h.TUTARI = 195;
    StrToWideArray(QStringLiteral("D-7"), h.BELGENO);
    h.TARIH = day(2024, 3, 3);
    h.DEPOID = 1;
    h.GIRDEPOID = 2;
    h.PERSONELID = kPersonel;
    h.KAYITTARIHI = day(2024, 3, 3, 14, 5, 9);
    auto a = zeroed<TDepoHareketSatirRecord>();
    a.STOKID = 3;
    a.BIRIMID = 4;
    a.MIKTARI = 3;
    a.KDV = 18;
    a.FIYATI = 55;
    auto b = zeroed<TDepoHareketSatirRecord>();
    b.STOKID = 6;
    b.BIRIMID = 7;
    b.MIKTARI = 1.5;
    b.KDV = 8;
    b.FIYATI = 20;
    d.lines = {a, b};
    return d;
}

CollectionStream sampleCollection(std::initializer_list<CollectionKind> kinds)
{
    CollectionStream c;
    c.header = zeroed<TCariGirisRecord>();
    TCariGirisRecord& h = c.header;
    StrToWideArray(QStringLiteral("T-9"), h.BELGENO);
    h.TARIH = day(2024, 3, 3);
    h.CARIID = kCari;
    h.PERSONELID = kPersonel;
    StrToWideArray(QStringLiteral("OK5"), h.OZELKOD5);
    h.KAYITTARIHI = day(2024, 3, 3, 14, 5, 9);
    h.KASA = 2;
    for (const CollectionKind kind : kinds) {
        auto item = zeroed<TCariGirisSatirRecord>();
        switch (kind) {
        case CollectionKind::Nakit:
            item.ISLEM = kItemNakit;
            item.TUTAR = 100;
            break;
        case CollectionKind::Diger:
            item.ISLEM = kItemDiger;
            item.TUTAR = 75;
            break;
        case CollectionKind::Cek: {
            item.ISLEM = kItemCek;
            item.TUTAR = 250;
            auto cek = zeroed<TCekGirisRecord>();
            StrToWideArray(QStringLiteral("Ziraat"), cek.BANKA);
            StrToWideArray(QStringLiteral("Kızılay"), cek.SUBE);
            StrToWideArray(QStringLiteral("123-4"), cek.HESAPNO);
            StrToWideArray(QStringLiteral("Ankara"), cek.KESIDEYERI);
            StrToWideArray(QStringLiteral("Ahmet Yılmaz"), cek.KESIDEEDEN);
            cek.TUTARI = 250;
            cek.VADE = day(2024, 5, 2);
            cek.KESIDETARIHI = day(2024, 3, 1);
            c.cekler.push_back(cek);
            break;
        }
        case CollectionKind::Senet: {
            item.ISLEM = kItemSenet;
            item.TUTAR = 300;
            auto senet = zeroed<TSenetGirisRecord>();
            StrToWideArray(QStringLiteral("İzmir"), senet.KESIDEYERI);
            StrToWideArray(QStringLiteral("Mehmet Öz"), senet.KESIDEEDEN);
            senet.KESIDETARIHI = day(2024, 3, 2);
            senet.TUTARI = 300;
            senet.VADE = day(2024, 6, 30);
            c.senetler.push_back(senet);
            break;
        }
        case CollectionKind::Kart: {
            item.ISLEM = kItemKart;
            item.TUTAR = 120;
            auto kart = zeroed<TVisaGirisRecord>();
            StrToWideArray(QStringLiteral("ZRT"), kart.BANKA);
            StrToWideArray(QStringLiteral("4543 6012 3456 7890"), kart.KARTNOSU);
            StrToWideArray(QStringLiteral("A1B2"), kart.ONAYKODU);
            kart.TUTARI = 120;
            c.kartlar.push_back(kart);
            break;
        }
        }
        c.items.push_back(item);
        h.TUTARI += item.TUTAR;
    }
    h.HAREKETSAYISI = static_cast<qint32>(c.items.size());
    return c;
}

} // namespace vl::test
