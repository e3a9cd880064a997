// The print job records against their wire layout, and the reading of the
// three kinds of block with their short tails.

#include "records/PrintRecords.h"
#include "records/PrintBlocks.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace vl::records;

namespace {

// The expected layout of one record kind. The kind has to equal the name in RecordTraits, because
// the test looks the layout up by it.
struct GoldenPrintRecord {
    const char* kind;
    std::size_t size;
    std::vector<std::pair<const char*, std::uint32_t>> fields; // every field, in order
};

// Written down apart from the layout definitions, every field with its offset.
const std::vector<GoldenPrintRecord> kGoldenPrint = {
    {"TFiyatGor",
     2084,
     {{"StokKodu", 0},
      {"Cinsi", 512},
      {"Barkod", 1024},
      {"BirimAdi", 1536},
      {"KDV", 2048},
      {"Fiyati", 2052},
      {"Fiyati1", 2056},
      {"Fiyati2", 2060},
      {"Fiyati3", 2064},
      {"Fiyati4", 2068},
      {"AlisF", 2072},
      {"Carpan", 2076},
      {"kopyaSayisi", 2080}}},
    {"TSDepoHareketDetay",
     420,
     {{"BIRIMADI", 0},
      {"CINSI", 130},
      {"STOKKODU", 260},
      {"RESERVED390", 390},
      {"CARPAN", 392},
      {"ISKONTO1", 396},
      {"ISKONTO2", 400},
      {"ISKONTO3", 404},
      {"ISKONTO4", 408},
      {"MIKTARI", 412},
      {"FIYATI", 416}}},
    {"TSCariKart", 2228, {{"FirmaKodu", 0},      {"FirmaAdi", 130},       {"FirmaUnvani", 260},
                          {"VergiDairesi", 390}, {"VergiNosu", 520},      {"WEB", 650},
                          {"EMail", 780},        {"TCKimlikNo", 910},     {"OK1", 1040},
                          {"OK2", 1170},         {"OK3", 1300},           {"OK4", 1430},
                          {"OK5", 1560},         {"Adres", 1690},         {"RESERVED2202", 2202},
                          {"Bakiye", 2204},      {"sonTahsilat", 2208},   {"NakitTahsilat", 2212},
                          {"CekTahsilat", 2216}, {"SenetTahsilat", 2220}, {"VISATahsilat", 2224}}},
    {"TSFatura", 720, {{"Tip", 0},           {"KalemSayisi", 4}, {"OkumaSayisi", 8},     {"Kod1", 12},
                       {"Kod2", 142},        {"Depo", 272},      {"BelgeNo", 402},       {"Plasiyer", 532},
                       {"RESERVED662", 662}, {"Tarih", 664},     {"Saat", 672},          {"Isk1Y", 680},
                       {"Isk2Y", 684},       {"Isk1T", 688},     {"Isk2T", 692},         {"KDVT", 696},
                       {"OTVT", 700},        {"Tutari", 704},    {"MiktarToplami", 708}, {"SatirIskontosu", 712},
                       {"RESERVED716", 716}}},
    {"TSKDVMatrahlari", 12, {{"Matrah", 0}, {"KDV", 4}, {"KDVTutari", 8}}},
    {"TSFaturaDetay",
     568,
     {{"Cinsi", 0},
      {"BirimAdi", 130},
      {"StokKodu", 260},
      {"Barkod", 390},
      {"ISKONTO1", 520},
      {"ISKONTO2", 524},
      {"ISKONTO3", 528},
      {"ISKONTO4", 532},
      {"ISKONTOTOPLAMI", 536},
      {"KDV", 540},
      {"KDVTUTARI", 544},
      {"OTVYUZDE", 548},
      {"OTVTUTARI", 552},
      {"FIYATI", 556},
      {"MIKTARI", 560},
      {"OKUMASAYISI", 564}}},
    {"TSTahsilat",
     432,
     {{"Kod1", 0},
      {"Kod2", 130},
      {"Plasiyer", 260},
      {"RESERVED390", 390},
      {"Tarih", 392},
      {"Saat", 400},
      {"Tutari", 408},
      {"Nakit", 412},
      {"Cek", 416},
      {"Senet", 420},
      {"VISA", 424},
      {"RESERVED428", 428}}},
    {"TSTahsilatDetay",
     152,
     {{"ISLEM", 0}, {"RESERVED130", 130}, {"RESERVED132", 132}, {"VADE", 136}, {"TUTAR", 144}, {"RESERVED148", 148}}},
};

// The layout as the program's own record definitions give it, to be held against the golden table.
struct Layout {
    std::size_t size = 0;
    std::vector<std::pair<std::string, std::uint32_t>> fields;
    bool fieldsCoverEveryByte = true;
};

// Collects size, field names and offsets of each print record kind from RecordTraits, keyed by
// record name.
std::map<std::string, Layout> printLayouts()
{
    std::map<std::string, Layout> out;
    // The lambda is a template that is called once per record type, with Rec naming the type.
    forEachPrintRecordKind([&]<class Rec>() {
        Layout l;
        l.size = sizeof(Rec);
        // One flag for each byte of the struct. Padding added by the compiler belongs to no field
        // and leaves its flag false, which is why gaps are named as fields: RESERVED390 in
        // TSDepoHareketDetay fills bytes 390 and 391 before CARPAN at 392.
        std::vector<bool> covered(sizeof(Rec), false);
        for (const FieldDesc& f : RecordTraits<Rec>::fields) {
            l.fields.emplace_back(std::string(f.name), f.offset);
            for (std::uint32_t b = 0; b < f.size; ++b)
                covered[f.offset + b] = true;
        }
        for (bool c : covered)
            l.fieldsCoverEveryByte = l.fieldsCoverEveryByte && c;
        out[std::string(RecordTraits<Rec>::name)] = l;
    });
    return out;
}

// Builds a document line with only the name, price and quantity set; all other fields stay zero.
TSFaturaDetay line(const QString& cinsi, float fiyati, float miktari)
{
    TSFaturaDetay d = zeroed<TSFaturaDetay>();
    StrToShortWideArray(cinsi, d.Cinsi);
    d.FIYATI = fiyati;
    d.MIKTARI = miktari;
    return d;
}

} // namespace

