/*
 * Builds test uploads by copying a shared sample and changing fields, so a caller gets its own
 * value to alter further. The mixed collection derives its header's count and total from the
 * finished item list.
 */
#include "CodesUploads.h"

#include "records/TextFields.h"

namespace vl::test {

using namespace vl::records;

FaturaStream codesFatura()
{
    FaturaStream f = sampleFatura();
    auto c = zeroed<TFaturaSatirRecord>();
    c.STOKID = 8;
    c.BIRIMID = 9;
    c.MIKTARI = 4;
    c.KDV = 1;
    c.FIYATI = 7.5;
    f.lines.push_back(c);
    return f;
}

DepoHareketStream codesTransfer()
{
    DepoHareketStream d = sampleDepoHareket();
    d.header.DEPOID = 3;
    d.header.GIRDEPOID = 5;
    return d;
}

CollectionStream mixedCollection()
{
    CollectionStream c = sampleCollection(CollectionKind::Nakit);
    const CollectionStream cek = sampleCollection(CollectionKind::Cek);
    const CollectionStream senet = sampleCollection(CollectionKind::Senet);
    const CollectionStream kart = sampleCollection(CollectionKind::Kart);
    const CollectionStream diger = sampleCollection(CollectionKind::Diger);
    auto cash = c.items.front();
    cash.TUTAR = 50;
    // The braced list copies its elements before the assignment replaces c.items, so
    // c.items.front() may still be read inside it. The cash item appears twice, once with 100 and
    // once with 50.
    c.items = {c.items.front(), cek.items.front(), cash, senet.items.front(), kart.items.front(), diger.items.front()};
    c.cekler = cek.cekler;
    c.senetler = senet.senetler;
    c.kartlar = kart.kartlar;
    StrToWideArray(QStringLiteral("T-9"), c.header.BELGENO);
    c.header.HAREKETSAYISI = static_cast<qint32>(c.items.size());
    // The sample's own total covers one item, so it is rebuilt from all six: 100 + 250 + 50 + 300
    // + 120 + 75 = 895.
    c.header.TUTARI = 0;
    for (const auto& item : c.items)
        c.header.TUTARI += item.TUTAR;
    return c;
}

} // namespace vl::test
