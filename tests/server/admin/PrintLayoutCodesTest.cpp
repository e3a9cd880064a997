// The print-layout vocabulary: each type's drop-down holds exactly the codes
// whose lists name it, once each, with the report lists' own captions.

#include "admin/PrintLayoutCodes.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vl::server;

// Checks the lists from both sides: the sizes are fixed numbers, and the codes must equal the set
// built from allCodes(). An entry may name several lists, so one code can be expected in more than
// one round.
TEST(PrintLayoutCodes, EachListAgreesWithTheCodesColumn)
{
    struct Case {
        char list;
        int size;
    };
    for (const Case& c : {Case{'D', 98}, Case{'C', 52}, Case{'S', 18}, Case{'G', 21}}) {
        SCOPED_TRACE(c.list);
        const QVector<OperationCode> list = PrintLayoutCodes::codeList(QLatin1Char(c.list));
        EXPECT_EQ(list.size(), c.size);
        QSet<qint32> offered;
        for (const OperationCode& code : list) {
            // The set would swallow a repeated code, so duplicates are looked for before the
            // insert.
            EXPECT_FALSE(offered.contains(code.code)) << "twice: " << code.code;
            EXPECT_FALSE(code.caption.isEmpty()) << code.code;
            offered.insert(code.code);
        }
        QSet<qint32> expected;
        for (const auto& entry : PrintLayoutCodes::allCodes())
            if (entry.lists.contains(QLatin1Char(c.list)))
                expected.insert(entry.code);
        // Equal sets mean that no code is missing and none is offered that does not name this
        // list.
        EXPECT_EQ(offered, expected);
    }
}

// The caption depends on the list as well as the code: 204 is "Miktar" in S, "Giren" in G and "5.
// Başlık Kullanıcı Tanımlı" in D.
TEST(PrintLayoutCodes, ReportListsCarryTheirOwnCaptions)
{
    struct Case {
        char list;
        qint32 code;
        const char* caption;
    };
    const Case cases[] = {
        {'S', 200, "Başlık Kullanıcı Tanımlı"},
        {'S', 201, "Rapor Adı"},
        {'S', 203, "Açıklama"},
        {'S', 204, "Miktar"},
        {'S', 206, "Miktar Toplam"},
        {'S', 220, "BelgeNo"},
        {'G', 202, "İşlem Adı"},
        {'G', 204, "Giren"},
        {'G', 206, "Giren Toplam"},
        {'G', 207, "Çıkan Toplam"},
        {'G', 210, "Çıkan"},
        {'G', 205, "Özet Kullanıcı Tanımlı"},
        {'D', 204, "5. Başlık Kullanıcı Tanımlı"},
        {'C', 43, "İşlem"},
        {'D', 29, "2. Alt Iskonto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.list) + " " + std::to_string(c.code));
        // Stays empty when the list lacks the code, so a missing code fails the comparison too.
        QString caption;
        for (const OperationCode& code : PrintLayoutCodes::codeList(QLatin1Char(c.list)))
            if (code.code == c.code)
                caption = code.caption;
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

TEST(PrintLayoutCodes, TypesNameTheirListsAndCaptions)
{
    ASSERT_EQ(PrintLayoutCodes::documentTypes().size(), 9);
    EXPECT_EQ(PrintLayoutCodes::documentType(6)->buttonCaption, QStringLiteral("Depo Hareket Dizayn"));
    EXPECT_EQ(PrintLayoutCodes::documentType(6)->windowCaption, QStringLiteral("Depo Hareket"));
    // 52 is also the size of list C in the first test.
    EXPECT_EQ(PrintLayoutCodes::codesForType(5).size(), 52);
    EXPECT_EQ(PrintLayoutCodes::codesForType(998).front().code, 1);
    EXPECT_EQ(PrintLayoutCodes::codesForType(0).back().code, 997);
    // An unknown type gives a null pointer here but an empty list from codesForType(), so callers
    // must test the pointer before using it.
    EXPECT_EQ(PrintLayoutCodes::documentType(7), nullptr);
    EXPECT_TRUE(PrintLayoutCodes::codesForType(7).isEmpty());
}