TEST(PrintRecords, EveryFieldLiesAtItsWireOffset)
{
    const auto layouts = printLayouts();
    // Equal counts together with the at() lookup below cover both directions: a kind missing from
    // the program throws, and a kind missing from the table makes the counts differ.
    ASSERT_EQ(layouts.size(), kGoldenPrint.size());
    for (const GoldenPrintRecord& g : kGoldenPrint) {
        SCOPED_TRACE(g.kind);
        const Layout& l = layouts.at(g.kind);
        EXPECT_EQ(l.size, g.size);
        // Stops here on a mismatch, since the loop indexes both lists by the golden one.
        ASSERT_EQ(l.fields.size(), g.fields.size());
        for (std::size_t i = 0; i < g.fields.size(); ++i) {
            EXPECT_EQ(l.fields[i].first, g.fields[i].first);
            EXPECT_EQ(l.fields[i].second, g.fields[i].second) << g.fields[i].first;
        }
        EXPECT_TRUE(l.fieldsCoverEveryByte) << "a byte of the record belongs to no field";
    }
}

TEST(PrintRecords, TextsUpToTheFieldArriveWholeLongerOnesAreCut)
{
    struct Case {
        int length;
        int arrives64;
        int arrives255;
    };
    // The lengths stand on both sides of each limit. 64 characters lose one in the short field but
    // fit the wide one, and 255 are cut to 254 there as well.
    const Case cases[] = {{63, 63, 63}, {64, 63, 64}, {254, 63, 254}, {255, 63, 254}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const QString text(c.length, QChar(u'Ş'));
        TSFaturaDetay d = zeroed<TSFaturaDetay>();
        StrToShortWideArray(text, d.Cinsi);
        TFiyatGor g = zeroed<TFiyatGor>();
        StrToWideArray(text, g.Cinsi);
        // The wide text also travels through a block and its reader, while the short one is read
        // back straight from the record.
        QByteArray block;
        appendRecord(block, g);
        EXPECT_EQ(ShortWideArrayToStr(d.Cinsi), text.left(c.arrives64));
        EXPECT_EQ(WideArrayToStr(readEtiketBlock(block).at(0).Cinsi), text.left(c.arrives255));
    }
}

