/*
 * Shapes the shared sample uploads into LOGO documents: each function takes a sample, overwrites
 * the fields the LOGO tests look for and returns it by value, so a test can change its copy
 * freely. The indexes assume that the invoice and transfer samples have at least two lines.
 */
#include "LogoUploads.h"

#include "records/TextFields.h"

namespace vl::test {

using namespace vl::records;

FaturaStream logoFatura()
{
    FaturaStream f = sampleFatura();
    TFaturaBaslikRecord& h = f.header;
    h.KDV = 48;
    h.SATIRISKONTOSU = 25.5;
    h.ISTIYOR = 1;
    h.SIPARISID = 31;
    StrToWideArray(QStringLiteral("K-1"), h.KAMPANYA);
    StrToShortWideArray(QStringLiteral("ADET"), f.lines[0].BIRIMADI);
    f.lines[0].SATIRID = 301;
    StrToShortWideArray(QStringLiteral("KOLİ"), f.lines[1].BIRIMADI);
    f.lines[1].VARYANTID = 9;
    return f;
}

DepoHareketStream logoDepoHareket()
{
    DepoHareketStream d = sampleDepoHareket();
    // Kept by hand: a new price or amount on a line needs a new total here.
    d.header.TUTARI = 195;
    d.lines[0].KDV = 18;
    d.lines[0].FIYATI = 55;
    d.lines[1].KDV = 8;
    d.lines[1].FIYATI = 20;
    return d;
}

CollectionStream logoCollection(std::initializer_list<CollectionKind> kinds)
{
    CollectionStream c = sampleCollection(CollectionKind::Nakit);
    c.items.clear();
    TCariGirisRecord& h = c.header;
    StrToWideArray(QStringLiteral("T-9"), h.BELGENO);
    StrToWideArray(QStringLiteral("OK5"), h.OZELKOD5);
    h.KAYITTARIHI = day(2024, 3, 3, 14, 5, 9);
    h.TUTARI = 0;
    for (const CollectionKind kind : kinds) {
        const CollectionStream one = sampleCollection(kind);
        // Only the first item of a sample is taken, while all its detail records are copied.
        c.items.push_back(one.items.front());
        c.cekler.insert(c.cekler.end(), one.cekler.begin(), one.cekler.end());
        c.senetler.insert(c.senetler.end(), one.senetler.begin(), one.senetler.end());
        c.kartlar.insert(c.kartlar.end(), one.kartlar.begin(), one.kartlar.end());
        h.TUTARI += one.items.front().TUTAR;
    }
    // Counted at the end, so that it agrees with the items however many kinds were given; none
    // gives 0.
    h.HAREKETSAYISI = static_cast<qint32>(c.items.size());
    return c;
}

} // namespace vl::test
