// Scale barcodes: the flag code decides, the item code and the weight follow,
// and a weight that is no number is refused with a message, never a crash.

#include "client/core/ClientTestSupport.h"

#include "client/core/texts/ConvertError.h"
#include "client/documents/ScaleBarcode.h"

#include <gtest/gtest.h>

using namespace vl::client;

TEST(ScaleBarcode, FlagCodeItemCodeAndWeight)
{
    struct Case {
        const char* code;
        QStringList flags;
        const char* searchText;
        double quantity;
        bool weighed;
    };
    const Case cases[] = {
        {"2712345012503", {"27"}, "12345", 1.25, true},
        {"2812345000502", {"27", "28"}, "12345", 0.05, true},
        {"2712345999999", {"27"}, "12345", 99.999, true},
        // List order decides between flag codes that both match.
        {"2712345012503", {"2", "27"}, "71234", 50.125, true},
        // No flag code: the whole code with the caller's quantity.
        {"8690123456789", {"27", "28"}, "8690123456789", 3, false},
        {"2712345012503", {}, "2712345012503", 3, false},
        {"", {"27"}, "", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ScaleBarcode s = ParseScaleBarcode(QString::fromLatin1(c.code), c.flags, 3);
        EXPECT_EQ(s.searchText, QLatin1String(c.searchText));
        EXPECT_DOUBLE_EQ(s.quantity, c.quantity);
        EXPECT_EQ(s.weighed, c.weighed);
    }
}

TEST(ScaleBarcode, WeightThatIsNoNumberGivesAMessage)
{
    for (const char* code : {"27123450A250", "2712345", "271234501", "27123450-125"}) {
        SCOPED_TRACE(code);
        try {
            ParseScaleBarcode(QString::fromLatin1(code), {QStringLiteral("27")}, 1);
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError& e) {
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("geçerli bir sayı değil")));
        }
    }
}

TEST(ScaleBarcode, FlagCodesComeFromTheDeviceInTableOrder)
{
    vl::test::ClientHome home;
    for (const int kod : {28, 2, 27})
        home.insert(QStringLiteral("TBLBAYRAKKODLARI"), {{QStringLiteral("KOD"), kod}});
    const QStringList flags = readScaleFlags(home.dm());
    EXPECT_EQ(flags, QStringList({"28", "2", "27"}));
    EXPECT_EQ(scaleFlagOf(QStringLiteral("2712345012503"), flags), QStringLiteral("2"));
    EXPECT_EQ(scaleFlagOf(QStringLiteral("8690"), flags), QString());
}