TEST(PrintRecords, BlocksKeepWholeRecordsAndIgnoreShortTails)
{
    TFiyatGor label = zeroed<TFiyatGor>();
    QByteArray labels;
    for (int i = 0; i < 3; ++i)
        appendRecord(labels, label);
    TSDepoHareketDetay move = zeroed<TSDepoHareketDetay>();
    QByteArray moves;
    for (int i = 0; i < 3; ++i)
        appendRecord(moves, move);

    struct Case {
        const char* name;
        qsizetype bytes;
        std::size_t records;
    };
    // A label takes 2084 bytes, so 4168 is exactly two, 3000 is one with 916 bytes left over, and
    // 2083 is one byte short of the first.
    const Case labelCases[] = {{"two labels", 4168, 2}, {"one label and a tail", 3000, 1}, {"short", 2083, 0}};
    for (const Case& c : labelCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readEtiketBlock(labels.left(c.bytes)).size(), c.records);
    }
    // A line takes 420 bytes: 1260 is three, 1000 is two with 160 left over, and 419 is not even
    // one.
    const Case moveCases[] = {{"three lines", 1260, 3}, {"two and a tail", 1000, 2}, {"none", 419, 0}};
    for (const Case& c : moveCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readDepoHareketBlock(moves.left(c.bytes)).size(), c.records);
    }
}

// The block is a customer of 2228 bytes, a header of 720, five VAT entries of 12 and then lines of
// 568. Customer and header thus end at 2948, and the lines start at 3008.
TEST(PrintRecords, DocumentBlockReadsCustomerHeaderVatAndWholeLines)
{
    FaturaPrintStream doc;
    StrToShortWideArray(QStringLiteral("Çınar Gıda"), doc.cari.FirmaAdi);
    StrToShortWideArray(QStringLiteral("A-17"), doc.fatura.BelgeNo);
    TSKDVMatrahlari k = zeroed<TSKDVMatrahlari>();
    k.Matrah = 100;
    k.KDV = 18;
    k.KDVTutari = 18;
    // Only one entry is given, yet the full size below includes five: toBytes() fills the
    // remaining places with zeros, so the lines keep their fixed start.
    doc.kdvMatrahlari = {k};
    doc.satirlar = {line(QStringLiteral("Çay"), 10, 3), line(QStringLiteral("Şeker"), 2.5f, 4)};
    const QByteArray full = doc.toBytes();
    ASSERT_EQ(full.size(), 3008 + 2 * 568);

    struct Case {
        const char* name;
        qsizetype bytes;
        std::size_t vat;
        std::size_t lines;
    };
    // Each cut lands on or just past a boundary. With 2948 + 24 + 5 bytes, two VAT entries are
    // whole and the 5 left over are ignored.
    const Case cases[] = {
        {"whole", 3008 + 2 * 568, 5, 2},
        {"no lines", 3008, 5, 0},
        {"a line and a tail", 3008 + 568 + 100, 5, 1},
        {"two VAT entries", 2948 + 24 + 5, 2, 0},
        {"customer and header only", 2948, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FaturaPrintStream back = FaturaPrintStream::read(full.left(c.bytes));
        EXPECT_EQ(ShortWideArrayToStr(back.cari.FirmaAdi), QStringLiteral("Çınar Gıda"));
        EXPECT_EQ(ShortWideArrayToStr(back.fatura.BelgeNo), QStringLiteral("A-17"));
        EXPECT_EQ(back.kdvMatrahlari.size(), c.vat);
        // Must stop the test on a mismatch, as the first line is read right after.
        ASSERT_EQ(back.satirlar.size(), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(ShortWideArrayToStr(back.satirlar[0].Cinsi), QStringLiteral("Çay"));
        }
    }
    const FaturaPrintStream back = FaturaPrintStream::read(full);
    EXPECT_EQ(back.kdvMatrahlari[0].Matrah, 100.0f);
    // The fifth entry was never set and comes back as a real entry of zeros.
    EXPECT_EQ(back.kdvMatrahlari[4].Matrah, 0.0f);
    EXPECT_EQ(back.satirlar[1].FIYATI, 2.5f);
    // Writing what was read gives the same bytes, although the document now holds five VAT entries
    // where it started with one.
    EXPECT_EQ(back.toBytes(), full);
}

TEST(PrintRecords, DocumentBlockRefusesWhatCannotBeOne)
{
    // One byte short of customer and header, the 2948 bytes that a document needs at least. Unlike
    // a short tail further on, this is an error.
    EXPECT_THROW(FaturaPrintStream::read(QByteArray(2947, '\0')), WireError);
    FaturaPrintStream six;
    // The block has room for five VAT entries, so a sixth must be refused; writing it would push
    // the lines off their place.
    six.kdvMatrahlari.assign(6, zeroed<TSKDVMatrahlari>());
    EXPECT_THROW(six.toBytes(), WireError);
}
