/*
 * Runs TsqliteDM against real SQLite files in a temporary folder. Opening the store creates the
 * file when it is missing and completes an older one by adding tables and columns without losing
 * rows; the tests then look at the result through the same connection with plain SQL. Others cover
 * the reads and deletes offered on top, the error for a path that cannot be opened, and several
 * threads using one new file. The fixture fixes the clock because date defaults are written into
 * the table when it is made.
 */
#include "core/Clock.h"
#include "store/AdapterError.h"
#include "store/StoreDownloads.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace vl::server;

namespace {

// Each test gets its own folder and just a path in it. No file exists until the test opens one,
// which lets a test start from nothing or from an older layout.
class ServerStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))));
        m_path = TsqliteDM::storeFile(m_dir.path());
    }
    void TearDown() override { vl::Clock::setInstance(nullptr); }

    // Removes the folder when the fixture is destroyed, after the test body has closed its
    // connections.
    QTemporaryDir m_dir;
    QString m_path;
};

// The marker for a missing row keeps "nothing found" apart from an empty text in a comparison.
std::string str(SQLite::Database& db, const char* sql)
{
    SQLite::Statement q(db, sql);
    return q.executeStep() ? q.getColumn(0).getString() : std::string("<no row>");
}

int count(SQLite::Database& db, const std::string& table)
{
    SQLite::Statement q(db, "SELECT Count(*) FROM " + table);
    q.executeStep();
    return q.getColumn(0).getInt();
}

std::vector<std::string> columns(SQLite::Database& db, const char* table)
{
    SQLite::Statement q(db, "SELECT name || ' ' || type FROM pragma_table_info(?)");
    q.bind(1, table);
    std::vector<std::string> out;
    while (q.executeStep())
        out.push_back(q.getColumn(0).getString());
    return out;
}

const std::vector<std::string> kTables{"TBLBOLGELER",       "TBLBOLGELERDETAY", "TBLPRINTER",
                                       "TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI",  "TBLPROTOKOLKAMPANYA",
                                       "TBLPROTOKOLSTOK",   "TBLYETKILER",      "TBLPERSONELHASH"};

} // namespace

TEST_F(ServerStore, CreatedFromNothingWithEveryTableEmpty)
{
    ASSERT_FALSE(QFile::exists(m_path));
    TsqliteDM dm(m_path);
    EXPECT_TRUE(QFile::exists(m_path));
    for (const auto& t : kTables)
        EXPECT_EQ(count(dm.conn(), t), 0) << t;
    EXPECT_EQ(dm.DizaynCount(), 0);
    EXPECT_EQ(columns(dm.conn(), "TBLPROTOKOLKAMPANYA"),
              (std::vector<std::string>{"ID INTEGER", "PROTOKOLID INTEGER", "STOKID INTEGER", "MIKTAR DECIMAL(18, 4)",
                                        "FIATTIP INTEGER", "FIAT DECIMAL(18, 4)", "ISKONTO1 DECIMAL(18, 4)",
                                        "ISKONTO2 DECIMAL(18, 4)", "ISKONTO3 DECIMAL(18, 4)", "ISKONTO4 DECIMAL(18, 4)",
                                        "OPSIYONGUN INTEGER", "FIELDNAME INTEGER", "HEDEFSTOK INTEGER",
                                        "HEDEFMIKTAR DECIMAL(18, 4)"}));
    EXPECT_EQ(columns(dm.conn(), "TBLBOLGELERDETAY")[6], "FIRMAUNVANI VARCHAR (160)");
    // The count guards the whole table where listing all the columns would add little.
    EXPECT_EQ(columns(dm.conn(), "TBLYETKILER").size(), 16u);

    // The protocol dates default to the moment the table was made.
    dm.conn().exec("INSERT INTO TBLPROTOKOLBASLIK (KOD) VALUES ('P')");
    EXPECT_EQ(str(dm.conn(), "SELECT BASLAMA || '|' || BITIS FROM TBLPROTOKOLBASLIK"),
              "2024-03-05 14:30:00|2024-03-05 14:30:00");
}

