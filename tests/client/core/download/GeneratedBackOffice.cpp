#include "GeneratedBackOffice.h"

#include "DownloadFixtures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace vl::test {

using namespace vl::records;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const std::array<qint32, 7> kIntegers{
    0, 1, -1, 7, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(), 1234};
const std::array<double, 12> kReals{0.0, 1.5,        -2.25, 12.345,    2.0005, 1e15 + 0.25,
                                    0.3, -kInfinity, kNaN,  123456.78, 0.005,  -0.0049999};
const std::array<float, 4> kSingles{0.0F, 1.1F, -3.75F, std::numeric_limits<float>::quiet_NaN()};
const std::array<std::uint8_t, 3> kBytes{0, 1, 255};
// Day numbers: the epoch, noon, a second before midnight, before year 1,
// after 9999, the last day, not a number, an infinity.
const std::array<double, 8> kDays{0.0, 45000.5, 45292.99999, -700000.0, 3e6, 2958465.0, kNaN, kInfinity};

// Texts by their code units; a null entry fills the whole array without a terminator.
const std::array<const char16_t*, 10> kTexts{
    u"",
    u"Çağrı Gıda Şti. İĞÜŞÖÇ ığüşöç",
    u"\u00C3\u0087a\u00C4\u009Fr\u00C4\u00B1", // "Çağrı" as UTF-8 bytes read one unit each
    u"emoji \U0001F600 end",
    u"lone \xD800 surrogate",
    u"nonchars \xFFFE \xFFFF end",
    u"O'Brien; DROP TABLE TBLCARI; --",
    nullptr,
    u"  spaced  ",
    u"tab\tand\r\nlines",
};

// The units of a text field of the given capacity.
std::array<char16_t, 256> textUnits(int capacity, const char16_t* text, int n)
{
    std::array<char16_t, 256> units{};
    if (!text) {
        for (int i = 0; i < capacity; ++i)
            units[std::size_t(i)] = char16_t(u'A' + (i + n) % 26);
        return units;
    }
    const std::size_t length = std::char_traits<char16_t>::length(text);
    std::copy_n(text, std::min(length, std::size_t(capacity - 1)), units.begin());
    return units;
}

template <class T, std::size_t N>
const T& pick(const std::array<T, N>& pool, int n)
{
    return pool[std::size_t(n) % N];
}

// Every field from its pool, chosen by the record's and the field's position.
template <class Rec>
Rec generated(int i)
{
    auto r = zeroed<Rec>();
    char* base = reinterpret_cast<char*>(&r);
    int fieldIndex = 0;
    for (const FieldDesc& f : RecordTraits<Rec>::fields) {
        const int n = i * 11 + fieldIndex++ * 13;
        char* at = base + f.offset;
        switch (f.type) {
        case FieldType::Int32: std::memcpy(at, &pick(kIntegers, n), sizeof(qint32)); break;
        case FieldType::Double: std::memcpy(at, &pick(kReals, n), sizeof(double)); break;
        case FieldType::Single: std::memcpy(at, &pick(kSingles, n), sizeof(float)); break;
        case FieldType::Byte: std::memcpy(at, &pick(kBytes, n), 1); break;
        case FieldType::DateTime: std::memcpy(at, &pick(kDays, n), sizeof(double)); break;
        case FieldType::Text255:
        case FieldType::Text64: {
            const auto units = textUnits(f.type == FieldType::Text255 ? 256 : 65, pick(kTexts, n), n);
            std::memcpy(at, units.data(), f.size);
            break;
        }
        case FieldType::Reserved: break;
        }
    }
    return r;
}

template <class Rec>
std::vector<Rec> many(int count)
{
    std::vector<Rec> out;
    for (int i = 0; i < count; ++i)
        out.push_back(generated<Rec>(i));
    return out;
}

// Paged kinds keep unique keys from first upwards, as the back office's cards have.
template <class Rec>
std::vector<Rec> paged(int count, qint32 first)
{
    std::vector<Rec> out = many<Rec>(count);
    for (int i = 0; i < count; ++i)
        out[std::size_t(i)].KARTNO = first + i;
    return out;
}

} // namespace

std::shared_ptr<DownloadFixture> generatedFixture()
{
    auto f = standardFixture();
    f->pageSize = 16;
    f->doviz = many<TDovizRecord>(5);
    f->stok = paged<TStokRecord>(40, 101); // the pictures belong to cards 102, 104 and 106
    f->birim = paged<TStokBirimRecord>(80, 201);
    f->muadil = many<TMuadilKodRecord>(30);
    f->cari = paged<TCariRecord>(70, 11);
    f->cariSube = many<TCariSubeRecord>(12);
    f->depo = many<TDepoRecord>(4);
    f->personel = many<TPersonelRecord>(3); // no salted login hash: the same rows on every run
    f->bayrak = many<TKodAdRecord>(5);
    f->banka = many<TBankaRecord>(4);
    f->kasa = many<TKasaRecord>(4);
    f->kartAnlasma = many<TKartAnlasmaRecord>(5);
    f->envanter = many<TEnvanterRecord>(40);
    f->urunKisitlama = many<TUrunKisitlamaRecord>(6);
    f->bekleyen = many<TBekleyenSiparisRecord>(12);
    f->borcVadesi = many<TBorcVadesiRecord>(12);
    announce(*f);
    return f;
}

} // namespace vl::test
