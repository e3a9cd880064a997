// Scripts on a real embedded Firebird database: one transaction per script,
// the RUN and HATA files, HATALI.SQL for a failed query.

#include "TestAdapter.h"

#include "adapters/base/ScriptRejected.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace vl::server;
using vl::test::AdapterWorld;
using vl::test::TestAdapter;

namespace {

// The document number holds a semicolon, so a script split at every semicolon would cut both
// statements inside their quoted text.
const QString kGood =
    QStringLiteral("INSERT INTO FATURA (ID, MODUL, CARIID, BELGENO) VALUES (GEN_ID(FATURA_GEN, 1), 12, 5, 'A;1');\r\n"
                   "INSERT INTO FATURASATIR (BELGENO, STOKID, MIKTAR) VALUES ('A;1', 3, 2.5);");
// The second statement breaks a constraint after the first has run.
const QString kRefused =
    QStringLiteral("INSERT INTO FATURA (ID, MODUL, CARIID, BELGENO) VALUES (GEN_ID(FATURA_GEN, 1), 12, 6, 'B-1');\r\n"
                   "INSERT INTO FATURASATIR (BELGENO, STOKID, MIKTAR) VALUES ('B-1', -1, 2.5);");

// The document is the same for every script, even for kRefused, which writes B-1. Its time is
// 14:00 while the saved files are named 140509, so the file names take their time from the
// adapter's clock; the 17 in front of it is the second value here.
TestAdapter::ImportScript importOf(const QString& script)
{
    TestAdapter::ImportScript s;
    s.document = VLDataEntry{12, 17, 5, QDateTime(QDate(2024, 3, 3), QTime(14, 0)), 10, QStringLiteral("A;1")};
    s.script = script;
    s.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    return s;
}

const QMap<QString, QString> kNoCheck{{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}};

} // namespace

TEST(ScriptExecution, AGoodScriptCommitsAndIsLoggedUnderRun)
{
    AdapterWorld w(kNoCheck);
    EXPECT_EQ(w.adapter().importDocument(importOf(kGood)), TestAdapter::ImportOutcome::Ran);
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT COUNT(*) FROM FATURA")).toInt(), 1);
    // Finding the row by 'A;1' shows that the quoted semicolon reached the database whole.
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT MIKTAR FROM FATURASATIR WHERE BELGENO = 'A;1'")).toDouble(), 2.5);
    EXPECT_EQ(w.files(QStringLiteral("SQL")), QStringList{QStringLiteral("SQL/RUN/20240303/17_140509.SQL")});
    EXPECT_EQ(w.readText(QStringLiteral("SQL/RUN/20240303/17_140509.SQL")), kGood);
    EXPECT_FALSE(w.adapter().conn().inTransaction());
}

TEST(ScriptExecution, ARefusedScriptRollsBackIsSavedUnderHataAndFailsTheCall)
{
    AdapterWorld w(kNoCheck);
    QString message;
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well. FAIL()
    // returns from the test, so the checks below run only after a ScriptRejected.
    try {
        w.adapter().importDocument(importOf(kRefused));
        FAIL() << "a refused script must fail the call";
    } catch (const ScriptRejected& e) {
        message = e.message();
    }
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT COUNT(*) FROM FATURA")).toInt(), 0)
        << "the first statement is rolled back";
    // A refused script leaves two files: the RUN copy stays although the transaction was rolled
    // back, and the HATA copy adds the reason.
    EXPECT_EQ(w.files(QStringLiteral("SQL")),
              (QStringList{QStringLiteral("SQL/HATA/20240303/EXEC_140509VLTESTDM.SQL"),
                           QStringLiteral("SQL/RUN/20240303/17_140509.SQL")}));
    const QString saved = w.readText(QStringLiteral("SQL/HATA/20240303/EXEC_140509VLTESTDM.SQL"));
    // The database message has to fit on one comment line. If it ran over, the part after the
    // first line break would no longer equal the script, and the saved file could not be run again
    // as it is.
    const QString firstLine = saved.section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(firstLine.startsWith(QStringLiteral("-- ")));
    EXPECT_TRUE(firstLine.contains(QStringLiteral("CHECK"), Qt::CaseInsensitive)) << firstLine.toStdString();
    EXPECT_EQ(saved.section(QStringLiteral("\r\n"), 1), kRefused);
    EXPECT_FALSE(w.adapter().conn().inTransaction());

    // The same document again once the ERP accepts it: a file of its own.
    EXPECT_NO_THROW(w.adapter().importDocument(importOf(kGood)));
    // The clock still shows 14:05:09, so both runs want the same name; the later one gets _2 and
    // the refused script's copy is not overwritten.
    EXPECT_EQ(w.files(QStringLiteral("SQL/RUN")),
              (QStringList{QStringLiteral("SQL/RUN/20240303/17_140509.SQL"),
                           QStringLiteral("SQL/RUN/20240303/17_140509_2.SQL")}));
}

