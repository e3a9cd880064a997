/*
 * Pins down the contract of the data module's query functions: how rows and columns are read, how
 * parameters are bound, which errors are shown and thrown, and how transactions nest. Most tests
 * run statements through the data module, read results from the calling thread's scratch query,
 * and check the messages collected by the sink. The last tests cover the scratch query of each
 * thread and the program-wide pointer to the data module.
 */
#include "client/core/ClientTestSupport.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using vl::client::DbError;
using vl::client::DbTransaction;
using vl::client::Query;
using vl::client::TvlDM;
using vl::test::ClientHome;

TEST(TvlDMQuery, OpenFetchesEveryRowWithItsType)
{
    ClientHome home;
    auto& dm = home.dm();
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 1},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Çağrı Eczanesi")},
                 {QStringLiteral("BAKIYE"), 12.5}});
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 2}, {QStringLiteral("BAKIYE"), 118.0}});
    // The length is passed explicitly because the bytes start with a zero, where a plain C string
    // would end.
    home.insert(QStringLiteral("TBLSTOKLAR"),
                {{QStringLiteral("KARTNO"), 3}, {QStringLiteral("RESIM"), QByteArray("\0\x01\x02", 3)}});

    dm.openQ(QStringLiteral("SELECT KARTNO, FIRMAADI, BAKIYE FROM TBLCARI ORDER BY KARTNO"));
    Query& q = dm.tempQ();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_FALSE(q.eof());
    // Column names match regardless of case.
    EXPECT_EQ(q.value(QStringLiteral("kartno")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(q.asString(QStringLiteral("FIRMAADI")), QStringLiteral("Çağrı Eczanesi"));
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("BAKIYE")), 12.5);
    q.next();
    // A whole number in an Extended column is stored as an integer; readers get it as a number either way.
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("BAKIYE")), 118.0);
    // A NULL text reads as an empty string, so only isNull() tells the two apart.
    EXPECT_TRUE(q.isNull(QStringLiteral("FIRMAADI")));
    EXPECT_EQ(q.asString(QStringLiteral("FIRMAADI")), QString());
    q.next();
    EXPECT_TRUE(q.eof());
    // Past the last row a known column reads as null, while an unknown name throws wherever the
    // cursor stands.
    EXPECT_TRUE(q.value(QStringLiteral("KARTNO")).isNull());
    EXPECT_THROW(q.value(QStringLiteral("NOSUCH")), DbError);
    EXPECT_THROW(q.fieldIndex(QStringLiteral("NOSUCH")), DbError);

    // A column found once by name reads as by its name in every row.
    const int kartno = q.fieldIndex(QStringLiteral("kartno"));
    const int firmaadi = q.fieldIndex(QStringLiteral("FirmaAdi"));
    const int bakiye = q.fieldIndex(QStringLiteral("BAKIYE"));
    // The cursor can go back to the start, and the column indexes found after the end stay valid.
    q.first();
    EXPECT_EQ(q.asInteger(kartno), 1);
    EXPECT_EQ(q.asString(firmaadi), QStringLiteral("Çağrı Eczanesi"));
    EXPECT_DOUBLE_EQ(q.asDouble(bakiye), 12.5);
    q.next();
    EXPECT_EQ(q.asInteger(kartno), 2);
    EXPECT_EQ(q.asString(firmaadi), QString());
    EXPECT_DOUBLE_EQ(q.asDouble(bakiye), 118.0);
    // Three columns were selected, so 3 is the first index out of range.
    EXPECT_THROW(q.asDouble(3), DbError);

    // Unlike value(), this lookup answers a missing column with the default instead of throwing.
    EXPECT_EQ(TvlDM::getFieldValue(q, QStringLiteral("NOSUCH"), 7).toInt(), 7);
    q.first();
    EXPECT_EQ(q.displayText(QStringLiteral("BAKIYE")), QStringLiteral("12.5000"));
    EXPECT_EQ(q.displayText(QStringLiteral("KARTNO")), QStringLiteral("1"));
    // q refers to the same scratch query, so closing through the data module closes it and clears
    // its SQL.
    dm.closeQ();
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(q.SQL().isEmpty());

    EXPECT_EQ(dm.GetDBValue(QStringLiteral("SELECT RESIM FROM TBLSTOKLAR"), QVariant()).toByteArray(),
              QByteArray("\0\x01\x02", 3));
    // A sum over no rows is NULL: the default comes back.
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("SELECT SUM(BAKIYE) FROM TBLCARI WHERE KARTNO > 99"), -1).toInt(), -1);
    EXPECT_EQ(
        dm.GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLCARI WHERE KARTNO = :K"), -1, {{QStringLiteral("K"), 2}})
            .toInt(),
        2);
}

