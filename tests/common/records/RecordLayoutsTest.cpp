// Every record kind against its wire layout: size, where sample fields lie
// in the bytes, zero padding, and a byte-exact round trip through a stream.

#include "records/RecordLayouts.h"
#include "records/FieldAccess.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace vl::records;

namespace {

// One expected field position, as a byte offset from the start of the record.
struct GoldenField {
    const char* name;
    std::uint32_t offset;
};
// The expected shape of one record kind. The fields are a sample and not the full list, so the
// test looks each one up by name and ignores the fields not mentioned here.
struct GoldenRecord {
    const char* kind;
    std::size_t size;
    std::vector<GoldenField> fields;
};

// Sizes and offsets as the wire format fixes them, written down apart from
// the layout definitions so that a slip in either one shows.
const std::vector<GoldenRecord> kGolden = {
    {"TCariRecord", 4240, {{"FIRMAKODU", 0}, {"FAKS", 2872}, {"EFATURACARI", 4232}}},
    {"TStokRecord", 1664, {{"CINSI", 0}, {"KDV", 1332}, {"MALIYET", 1656}}},
    {"TStokBirimRecord", 464, {{"STOKID", 0}, {"ALISFIYATIPB1", 360}, {"SATISINDIRIM", 456}}},
    {"TDepoRecord", 1048, {{"KOD", 0}, {"DELETED", 1024}, {"KARTNO", 1040}}},
    {"TPersonelRecord", 26984, {{"AD", 0}, {"DELETED", 20032}, {"SATISLIMITI", 26976}}},
    {"TBankaRecord", 9248, {{"BANKAKODU", 0}, {"KOD3", 5124}, {"IBANNO", 8732}}},
    {"TKasaRecord", 1040, {{"KARTNO", 0}, {"ACIKLAMA", 516}, {"KAYITTARIHI", 1032}}},
    {"TDovizRecord", 280, {{"ID", 0}, {"ACIKLAMA", 134}, {"SATISKURU", 272}}},
    {"TKodAdRecord", 516, {{"KOD", 0}, {"BIRIMADI", 4}}},
    {"TMuadilKodRecord", 148, {{"RENK", 0}, {"BEDEN", 8}, {"BARKOD", 16}}},
    {"TCariSubeRecord", 652, {{"CARIID", 0}, {"SUBEADI", 8}, {"ADRESI", 138}}},
    {"TKartAnlasmaRecord", 1560, {{"BASLIKID", 0}, {"ANLASMANO", 520}, {"KAYITTARIHI", 1552}}},
    {"TEnvanterRecord", 16, {{"DEPOID", 0}, {"STOKID", 4}, {"ENVANTER", 8}}},
    {"TUrunKisitlamaRecord", 144, {{"FILTREALANI", 0}, {"FILTREDEGERI", 4}, {"MAXIMUMMIKTAR", 136}}},
    {"TDizaynRecord", 520, {{"PRNTYPE", 0}, {"ISLEM", 4}, {"PRNDATA", 8}}},
    {"TBolgeRecord", 8, {{"ID", 0}, {"PERSONEL", 4}}},
    {"TBolgeCariRecord", 16, {{"CARIID", 0}, {"GUN", 4}, {"SIRANO", 8}}},
    {"TProtokolRecord", 40, {{"ID", 0}, {"CARICOUNT", 24}, {"KDVDAHIL", 36}}},
    {"TProtokolCariRecord", 520, {{"OPERAND", 0}, {"FIELDNAME", 4}, {"FLDVALUE", 8}}},
    {"TProtokolStokRecord", 568, {{"OPERAND", 0}, {"FIYAT", 528}, {"ISKONTO4", 560}}},
    {"TProtokolKampanyaRecord", 88, {{"STOKID", 0}, {"ISKONTO3", 48}, {"HEDEFMIKTAR", 80}}},
    {"TFaturaBaslikRecord", 5320, {{"CARIID", 0}, {"PERSONELID", 3676}, {"KAMPANYA", 4804}}},
    {"TFaturaSatirRecord", 3872, {{"FATURAID", 0}, {"KOD1", 620}, {"SATIRID", 3868}}},
    {"TDepoHareketBaslikRecord", 4272, {{"CARIID", 0}, {"DOVIZID", 3656}, {"NOTLAR", 3760}}},
    {"TDepoHareketSatirRecord", 3856, {{"FATURAID", 0}, {"SIRANO", 104}, {"BEDENID", 3852}}},
    {"TCariGirisRecord", 4184, {{"HAREKETSAYISI", 0}, {"OZELKOD2", 1592}, {"NOTLAR", 3668}}},
    {"TCariGirisSatirRecord", 1080, {{"BASLIKID", 0}, {"DOVIZID", 1048}, {"ISLEM", 1072}}},
    {"TCekGirisRecord", 4176, {{"BASLIKID", 0}, {"VADE", 3600}, {"CIROEDEN", 3660}}},
    {"TSenetGirisRecord", 5704, {{"BASLIKID", 0}, {"ADRES2", 4112}, {"CIROEDEN", 5192}}},
    {"TVisaGirisRecord", 3128, {{"BASLIKID", 0}, {"ONAYKODU", 2568}, {"SIRANO", 3120}}},
    {"TSayimRecord", 528, {{"STOKID", 0}, {"BARKOD", 8}, {"MIKTAR", 520}}},
    {"TTalepBaslikRecord", 16, {{"TARIH", 0}, {"PLASIYER", 8}}},
    {"TZiyaretRecord", 528, {{"PLASIYER", 0}, {"TARIH", 8}, {"ACIKLAMA", 16}}},
    {"TGPSDataRecord", 544, {{"TARIH", 0}, {"LONGITUDE", 16}, {"ADRES", 32}}},
    {"TLogRecord", 56, {{"TARIH", 0}, {"CARIID", 20}, {"TOPLAMMIKTAR", 48}}},
    {"TYeniCariRecord", 1820, {{"FIRMAKODU", 0}, {"TELEFON1", 910}, {"KOD5", 1690}}},
    {"TYeniStokRecord", 1448, {{"STOKKODU", 0}, {"KOD2", 910}, {"KDVDAHIL", 1444}}},
    {"TStokFiyatRecord", 64, {{"SATISFIYATI1", 0}, {"SATISFIYATI3", 16}, {"SATISFIYATI4", 24}}},
    {"TMendilSiparisRecord", 10248, {{"ID", 0}, {"BASKI65X10", 4444}, {"SENDSERVER", 10244}}},
    {"TEkstreRecord", 544, {{"TARIH", 0}, {"BORC", 16}, {"ISLEM", 32}}},
    {"TDetayEkstreRecord", 1584, {{"TARIH", 0}, {"MALINCINSI", 528}, {"BIRIMFIYATI", 1576}}},
    {"TFaturaDetayRecord", 1728, {{"STOKKODU", 512}, {"ISKONTO3", 1688}, {"MIKTARI", 1720}}},
    {"TVadesiGecenFaturaRecord", 312, {{"BELGENO", 0}, {"TUTARI", 272}, {"VADE", 304}}},
    {"TStokSatisFiyatRecord", 160, {{"TARIH", 0}, {"MIKTARI", 144}, {"FIYATI", 152}}},
    {"TBekleyenSiparisRecord", 184, {{"SIPARISID", 0}, {"KDV", 20}, {"MIKTAR", 176}}},
    {"TBorcVadesiRecord", 24, {{"CARIID", 0}, {"VADE", 8}, {"BORC", 16}}},
    {"TTalepSatirRecord", 16, {{"STOKID", 0}, {"BIRIMID", 4}, {"MIKTAR", 8}}},
    {"TSendData", 80, {{"FCari", 0}, {"FBanka", 36}, {"FKredKartKomisyonu", 72}}},
    {"TGunSonuRecord", 32, {{"TIP", 0}, {"KARTNO", 8}, {"KAYITTARIHI", 24}}},
    {"TKasaIslemRecord", 160, {{"TARIH", 0}, {"PARABIRIMI", 16}, {"ACIKLAMA", 20}, {"TUTAR", 152}}},
    {"TAracYuklemeBaslikRecord", 516, {{"BASLIKID", 0}, {"FIRMAADI", 4}}},
    {"TAracYuklemeSatirRecord", 1296, {{"DETAYID", 0}, {"CINSI", 516}, {"BIRIMADI", 1158}, {"MIKTAR", 1288}}},
};

// A distinct, non-zero value for the i-th field of a record.
QVariant sampleValue(const FieldDesc& f, int i)
{
    // The fractions .25 and .5 are exact in binary, so values can be compared with == even after
    // passing through a float. For i = 3 the results are 1003, 3.25, 3.5, 45003.5 and the text
    // F3ş, whose last letter lies outside Latin-1 and so shows that whole UTF-16 units are stored.
    // A byte is 1 whatever the index.
    switch (f.type) {
    case FieldType::Int32: return 1000 + i;
    case FieldType::Double: return i + 0.25;
    case FieldType::Single: return i + 0.5;
    case FieldType::Byte: return 1;
    case FieldType::DateTime: return 45000.5 + i;
    case FieldType::Text255:
    case FieldType::Text64: return QStringLiteral("F%1ş").arg(i);
    case FieldType::Reserved: return {};
    }
    return {};
}

// What was measured for one record kind. paddingZero and valuesAtOffsets start true and are
// cleared by the first byte or field that fails, while roundTrip is set once from the final
// comparison.
struct KindResult {
    std::size_t size = 0;
    std::map<std::string, std::uint32_t> offsets;
    bool paddingZero = true;
    bool roundTrip = true;
    bool valuesAtOffsets = true;
};

// Measures every kind in the catalogue and returns the results by record name, without judging
// them against the golden table. A name used twice would overwrite its earlier entry and show up
// as a wrong count in the test.
std::map<std::string, KindResult> inspectAllKinds()
{
    std::map<std::string, KindResult> out;
    // The template parameter gives the lambda the record type itself, so sizeof(Rec) and the field
    // table of RecordTraits<Rec> can be used for each kind without a list of types here.
    forEachRecordKind([&]<class Rec>() {
        KindResult r;
        r.size = sizeof(Rec);
        // Starting from zero matters twice: gaps between fields must be zero in the stream, and
        // the final memcmp compares those gaps as well as the fields.
        Rec rec = zeroed<Rec>();
        std::vector<bool> covered(sizeof(Rec), false);
        int i = 0;
        // The first pass writes a sample into each field through its descriptor, and notes the
        // bytes that the field occupies. Whatever stays unmarked in covered is padding.
        for (const FieldDesc& f : RecordTraits<Rec>::fields) {
            r.offsets[std::string(f.name)] = f.offset;
            setFieldValue(&rec, f, sampleValue(f, i++));
            for (std::uint32_t b = 0; b < f.size; ++b)
                covered[f.offset + b] = true;
        }
        QByteArray stream;
        appendRecord(stream, rec);
        // Only bytes outside all fields are judged here. The field bytes themselves are compared
        // by type in the second pass.
        for (std::size_t b = 0; b < sizeof(Rec); ++b)
            if (!covered[b] && stream.at(qsizetype(b)) != 0)
                r.paddingZero = false;
        // The value of each field must sit at its offset in the raw bytes.
        i = 0;
        // The counter restarted at 0, so sampleValue gives each field the same value that the
        // first pass wrote. Reading the raw stream instead of the struct checks the bytes that
        // really go out.
        for (const FieldDesc& f : RecordTraits<Rec>::fields) {
            const QVariant want = sampleValue(f, i++);
            const char* at = stream.constData() + f.offset;
            bool ok = true;
            switch (f.type) {
            // The number is copied out with memcpy because an offset inside a byte array need not
            // be aligned for its type, and a cast pointer would break the aliasing rules.
            case FieldType::Int32: {
                qint32 v;
                std::memcpy(&v, at, 4);
                ok = v == want.toInt();
                break;
            }
            // Dates share the case of doubles, since both are eight-byte floating-point numbers in
            // the stream.
            case FieldType::Double:
            case FieldType::DateTime: {
                double v;
                std::memcpy(&v, at, 8);
                ok = v == want.toDouble();
                break;
            }
            case FieldType::Single: {
                float v;
                std::memcpy(&v, at, 4);
                ok = v == want.toFloat();
                break;
            }
            case FieldType::Byte: ok = quint8(*at) == 1; break;
            case FieldType::Text255:
            case FieldType::Text64: {
                // A text must lie at its offset as UTF-16 units followed by a zero unit. F3ş has 3
                // units, so bytes 0 to 5 hold the letters and bytes 6 and 7 must be zero.
                const QString s = want.toString();
                ok = std::memcmp(at, s.utf16(), size_t(s.size()) * 2) == 0 && at[s.size() * 2] == 0
                    && at[s.size() * 2 + 1] == 0;
                break;
            }
            // The sample for a reserved field is an empty QVariant, so its first byte is expected
            // to be zero after setFieldValue.
            case FieldType::Reserved: ok = *at == 0; break;
            }
            if (!ok)
                r.valuesAtOffsets = false;
        }
        const std::vector<Rec> back = readRecords<Rec>(stream);
        // The size is tested first, so back[0] is not touched when nothing was read. memcmp then
        // covers padding too, which a comparison field by field would miss.
        r.roundTrip = back.size() == 1 && std::memcmp(&back[0], &rec, sizeof(Rec)) == 0;
        out[std::string(RecordTraits<Rec>::name)] = r;
    });
    return out;
}

} // namespace