TEST(ScriptExecution, AScriptJoinsTheTransactionTheAdapterOpened)
{
    AdapterWorld w(kNoCheck);
    ErpConnection& c = w.adapter().conn();
    // The caller opens the transaction, so ExecQuery must neither commit nor end it. The rollback
    // then takes both inserts away, which it could not do had the script committed by itself.
    c.beginTransaction();
    w.adapter().ExecQuery(kGood, false);
    EXPECT_TRUE(c.inTransaction());
    c.rollback();
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT COUNT(*) FROM FATURA")).toInt(), 0);
    // An empty script is accepted with either flag, and with true it gives an empty set of rows.
    EXPECT_NO_THROW(w.adapter().ExecQuery(QString(), false));
    EXPECT_TRUE(w.adapter().ExecQuery(QString(), true).empty());
}

TEST(ScriptExecution, AFailedQueryIsWrittenToHataliSqlAndRaised)
{
    AdapterWorld w;
    const QString sql = QStringLiteral("SELECT NOPE FROM FATURA");
    try {
        w.adapter().openQ(sql);
        FAIL() << "the query must fail";
    } catch (const DatabaseError& e) {
        // The file holds the statement, a line break and then the same message the exception
        // carries, with nothing before or after.
        EXPECT_EQ(w.readText(QStringLiteral("HATALI.SQL")), sql + QStringLiteral("\r\n") + e.message());
    }
    // A failed query is no script: it leaves no file under SQL, neither in RUN nor in HATA.
    EXPECT_TRUE(w.files(QStringLiteral("SQL")).isEmpty());
}

TEST(ScriptExecution, GetDBValueGivesTheFirstValueOrTheDefault)
{
    AdapterWorld w;
    // BELGENO is NULL here, so the second check below meets a row without a value and the third
    // meets no row at all; both must give the default. The first check takes ID, the first column,
    // and not MODUL.
    w.fb().exec(QStringLiteral("INSERT INTO FATURA (ID, MODUL, BELGENO) VALUES (7, 12, NULL)"));
    EXPECT_EQ(w.adapter().GetDBValue(QStringLiteral("SELECT ID, MODUL FROM FATURA"), -1).toInt(), 7);
    EXPECT_EQ(w.adapter().GetDBValue(QStringLiteral("SELECT BELGENO FROM FATURA"), QStringLiteral("yok")).toString(),
              QStringLiteral("yok"));
    EXPECT_EQ(w.adapter().GetDBValue(QStringLiteral("SELECT ID FROM FATURA WHERE ID = 8"), -1).toInt(), -1);
}

TEST(ScriptExecution, AConnectionThatFailsSaysWhereButNotThePassword)
{
    QTemporaryDir dir;
    // The folder exists but the database file in it does not, so connecting fails on a path the
    // message can name.
    vl::test::writeSettings(dir.path(),
                            {{QStringLiteral("DATABASE/DATABASE"), dir.filePath(QStringLiteral("yok.fdb"))},
                             {QStringLiteral("DATABASE/USER"), QStringLiteral("SYSDBA")},
                             {QStringLiteral("DATABASE/PASSWORD"), QStringLiteral("gizli-parola")}});
    TestAdapter a(dir.path());
    try {
        a.ConnectToDB();
        FAIL() << "there is no database";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("yok.fdb")));
        // Only the first part of the password is searched for, so a message that showed it cut
        // short would fail here too.
        EXPECT_FALSE(e.message().contains(QStringLiteral("gizli")));
    }
    // A query after the failed connect must also end in an AdapterError.
    EXPECT_THROW(a.openQ(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), AdapterError);
}