TEST_F(ServerStore, OlderFileIsCompletedAndKeepsItsRows)
{
    {
        // Builds the older layout with plain SQLite, so none of the store's own code touches it
        // first. The block closes this connection before TsqliteDM opens the file.
        SQLite::Database old(m_path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec(
            "Create Table TBLPRINTER(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, PRNTYPE INTEGER, ISLEM INTEGER)");
        old.exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM) VALUES (1, 10), (2, 20)");
        old.exec("Create Table TBLPROTOKOLBASLIK(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KOD VARCHAR (32) )");
        old.exec("INSERT INTO TBLPROTOKOLBASLIK (KOD) VALUES ('ESKI')");
        old.exec("Create Table TBLPROTOKOLSTOK(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, PROTOKOLID INTEGER, "
                 "OPERAND INTEGER, FIELDNAME INTEGER, FLDVALUE VARCHAR (64) , FIYATTIP INTEGER, FIYAT DECIMAL(18, 4), "
                 "ISKONTO1 DECIMAL(18, 4), ISKONTO2 DECIMAL(18, 4))");
        old.exec("INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, FIYAT) VALUES (1, 9.75)");
    }
    TsqliteDM dm(m_path);
    for (const auto& t : kTables)
        EXPECT_TRUE(dm.conn().tableExists(t)) << t;
    EXPECT_EQ(dm.DizaynCount(), 2);
    // The type text shows that this column was added and not created with its table: a created one
    // reads like VARCHAR (160) with a space. In the same way ISKONTO4 below has 8 decimals, while
    // a new file gives it 4.
    EXPECT_EQ(columns(dm.conn(), "TBLPRINTER").back(), "PRNDATA NVARCHAR(128)");
    EXPECT_EQ(columns(dm.conn(), "TBLPROTOKOLSTOK").back(), "ISKONTO4 DECIMAL(18, 8)");
    // SQLite gives existing rows the default of an added column, so ESKI gets both dates. KDVDAHIL
    // has no default and stays null; without COALESCE that null would turn the whole joined text
    // into null.
    EXPECT_EQ(str(dm.conn(),
                  "SELECT KOD || '|' || BASLAMA || '|' || BITIS || '|' || COALESCE(KDVDAHIL, 'null') "
                  "FROM TBLPROTOKOLBASLIK"),
              "ESKI|2024-03-05 14:30:00|2024-03-05 14:30:00|null");
    EXPECT_EQ(str(dm.conn(), "SELECT FIYAT FROM TBLPROTOKOLSTOK"), "9.75");

    // A table lost since is made again, empty, at the next use.
    dm.conn().exec("DROP TABLE TBLYETKILER");
    // Opens the file a second time while dm still holds it, and that opening alone must bring the
    // table back.
    TsqliteDM again(m_path);
    EXPECT_EQ(count(again.conn(), "TBLYETKILER"), 0);
}

TEST_F(ServerStore, LayoutCountAndSalespersonDefaults)
{
    TsqliteDM dm(m_path);
    dm.conn().exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (0, 1, 'a'), (0, 2, 'b'), (999, 3, 'c')");
    EXPECT_EQ(dm.DizaynCount(), 3) << "every document type counts";

    // Starting from 0 shows that the 1 and 1 below were written by the call: a salesperson without
    // a row gets depot 1 and till 1.
    qint32 depo = 0, kasa = 0;
    dm.ReadDepoKasa(5, depo, kasa);
    EXPECT_EQ(std::pair(depo, kasa), std::pair(1, 1));
    dm.conn().exec("INSERT INTO TBLYETKILER (PERSONELID, DEPOID, KASAID) VALUES (5, 3, 4), (5, 8, 9), (6, 7, 7)");
    dm.ReadDepoKasa(5, depo, kasa);
    EXPECT_EQ(std::pair(depo, kasa), std::pair(3, 4)) << "the first row wins";

    // The first call adds a row for the salesperson and the second finds it and leaves the name
    // alone. The quote and the Turkish letters must come back unchanged.
    dm.CheckPersonelYetki(12, QStringLiteral("O'Brien Şükrü"));
    dm.CheckPersonelYetki(12, QStringLiteral("again"));
    EXPECT_EQ(str(dm.conn(), "SELECT Count(*) || '|' || PERSONELADI FROM TBLYETKILER WHERE PERSONELID = 12"),
              "1|O'Brien Şükrü");
}

