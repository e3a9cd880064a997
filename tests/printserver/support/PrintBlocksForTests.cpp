/*
 * Builds label and document blocks with fixed sample values, so that tests can rely on exact sizes
 * and totals. Labels are made one by one and joined into a block, while a document is filled in a
 * stream object that turns itself into bytes.
 */
#include "PrintBlocksForTests.h"

#include "records/TextFields.h"

namespace vl::test {

using namespace vl::records;

TFiyatGor etiket(const QString& stokKodu, const QString& barkod, float fiyati, float kdv, int kopya)
{
    // Starts from zeros, so fields not set below have a known value.
    TFiyatGor g = zeroed<TFiyatGor>();
    StrToWideArray(stokKodu, g.StokKodu);
    StrToWideArray(QStringLiteral("Çay 500 g"), g.Cinsi);
    StrToWideArray(barkod, g.Barkod);
    StrToWideArray(QStringLiteral("ADET"), g.BirimAdi);
    g.Fiyati = fiyati;
    g.KDV = kdv;
    g.Carpan = 1;
    g.kopyaSayisi = kopya;
    return g;
}

// The records follow one another with nothing in between; one label gives 2084 bytes.
QByteArray etiketBlock(const std::vector<TFiyatGor>& labels)
{
    QByteArray block;
    for (const TFiyatGor& g : labels)
        appendRecord(block, g);
    return block;
}

QByteArray faturaBlock(int lines)
{
    FaturaPrintStream doc;
    StrToShortWideArray(QStringLiteral("C-001"), doc.cari.FirmaKodu);
    StrToShortWideArray(QStringLiteral("Çınar Gıda"), doc.cari.FirmaAdi);
    StrToShortWideArray(QStringLiteral("Çınar Gıda Ltd. Şti."), doc.cari.FirmaUnvani);
    StrToWideArray(QStringLiteral("Atatürk Cad. 12, İzmir"), doc.cari.Adres);
    doc.fatura.Tip = 1;
    doc.fatura.KalemSayisi = lines;
    StrToShortWideArray(QStringLiteral("A-000017"), doc.fatura.BelgeNo);
    StrToShortWideArray(QStringLiteral("Merkez"), doc.fatura.Depo);
    StrToShortWideArray(QStringLiteral("Şükrü Öztürk"), doc.fatura.Plasiyer);
    doc.fatura.Tarih = 45000;
    doc.fatura.Saat = 45000.5;
    // Each line is 10 x 3 = 30 with 18% VAT, 5.4. Three lines give 90 and 16.2, and the single VAT
    // base below must carry the same sums. Change these together with the line values.
    doc.fatura.Tutari = float(30 * lines);
    doc.fatura.KDVT = float(5.4 * lines);
    TSKDVMatrahlari k = zeroed<TSKDVMatrahlari>();
    k.Matrah = float(30 * lines);
    k.KDV = 18;
    k.KDVTutari = float(5.4 * lines);
    doc.kdvMatrahlari = {k};
    // Must add exactly as many lines as KalemSayisi announces.
    for (int i = 1; i <= lines; ++i) {
        TSFaturaDetay d = zeroed<TSFaturaDetay>();
        StrToShortWideArray(QStringLiteral("Ürün %1").arg(i), d.Cinsi);
        StrToShortWideArray(QStringLiteral("STK-%1").arg(i), d.StokKodu);
        StrToShortWideArray(QStringLiteral("ADET"), d.BirimAdi);
        d.FIYATI = 10;
        d.MIKTARI = 3;
        d.KDV = 18;
        doc.satirlar.push_back(d);
    }
    return doc.toBytes();
}

} // namespace vl::test
