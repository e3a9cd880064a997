// A device whose ICU has no Turkish rules still opens its database: names
// order as plain text, a search still folds case as Turkish reads it, and
// the salesperson is told once a run, however often the database opens.

#include "client/core/ClientTestSupport.h"
#include "client/core/TurkishNames.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TurkishSqlite.h"
#include "client/core/db/TvlDM.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vl::client;
using vl::test::kTurkishOrder;

namespace {

// ICU's Turkish collator cannot be opened while this lives.
class NoTurkishRules {
public:
    NoTurkishRules()
    {
        setTurkishCollatorOpener([]() -> UCollator* { return nullptr; });
    }
    ~NoTurkishRules() { setTurkishCollatorOpener(nullptr); }
};

QStringList names(TvlDM& dm, const QString& where, const QVariantMap& params = {})
{
    const std::unique_ptr<Query> q = dm.CreateQ();
    dm.openQ(QStringLiteral("SELECT FIRMAADI FROM TBLCARI %1 ORDER BY %2")
                 .arg(where, TurkishSql::orderBy(QStringLiteral("FIRMAADI"))),
             q.get(), params);
    QStringList out;
    for (q->first(); !q->eof(); q->next())
        out.append(q->asString(QStringLiteral("FIRMAADI")));
    return out;
}

} // namespace

TEST(TurkishOrderWithoutRules, TheDatabaseOpensInPlainOrderAndSaysSoOnce)
{
    const NoTurkishRules noRules;
    vl::test::ClientHome home;
    for (int i = int(kTurkishOrder.size()) - 1; i >= 0; --i)
        home.insert(QStringLiteral("TBLCARI"),
                    {{QStringLiteral("KARTNO"), 10 + i},
                     {QStringLiteral("FIRMAADI"), QString::fromUtf8(kTurkishOrder[i])},
                     {QStringLiteral("BAKIYE"), 0}});
    const QStringList told = {
        QStringLiteral("Türkçe sıralama kuralları yüklenemedi: adlar düz metin sırasıyla listelenecek")};
    EXPECT_EQ(home.sink().messages(), told);

    // By the characters' codes: "Çay", "İnci" and "Şeker" after "Zeytin".
    QStringList plain = vl::test::turkishOrder();
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(names(home.dm(), QString()), plain);
    EXPECT_EQ(names(home.dm(),
                    QStringLiteral("WHERE ") + TurkishSql::like(QStringLiteral("FIRMAADI"), QStringLiteral("F")),
                    {{QStringLiteral("F"), QStringLiteral("%GIDA%")}}),
              QStringList{QStringLiteral("Gıda")});

    home.reopen();
    EXPECT_EQ(names(home.dm(), QString()), plain);
    EXPECT_EQ(home.sink().messages(), told);
}
