/*
 * Turns the records of a print job into rows of the named datasets a report template reads.
 * defineJobDatasets sets up the names and fields; each filler then clears its own datasets and
 * adds the new rows. The field names are written twice, in the definitions and in the fillers, and
 * the two spellings have to stay the same. Amounts go in as unformatted numbers, apart from
 * KDVTUTARI in the KDV bases, which is text.
 */
#include "JobDatasets.h"

#include "core/DocumentFigures.h"
#include "records/DayNumber.h"
#include "records/PrintBlocks.h"
#include "records/TextFields.h"

#include <charconv>

namespace vl::print {

using namespace vl::records;

namespace {

QString cut(const QString& text, int size)
{
    return text.left(size);
}

QString text64(const TString64& t)
{
    return cut(ShortWideArrayToStr(t), 64);
}

// A day number of 0 stands for no date and gives an empty value, which keeps the calendar day
// numbered 0 out of the report.
QVariant dateTime(double dayNumber)
{
    return dayNumber == 0 ? QVariant() : QVariant(fromDayNumber(dayNumber));
}

} // namespace

QString shortestText(float value)
{
    // The shortest text of a float has at most 15 characters, so the conversion cannot run out of
    // room.
    char buffer[32];
    // The value has to stay a float here: 0.1f gives 0.1, while the same value widened to double
    // first would give 0.10000000149011612. The locale plays no part.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no closing zero, so the length comes from result.ptr.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

void defineJobDatasets(ReportData& data)
{
    // Splits on single spaces, so two in a row would define a field with an empty name.
    auto words = [](const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
    data.defineDataset(dataset::dhBaslik, words("GIRISDEPO CIKISDEPO PERSONEL"));
    data.defineDataset(dataset::dhDetay,
                       words("CINSI STOKKODU BIRIMADI CARPAN ISKONTO1 ISKONTO2 ISKONTO3 ISKONTO4 MIKTARI FIYATI"));
    // The literals below join into one; the space at the end of the first keeps EMAIL and
    // TCKIMLIKNO two fields.
    data.defineDataset(dataset::ftCari,
                       words("FIRMAKODU FIRMAADI FIRMAUNVANI VERGIDAIRESI VERGINOSU WEB EMAIL "
                             "TCKIMLIKNO ADRES BAKIYE SONTAHSILAT"));
    data.defineDataset(dataset::ftFaturaBaslik,
                       words("KOD1 KOD2 DEPO BELGENO PLASIYER TARIH SAAT ISK1Y ISK2Y ISK1T "
                             "ISK2T KDVT TUTARI SATIRISKONTOSU ARATOPLAM OTVT"));
    data.defineDataset(dataset::ftFaturaDetay,
                       words("CINSI BIRIMADI STOKKODU BARKOD ISK1 ISK2 ISK3 ISK4 ISKT KDV KDVT "
                             "FIYATI MIKTARI KDVDAHILFIYAT TUTARI KDVDAHILTUTAR"));
    data.defineDataset(dataset::kdvMatrah, words("MATRAH KDV KDVTUTARI"));
}

void FillDepoHareket(ReportData& data, const QString& girisDepo, const QString& cikisDepo, const QByteArray& block,
                     const QString& personel)
{
    // The header row goes in even when the block holds no lines, so a movement without lines still
    // has its depots and person.
    data.clearRows(dataset::dhBaslik);
    data.addRow(dataset::dhBaslik,
                {{QStringLiteral("GIRISDEPO"), cut(girisDepo, 64)},
                 {QStringLiteral("CIKISDEPO"), cut(cikisDepo, 64)},
                 {QStringLiteral("PERSONEL"), cut(personel, 128)}});
    data.clearRows(dataset::dhDetay);
    for (const TSDepoHareketDetay& d : readDepoHareketBlock(block))
        data.addRow(dataset::dhDetay,
                    {{QStringLiteral("CINSI"), text64(d.CINSI)},
                     {QStringLiteral("STOKKODU"), text64(d.STOKKODU)},
                     {QStringLiteral("BIRIMADI"), text64(d.BIRIMADI)},
                     {QStringLiteral("CARPAN"), double(d.CARPAN)},
                     {QStringLiteral("ISKONTO1"), double(d.ISKONTO1)},
                     {QStringLiteral("ISKONTO2"), double(d.ISKONTO2)},
                     {QStringLiteral("ISKONTO3"), double(d.ISKONTO3)},
                     {QStringLiteral("ISKONTO4"), double(d.ISKONTO4)},
                     {QStringLiteral("MIKTARI"), double(d.MIKTARI)},
                     {QStringLiteral("FIYATI"), double(d.FIYATI)}});
}

// One card gives one row. TCKIMLIKNO and ADRES have sizes of their own, so they bypass text64.
void ReadCariBlock(ReportData& data, const TSCariKart& c)
{
    data.clearRows(dataset::ftCari);
    data.addRow(dataset::ftCari,
                {{QStringLiteral("FIRMAKODU"), text64(c.FirmaKodu)},
                 {QStringLiteral("FIRMAADI"), text64(c.FirmaAdi)},
                 {QStringLiteral("FIRMAUNVANI"), text64(c.FirmaUnvani)},
                 {QStringLiteral("VERGIDAIRESI"), text64(c.VergiDairesi)},
                 {QStringLiteral("VERGINOSU"), text64(c.VergiNosu)},
                 {QStringLiteral("WEB"), text64(c.WEB)},
                 {QStringLiteral("EMAIL"), text64(c.EMail)},
                 {QStringLiteral("TCKIMLIKNO"), cut(ShortWideArrayToStr(c.TCKimlikNo), 60)},
                 {QStringLiteral("ADRES"), cut(WideArrayToStr(c.Adres), 255)},
                 {QStringLiteral("BAKIYE"), double(c.Bakiye)},
                 {QStringLiteral("SONTAHSILAT"), double(c.sonTahsilat)}});
}

// The record's Tutari is taken as the net and comes out as ARATOPLAM, while the field TUTARI gets
// the total with the taxes. The discount fields are copied as they are and play no part in these
// figures.
void ReadFaturaBaslik(ReportData& data, const TSFatura& f)
{
    // The figures the device's screen and its own printouts show.
    const DocumentFigures shown = DocumentFigures::fromNet(f.Tutari, f.KDVT, f.OTVT);
    // fromNet can throw, so it runs before the dataset is touched: on AmountError no row has been
    // cleared or added.
    data.clearRows(dataset::ftFaturaBaslik);
    data.addRow(dataset::ftFaturaBaslik,
                {{QStringLiteral("KOD1"), text64(f.Kod1)},
                 {QStringLiteral("KOD2"), text64(f.Kod2)},
                 {QStringLiteral("DEPO"), text64(f.Depo)},
                 {QStringLiteral("BELGENO"), text64(f.BelgeNo)},
                 {QStringLiteral("PLASIYER"), text64(f.Plasiyer)},
                 {QStringLiteral("TARIH"), dateTime(f.Tarih)},
                 {QStringLiteral("SAAT"), dateTime(f.Saat)},
                 {QStringLiteral("ISK1Y"), double(f.Isk1Y)},
                 {QStringLiteral("ISK2Y"), double(f.Isk2Y)},
                 {QStringLiteral("ISK1T"), double(f.Isk1T)},
                 {QStringLiteral("ISK2T"), double(f.Isk2T)},
                 {QStringLiteral("KDVT"), shown.kdv},
                 {QStringLiteral("TUTARI"), shown.total},
                 {QStringLiteral("SATIRISKONTOSU"), double(f.SatirIskontosu)},
                 {QStringLiteral("ARATOPLAM"), shown.net},
                 {QStringLiteral("OTVT"), shown.otv}});
}

// The cut to 20 leaves KDVTUTARI whole, since shortestText gives at most 15 characters.
void ReadKdvMatrah(ReportData& data, const std::vector<TSKDVMatrahlari>& entries)
{
    data.clearRows(dataset::kdvMatrah);
    // A base that is not a number fails the test below just as 0 or a negative one does, and gives
    // no row.
    for (const TSKDVMatrahlari& k : entries)
        if (k.Matrah > 0)
            data.addRow(dataset::kdvMatrah,
                        {{QStringLiteral("MATRAH"), double(k.Matrah)},
                         {QStringLiteral("KDV"), double(k.KDV)},
                         {QStringLiteral("KDVTUTARI"), cut(shortestText(k.KDVTutari), 20)}});
}

void ReadFaturaDetay(ReportData& data, const std::vector<TSFaturaDetay>& lines)
{
    data.clearRows(dataset::ftFaturaDetay);
    for (const TSFaturaDetay& d : lines) {
        // Held as double, so the products below are worked out in double precision; they are not
        // rounded.
        const double fiyati = d.FIYATI;
        const double miktari = d.MIKTARI;
        // With KDV 20, FIYATI 50 and MIKTARI 3 this gives 60, and the row then has TUTARI 150 and
        // KDVDAHILTUTAR 180. The ISK fields are copied beside them and do not lower these
        // products.
        const double kdvDahilFiyat = (double(d.KDV) + 100) / 100 * fiyati;
        data.addRow(dataset::ftFaturaDetay,
                    {{QStringLiteral("CINSI"), text64(d.Cinsi)},
                     {QStringLiteral("BIRIMADI"), text64(d.BirimAdi)},
                     {QStringLiteral("STOKKODU"), text64(d.StokKodu)},
                     {QStringLiteral("BARKOD"), text64(d.Barkod)},
                     {QStringLiteral("ISK1"), double(d.ISKONTO1)},
                     {QStringLiteral("ISK2"), double(d.ISKONTO2)},
                     {QStringLiteral("ISK3"), double(d.ISKONTO3)},
                     {QStringLiteral("ISK4"), double(d.ISKONTO4)},
                     {QStringLiteral("ISKT"), double(d.ISKONTOTOPLAMI)},
                     {QStringLiteral("KDV"), double(d.KDV)},
                     {QStringLiteral("KDVT"), double(d.KDVTUTARI)},
                     {QStringLiteral("FIYATI"), fiyati},
                     {QStringLiteral("MIKTARI"), miktari},
                     {QStringLiteral("KDVDAHILFIYAT"), kdvDahilFiyat},
                     {QStringLiteral("TUTARI"), miktari * fiyati},
                     {QStringLiteral("KDVDAHILTUTAR"), miktari * kdvDahilFiyat}});
    }
}

} // namespace vl::print