TEST(RecordLayouts, EveryKindMatchesItsWireLayout)
{
    const auto kinds = inspectAllKinds();
    // Equal counts, together with the lookup of each golden name below, mean that neither side
    // holds a kind the other lacks. A new record kind therefore needs a line in kGolden.
    ASSERT_EQ(kinds.size(), kGolden.size()) << "a record kind is missing from the golden table or the catalogue";
    for (const GoldenRecord& g : kGolden) {
        SCOPED_TRACE(g.kind);
        const auto it = kinds.find(g.kind);
        ASSERT_NE(it, kinds.end());
        const KindResult& r = it->second;
        EXPECT_EQ(r.size, g.size);
        for (const GoldenField& f : g.fields) {
            // This has to be an ASSERT, because at() on the next line would throw for a name the
            // layout does not have.
            ASSERT_TRUE(r.offsets.count(f.name)) << f.name;
            EXPECT_EQ(r.offsets.at(f.name), f.offset) << f.name;
        }
        EXPECT_TRUE(r.paddingZero) << "bytes outside every field must be zero";
        EXPECT_TRUE(r.valuesAtOffsets);
        EXPECT_TRUE(r.roundTrip);
    }
}

TEST(RecordLayouts, StatementAmountsAreDoublesAndKeepCents)
{
    // The amounts are chosen to be spoiled by single precision: as a float, 150000.01 would become
    // 150000.015625 and 12345678.91 would become 12345679.
    TEkstreRecord r = zeroed<TEkstreRecord>();
    r.BORC = 150000.01;
    r.ALACAK = 12345678.91;
    QByteArray s;
    appendRecord(s, r);
    ASSERT_EQ(s.size(), 544);
    double borc = 0, alacak = 0;
    // BORC starts at byte 16 and takes eight bytes, so ALACAK follows at 24 and ends where ISLEM
    // begins at 32, in line with the golden table.
    std::memcpy(&borc, s.constData() + 16, 8);
    std::memcpy(&alacak, s.constData() + 24, 8);
    EXPECT_EQ(borc, 150000.01);
    EXPECT_EQ(alacak, 12345678.91);
}

TEST(RecordLayouts, DownloadReaderIgnoresAPartialTailRecord)
{
    QByteArray s;
    for (int k = 1; k <= 2; ++k) {
        TKodAdRecord r = zeroed<TKodAdRecord>();
        r.KOD = k;
        appendRecord(s, r);
    }
    // The tail is 258 bytes, half of a 516-byte record, after two whole ones. The reader must
    // return the two records and drop the rest without an error, unlike readRecordsExact, which
    // refuses such a length.
    s.append(QByteArray(sizeof(TKodAdRecord) / 2, 'x'));
    const auto recs = readRecords<TKodAdRecord>(s);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].KOD, 2);
}