TEST_F(ServerStore, DeletingARegionOrProtocolIsWholeOrNothing)
{
    TsqliteDM dm(m_path);
    auto& db = dm.conn();
    db.exec("INSERT INTO TBLBOLGELER (ID, PERSONEL) VALUES (1, 1), (2, 1)");
    // Region 1 owns customers 10 and 11 and region 2 owns 20, so after deleting region 1 just 20
    // may remain.
    db.exec("INSERT INTO TBLBOLGELERDETAY (BOLGEID, GUN, CARIID) VALUES (1, 1, 10), (2, 1, 20), (1, 2, 11)");
    dm.deleteBolge(1);
    EXPECT_EQ(str(db, "SELECT group_concat(ID) FROM TBLBOLGELER"), "2");
    EXPECT_EQ(str(db, "SELECT group_concat(CARIID) FROM TBLBOLGELERDETAY"), "20");

    db.exec("INSERT INTO TBLPROTOKOLBASLIK (ID, KOD) VALUES (1, 'A'), (2, 'B')");
    for (const char* t : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"})
        db.exec(std::string("INSERT INTO ") + t + " (PROTOKOLID) VALUES (1), (2), (1)");
    // The last statement fails: nothing of the protocol may be gone.
    db.exec("CREATE TRIGGER keep BEFORE DELETE ON TBLPROTOKOLBASLIK BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // RAISE(ABORT) undoes just the statement that fired the trigger. The three detail tables can
    // be back at 3 rows only if the deletes before it are rolled back as one transaction.
    EXPECT_THROW(dm.deleteProtokol(1), AdapterError);
    for (const char* t : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"})
        EXPECT_EQ(count(db, t), 3) << t;

    db.exec("DROP TRIGGER keep");
    // The same call on the same connection must now work, so the failed attempt may not leave a
    // transaction open.
    dm.deleteProtokol(1);
    EXPECT_EQ(str(db, "SELECT group_concat(KOD) FROM TBLPROTOKOLBASLIK"), "B");
    for (const char* t : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"})
        EXPECT_EQ(str(db, (std::string("SELECT group_concat(PROTOKOLID) FROM ") + t).c_str()), "2") << t;
}

TEST_F(ServerStore, FileThatCannotBeOpenedIsAnError)
{
    try {
        // SQLite creates a missing file but not missing folders, so opening fails whatever the
        // rights on the temporary folder.
        TsqliteDM dm(m_dir.filePath(QStringLiteral("missing/folder/VELMORA.DB")));
        FAIL() << "expected AdapterError";
    } catch (const AdapterError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Cannot open the server store"))) << e.message().toStdString();
    }
}

// The file is not made beforehand, so the four threads also compete to create it and its tables.
// Thread 0 writes while the other three read.
TEST_F(ServerStore, ConcurrentUsersOfAFreshFileDoNotFailOnLocks)
{
    // Atomic because any of the threads may add to it.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                try {
                    if (t == 0) {
                        TsqliteDM dm(m_path);
                        dm.conn().exec("INSERT INTO TBLPROTOKOLBASLIK (KOD) VALUES ('K')");
                        // MAX(ID) is the header just inserted, since thread 0 is the sole writer
                        // of that table.
                        dm.conn().exec("INSERT INTO TBLPROTOKOLCARI (PROTOKOLID, FLDVALUE) "
                                       "SELECT MAX(ID), 'x' FROM TBLPROTOKOLBASLIK");
                        dm.conn().exec(
                            "INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID) SELECT MAX(ID) FROM TBLPROTOKOLBASLIK");
                    } else {
                        // The id runs from -1 to 23, so it includes ids that have no protocol, and
                        // these must not throw either.
                        CreateProtokolStream(m_path, i - 1);
                        CreateDizaynStream(m_path);
                    }
                } catch (const std::exception& e) {
                    // An exception that leaves a thread's function ends the whole process, so it
                    // is caught and counted here.
                    ++failures;
                    ADD_FAILURE() << e.what();
                }
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    TsqliteDM dm(m_path);
    // One header for each of thread 0's 25 rounds: no insert was lost or repeated.
    EXPECT_EQ(count(dm.conn(), "TBLPROTOKOLBASLIK"), 25);
}
