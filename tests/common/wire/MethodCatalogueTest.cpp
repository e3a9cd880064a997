/*
 * Tests the table of remote methods and the parser for their integer arguments. The parser checks
 * the form of the text first and then the range stored with the argument; the table is walked once
 * to compare each entry's verb and stream flag with its name.
 */
#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vl::wire;

TEST(MethodCatalogue, StrictIntegerArguments)
{
    // The range covers the whole 32-bit type, so only the form of the text and overflow can refuse
    // a value here.
    const MethodArg any{"uS", ArgKind::Key, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()};
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"-1", -1},
        {"0", 0},
        {"128", 128},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"abc", {}},
        {"", {}},
        {" 1", {}},
        {"1 ", {}},
        {"+1", {}},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"1;DROP", {}},
        {"-", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"99999999999", {}},
        {"٣", {}}, // an Arabic-Indic digit is not a decimal digit here
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseIntegerArg(QString::fromUtf8(c.text), any), c.value) << c.text;

    const MethodInfo* fatura = findMethod(u"ReadFatura");
    ASSERT_NE(fatura, nullptr);
    // These limits come from the catalogue: 8 is still accepted, while 9 and -1 are well formed
    // but out of range.
    const MethodArg& tip = fatura->arguments()[0];
    EXPECT_EQ(parseIntegerArg(u"8", tip), 8);
    EXPECT_FALSE(parseIntegerArg(u"9", tip).has_value());
    EXPECT_FALSE(parseIntegerArg(u"-1", tip).has_value());
    EXPECT_FALSE(parseIntegerArg(u"3", findMethod(u"ReadDepoHareket")->arguments()[0]).has_value());
}

TEST(MethodCatalogue, VerbsFollowTheNamingOfTheRemoteInterface)
{
    std::set<std::string> names;
    for (const MethodInfo& m : methodCatalogue()) {
        SCOPED_TRACE(m.name);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(m.name).second) << "listed twice";
        const QString n = m.qName();
        // Names that start with Create, and the two listed here, fetch with GET and take no
        // stream. The rest send one with POST.
        const bool download = n.startsWith(QLatin1String("Create"), Qt::CaseInsensitive)
            || n == QLatin1String("StartSend") || n == QLatin1String("StartRead");
        EXPECT_EQ(m.verb, download ? HttpVerb::Get : HttpVerb::Post);
        EXPECT_EQ(m.takesStream, !download);
        if (m.source == MethodSource::Store) {
            EXPECT_EQ(m.verb, HttpVerb::Get);
        }
    }
    EXPECT_EQ(findMethod(u"createbarkodprint"), nullptr) << "names are matched exactly";
    EXPECT_EQ(findMethod(u"CreatePictureStream")->reply, ReplyKind::ZlibWhenNotEmpty);
    EXPECT_EQ(findMethod(u"CreateBorcVadesiStream")->reply, ReplyKind::Zlib);
}
