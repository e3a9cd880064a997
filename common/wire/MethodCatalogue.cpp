/*
 * Holds the fixed table of methods that can be called by name, with the HTTP verb, arguments,
 * reply form and source of each. A request's name goes through findMethod(), and the text of an
 * integer argument then through parseIntegerArg() with the limits from the entry found. The
 * builder functions fill in what rows have in common, so a row states only its own part. The table
 * is constant, so pointers and spans into it stay valid for the program's run.
 */
#include "wire/MethodCatalogue.h"

#include <limits>

namespace vl::wire {

namespace {

// As the default limits these accept whatever fits 32 bits.
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Fills the unused places of the two-element argument array; the count in front of the array says
// how many are real.
constexpr MethodArg kNone{"", ArgKind::Integer, 0, 0};
constexpr MethodArg integer(const char* name, std::int32_t min = kMinInt, std::int32_t max = kMaxInt)
{
    return {name, ArgKind::Integer, min, max};
}
// Has the full 32-bit range like integer(), but its own kind, so that code using the table can
// tell the two apart.
constexpr MethodArg key(const char* name)
{
    return {name, ArgKind::Key, kMinInt, kMaxInt};
}
// A text has no numeric range. With these limits parseIntegerArg() would accept nothing but zero,
// so check the kind before calling it.
constexpr MethodArg text(const char* name)
{
    return {name, ArgKind::Text, 0, 0};
}

// Downloads are GET and come from the adapter unless the row names another source. The form with
// two arguments has no source parameter and is fixed to the adapter.
constexpr MethodInfo download(const char* name, ReplyKind reply, MethodSource source = MethodSource::Adapter)
{
    return {name, HttpVerb::Get, 0, {kNone, kNone}, false, reply, source};
}
constexpr MethodInfo download(const char* name, MethodArg a, ReplyKind reply,
                              MethodSource source = MethodSource::Adapter)
{
    return {name, HttpVerb::Get, 1, {a, kNone}, false, reply, source};
}
constexpr MethodInfo download(const char* name, MethodArg a, MethodArg b, ReplyKind reply)
{
    return {name, HttpVerb::Get, 2, {a, b}, false, reply, MethodSource::Adapter};
}
// Uploads are POST, with the flag set that downloads leave false, and their source is fixed to the
// adapter.
constexpr MethodInfo upload(const char* name, ReplyKind reply)
{
    return {name, HttpVerb::Post, 0, {kNone, kNone}, true, reply, MethodSource::Adapter};
}
constexpr MethodInfo upload(const char* name, MethodArg a, ReplyKind reply)
{
    return {name, HttpVerb::Post, 1, {a, kNone}, true, reply, MethodSource::Adapter};
}
constexpr MethodInfo upload(const char* name, MethodArg a, MethodArg b, ReplyKind reply)
{
    return {name, HttpVerb::Post, 2, {a, b}, true, reply, MethodSource::Adapter};
}

using R = ReplyKind;
using S = MethodSource;

// Names must be unique, as the lookup stops at the first match, and their case matters: some begin
// with a small letter. Limits are inclusive, so integer("tip", 0, 2) takes 0, 1 and 2.
constexpr MethodInfo kMethods[] = {
    download("CreateCariStream", key("uS"), R::Zlib),
    download("CreateEkstreStream", integer("CariID"), R::Plain),
    download("CreateDetayEkstreStream", integer("CariID"), R::Plain),
    download("CreateStokStream", key("uS"), R::Zlib),
    download("CreateBirimStream", key("uS"), R::Zlib),
    download("CreateMuadilKodStream", R::Zlib),
    download("CreatePictureStream", key("uS"), R::ZlibWhenNotEmpty),
    download("CreateDepoStream", R::Plain),
    download("CreatePersonelStream", R::Plain),
    download("CreateBayrakKodStream", R::Plain),
    download("CreateBankalarStream", R::Plain),
    download("CreateKasalarStream", R::Plain),
    download("CreateKartAnlasmalariStream", R::Plain),
    download("CreateDizaynStream", R::Plain, S::Store),
    download("CreateDovizStream", R::Plain),
    download("CreateCariSubelerStream", R::Plain),
    download("CreateBolgeCarilerStream", key("uS"), R::Plain, S::Store),
    download("CreateProtokolStream", key("uS"), R::Plain, S::Store),
    download("CreateEnvanterStream", R::Zlib),
    download("CreateBorcVadesiStream", R::Zlib),
    upload("ReadCariIslem", integer("tip"), R::None),
    upload("ReadDepoHareket", integer("tip", 0, 2), R::None),
    upload("ReadFatura", integer("tip", 0, 8), R::None),
    upload("ReadSayim", text("Adi"), R::None),
    upload("ReadTalep", R::None),
    upload("ReadZiyaret", R::None),
    upload("ReadMendilSiparis", R::None),
    upload("ReadGPSData", R::None),
    upload("ReadLOG", R::None),
    upload("readYeniStok", R::Plain),
    upload("readYeniCari", R::Plain),
    upload("stokFiyatDegistir", integer("StokID"), integer("BirimID"), R::None),
    upload("gunSonu", integer("personel"), R::Plain),
    download("CreateFaturaDetayStream", integer("T"), integer("IslemNo"), R::Plain),
    download("createVadesiGecenFaturaStream", integer("C"), R::Plain),
    download("createUrunKisitlamaStream", R::Plain),
    download("StartSend", R::Plain),
    download("StartRead", R::None),
    download("createTalepFatura", integer("DepoID"), integer("PersonelID"), R::Plain),
    download("createBarkodPrint", integer("Tip"), R::Plain),
    download("createDizaynLogo", R::Plain),
    download("createStokSatisFiyatlariStream", integer("CariID"), integer("BirimID"), R::Zlib),
    download("createBekleyenSiparis", R::Zlib),
    upload("readSevkiyat", R::None),
};

} // namespace

std::span<const MethodInfo> methodCatalogue()
{
    return kMethods;
}

const MethodInfo* findMethod(QStringView name)
{
    // A plain scan with exact comparison: "startsend" does not find "StartSend". An unknown name
    // gives nullptr, which the caller has to check.
    for (const MethodInfo& m : kMethods)
        if (name == QLatin1String(m.name))
            return &m;
    return nullptr;
}

// Stricter than Qt's toInt(): an optional minus and ASCII digits, with no spaces and no plus sign.
// nullopt covers both a malformed text and a number outside the argument's limits.
std::optional<std::int32_t> parseIntegerArg(QStringView text, const MethodArg& arg)
{
    // 11 is the length of "-2147483648". The bound also keeps the sum below from overflowing, as
    // 11 digits fit easily in 64 bits. Leading zeros count towards it.
    if (text.isEmpty() || text.size() > 11)
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = text.front() == QLatin1Char('-');
    if (negative)
        i = 1;
    // A lone "-" has no digits and would otherwise read as 0.
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Compared with the ASCII digits because QChar::isDigit() would let digits of other
        // scripts through.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // "-12" builds 1, then 12, and gets its sign after the loop. In 64 bits 2147483648 can be
        // held on the way to the smallest 32-bit value.
        value = value * 10 + (c - u'0');
    }
    if (negative)
        value = -value;
    // With limits 0 to 8, "8" passes and "9" and "-1" do not; "-0" passes as 0.
    if (value < arg.min || value > arg.max)
        return std::nullopt;
    // Loses nothing, since the value lies within limits that are themselves 32-bit.
    return static_cast<std::int32_t>(value);
}

} // namespace vl::wire
