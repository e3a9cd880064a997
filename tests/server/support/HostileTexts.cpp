/*
 * Scans a script built from the harmless text x and one built from each hostile text, then
 * compares their text outside the literals and, by position, the literals themselves. The harmless
 * scan is the yardstick, so it has to be well-formed before a hostile text is tried.
 */
#include "HostileTexts.h"

#include "TsqlLiterals.h"

#include "adapters/base/BaseFunctions.h"

#include <gtest/gtest.h>

namespace vl::test {

const QStringList& hostileTexts()
{
    static const QStringList texts{
        QStringLiteral("O'Neil ''çift'' \"tırnak\""),
        QStringLiteral("'; DROP TABLE x --"),
        QStringLiteral("İĞÜŞÖÇ ığüşöç /* %1 [x"),
    };
    return texts;
}

void expectSameOutsideLiterals(const char* name, const ScriptOfText& build)
{
    const QString harmless = QStringLiteral("x");
    const TsqlScan base = scanTsql(build(harmless));
    ASSERT_TRUE(base.wellFormed) << name << ": " << base.error.toStdString();
    for (const QString& hostile : hostileTexts()) {
        const TsqlScan scan = scanTsql(build(hostile));
        ASSERT_TRUE(scan.wellFormed) << name << " / " << hostile.toStdString() << ": " << scan.error.toStdString();
        EXPECT_EQ(scan.skeleton, base.skeleton) << name << " / " << hostile.toStdString();
        // Fatal, because the loop below reads both lists with the same index.
        ASSERT_EQ(scan.literals.size(), base.literals.size()) << name;
        for (qsizetype i = 0; i < base.literals.size(); ++i) {
            const bool maskedCard = scan.literals[i] == vl::server::maskCardNumber(hostile)
                && base.literals[i] == vl::server::maskCardNumber(harmless);
            if (base.literals[i] == harmless) {
                EXPECT_EQ(scan.literals[i], hostile) << name << " literal " << i;
            } else if (!maskedCard && scan.literals[i] != base.literals[i]) {
                // A literal joined from several fields holds each of them whole.
                QString joined = base.literals[i];
                // The base literal x-x, for instance, must now hold the hostile text on both sides
                // of the dash. A constant such as 'fixed' has an x too, but is equal in both scans
                // and does not get here.
                EXPECT_EQ(scan.literals[i], joined.replace(harmless, hostile)) << name << " literal " << i;
            }
        }
    }
}

} // namespace vl::test