TEST(TvlDMQuery, ParametersAreBoundNeverSpliced)
{
    ClientHome home;
    auto& dm = home.dm();
    // Spliced into the statement, the quote would end the text early and the rest would run as
    // SQL.
    const QString hostile = QStringLiteral("x'); DROP TABLE TBLCARI; --");
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("FIRMAADI"), hostile}});
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("SELECT FIRMAADI FROM TBLCARI"), QString()).toString(), hostile);

    home.sink().clear();
    // A parameter under the wrong name, or none at all, is an error; the placeholder is not
    // silently run as NULL.
    EXPECT_THROW(
        dm.openQ(QStringLiteral("SELECT * FROM TBLCARI WHERE KARTNO = :K"), nullptr, {{QStringLiteral("OTHER"), 1}}),
        DbError);
    EXPECT_THROW(dm.openQ(QStringLiteral("SELECT * FROM TBLCARI WHERE KARTNO = :K")), DbError);
    EXPECT_EQ(home.sink().messages().size(), 2);
}

TEST(TvlDMQuery, FailedStatementIsShownAndReachesTheCaller)
{
    ClientHome home;
    auto& dm = home.dm();
    home.sink().clear();
    try {
        dm.ExecQ(QStringLiteral("UPDATE NOSUCHTABLE SET X = 1"), false);
        FAIL() << "no error";
    } catch (const DbError& e) {
        // reported() tells the caller that the user has already seen this failure, so it need not
        // be shown again.
        EXPECT_TRUE(e.reported());
        EXPECT_TRUE(e.message().contains(QStringLiteral("NOSUCHTABLE")));
        const QStringList shown = home.sink().messages();
        // Execution shows two messages, the connection's notice and then the statement error,
        // where opening a query below shows only the first.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], QStringLiteral("Hata !!! : ") + e.message());
        EXPECT_EQ(shown[1], QStringLiteral("Hatalı SQL Cümlesi|SQL Cümlesinde Hata\r\n\r\nHata:") + e.message());
    }

    // Open mode: the connection's notice only, and the error goes on unreported.
    home.sink().clear();
    try {
        dm.openQ(QStringLiteral("SELECT * FROM NOSUCHTABLE"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.reported());
        EXPECT_EQ(home.sink().messages(), QStringList{QStringLiteral("Hata !!! : ") + e.message()});
    }

    // A statement that matches no row is no error and returns a count of 0.
    EXPECT_EQ(dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = 0"), false), 0);
    dm.disconnect();
    EXPECT_THROW(dm.GetDBValue(QStringLiteral("SELECT 1"), 0), DbError);
}

TEST(TvlDMQuery, TransactionsCommitRollBackAndNest)
{
    ClientHome home;
    auto& dm = home.dm();
    const auto rows = [&] { return home.count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")); };
    const QString insert = QStringLiteral("INSERT INTO TBLLOG (ISLEM) VALUES (1)");

    {
        DbTransaction t(dm);
        dm.ExecQ(insert, false);
        t.commit();
    }
    EXPECT_EQ(rows(), 1);

    // The second statement throws before commit(), so the destructor of t rolls the first insert
    // back and the count stays 1.
    try {
        DbTransaction t(dm);
        dm.ExecQ(insert, false);
        dm.ExecQ(QStringLiteral("INSERT INTO NOSUCHTABLE VALUES (1)"), false);
        t.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(rows(), 1);

    {
        DbTransaction outer(dm);
        dm.ExecQ(insert, false);
        // Abandoning the inner transaction undoes its own insert only. The outer one stays usable
        // and commits its two rows, which takes the count from 1 to 3.
        try {
            DbTransaction inner(dm);
            dm.ExecQ(insert, false);
            throw std::runtime_error("inner work abandoned");
        } catch (const std::runtime_error&) {
        }
        dm.ExecQ(insert, false);
        outer.commit();
    }
    EXPECT_EQ(rows(), 3);

    // Returns the rows changed over all parameter sets. IDs 1 and 2 exist and 99 does not, so the
    // result is 2 and MODUL adds up to 7 + 8 = 15.
    const int changed =
        dm.ExecBatch(QStringLiteral("UPDATE TBLLOG SET MODUL = ? WHERE ID = ?"),
                     {{QVariant(7), QVariant(1)}, {QVariant(8), QVariant(2)}, {QVariant(9), QVariant(99)}});
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(home.count(QStringLiteral("SELECT SUM(MODUL) FROM TBLLOG")), 15);
}

TEST(TvlDMQuery, EveryThreadHasItsOwnScratchQuery)
{
    ClientHome home;
    auto& dm = home.dm();
    Query* mine = &dm.tempQ();
    Query* other = nullptr;
    // The pointer is only compared after the join, not followed, so it does not matter whether the
    // worker's query outlives its thread.
    std::thread worker([&] { other = &dm.tempQ(); });
    worker.join();
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine, &dm.tempQ());
    auto created = dm.CreateQ();
    EXPECT_TRUE(created->SQL().isEmpty());
}

TEST(TvlDMQuery, TheProgramsDataModuleIsReachableUntilItGoes)
{
    // Constructing the module does not connect, so a path that does not exist is enough here.
    auto dm = std::make_unique<TvlDM>(QStringLiteral("/nonexistent"), std::make_shared<vl::test::RecordingSink>());
    vl::client::setVlDM(dm.get());
    EXPECT_EQ(&vl::client::vlDM(), dm.get());
    EXPECT_FALSE(dm->isConnected());
    dm.reset();
    // Destroying the module clears the program-wide pointer, so a late call ends the program with
    // a message instead of using a dead object.
    EXPECT_DEATH(vl::client::vlDM(), "data module");
}
