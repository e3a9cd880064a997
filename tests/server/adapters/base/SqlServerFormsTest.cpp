// The T-SQL the base sends to a SQL Server ERP, through a connection that
// records it (SQL Server cannot run here): the batches, the duplicate-log
// queries, and a batch the server refuses.

#include "LiveSqlServer.h"
#include "RecordingConnection.h"

#include "adapters/base/ScriptRejected.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/TvlUniversalDataMod.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace vl::server;
namespace rec = vl::records;

namespace {

// Drives the base adapter through a recording connection and compares the T-SQL batches, the files
// saved below SQL and the documents skipped as resends. Packed records or a ready script enter
// through a Read method or importSale, and what reaches the server side ends up in the fixture's
// log. ConnectToDB has to come first, because it creates the connection on which answers and
// refusals are set. A second adapter on the same folder and log plays the resend. The last test
// runs real batches instead, when a server is configured.
class TsqlAdapter : public TvlUniversalDataMod {
public:
    TsqlAdapter(const QString& dir, std::vector<QString>* log)
        : TvlUniversalDataMod(dir)
        , m_log(log)
    {
    }
    QString erpName() const override { return QStringLiteral("TSQL"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    QString componentName() const override { return QStringLiteral("vlTsqlDM"); }
    void ConnectToDB() override
    {
        // The plain pointer is taken before ownership moves to the base, so a test can still set
        // answers afterwards.
        auto c = std::make_unique<vl::test::RecordingConnection>(m_log);
        connection = c.get();
        connectWith(std::move(c));
    }
    // With LogInScript the script gets the document's log row at its end.
    void importSale(const QString& script, DuplicateRule rule = DuplicateRule::LogAndErp)
    {
        ImportScript import;
        import.document =
            VLDataEntry{12, 17, 5, QDateTime(QDate(2024, 3, 3), QTime(10, 15, 59, 250)), 10.5, QStringLiteral("A-1")};
        import.script = script;
        // The log row holds a day-first date and brings no SET DATEFORMAT of its own, so the
        // script passed with this rule has to set DMY itself.
        if (rule == DuplicateRule::LogInScript)
            import.script += QStringLiteral("\r\n") + vlDataInsert(import.document, 0);
        import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
        import.rule = rule;
        importDocument(import);
    }
    // Counts the ERP look-ups and then lets the base answer, so a test can prove that none took
    // place.
    bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar) override
    {
        ++erpLookups;
        return TvlUniversalDataMod::checkVLBelgeExist(modul, personel, Cari, Tarih, Tutar);
    }
    using TvlUniversalDataMod::DuplicateRule;
    // Not owned here, and null until ConnectToDB has run.
    vl::test::RecordingConnection* connection = nullptr;
    int erpLookups = 0;

private:
    // Borrowed from the fixture, which has to outlive the adapter.
    std::vector<QString>* m_log;
};

const QString CRLF = QStringLiteral("\r\n");

class TsqlForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved files take their folder and name from this clock: 20240303 and 140509. Without a
        // fixed time the expected paths would change on each run.
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9))));
        adapter = std::make_unique<TsqlAdapter>(dir.path(), &log);
        adapter->ConnectToDB();
    }
    // The clock is shared by the whole process, so the fixed one must not outlast the test.
    void TearDown() override { vl::Clock::setInstance(nullptr); }

    // Returns a marker for a file that cannot be opened, so it is not mistaken for an empty one.
    QString file(const QString& relative) const
    {
        QFile f(QDir(dir.path()).filePath(relative));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    // Lists paths relative to the temporary folder, whose name differs on each run. Sorting is
    // needed because the directory iterator promises no order.
    QStringList files() const
    {
        QStringList out;
        QDirIterator it(QDir(dir.path()).filePath(QStringLiteral("SQL")), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(dir.path()).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    // Declared before the adapter, as is the log, so both still exist while the adapter is
    // destroyed.
    QTemporaryDir dir;
    std::vector<QString> log;
    std::unique_ptr<TsqlAdapter> adapter;
};

// UTC keeps the local time zone and its clock changes from shifting the hour.
double day(int h, int m, int s, int ms = 0)
{
    return rec::toDayNumber(QDateTime(QDate(2024, 3, 3), QTime(h, m, s, ms), Qt::UTC));
}

} // namespace

TEST_F(TsqlForms, AStockRequestLinksItsLinesByScopeIdentity)
{
    auto head = rec::zeroed<rec::TTalepBaslikRecord>();
    head.TARIH = day(9, 30, 0);
    head.PLASIYER = 17;
    auto l1 = rec::zeroed<rec::TTalepSatirRecord>();
    l1.STOKID = 5;
    l1.BIRIMID = 7;
    l1.MIKTAR = 2.5;
    auto l2 = l1;
    l2.STOKID = 6;
    // Quantities have three decimals, and 1.0005 is expected as 1.000, not 1.001.
    l2.MIKTAR = 1.0005;
    adapter->ReadTalep(rec::writeDocument(head, std::vector<rec::TTalepSatirRecord>{l1, l2}));

    // The new key has to be read right after the head's INSERT, since a later insert into a table
    // with an identity column would change SCOPE_IDENTITY(). Every line then uses the variable,
    // which lives only within its batch, so head and lines must be sent together.
    const QString script =
        QStringLiteral("SET DATEFORMAT DMY") + CRLF
        + QStringLiteral("INSERT INTO TBLTALEPBASLIK (TARIH, PLASIYER, SENDSERVER) VALUES ('03.03.2024', 17, 0)") + CRLF
        + QStringLiteral("DECLARE @BASLIKID INT = SCOPE_IDENTITY()") + CRLF
        + QStringLiteral(
            "INSERT INTO TBLTALEPDETAY (BASLIKID, STOKID, BIRIMID, MIKTAR) VALUES (@BASLIKID, 5, 7, 2.500)")
        + CRLF
        + QStringLiteral(
            "INSERT INTO TBLTALEPDETAY (BASLIKID, STOKID, BIRIMID, MIKTAR) VALUES (@BASLIKID, 6, 7, 1.000)");
    // A single batch also shows that a stock request asks no duplicate question first.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.at(0), wrapTsqlTransaction(script));
    EXPECT_EQ(files(), QStringList{QStringLiteral("SQL/RUN/20240303/17_140509_TALEP.SQL")});
    // The saved copy is the bare script, without the transaction text that was sent around it.
    EXPECT_EQ(file(QStringLiteral("SQL/RUN/20240303/17_140509_TALEP.SQL")), script);
}

TEST_F(TsqlForms, AVisitGoesInWithItsLogRowAndAResendIsSkipped)
{
    // Zero rows in the log make the visit new, so it is imported.
    adapter->connection->answer(QStringLiteral("SELECT COUNT(*)"), 0);
    auto visit = rec::zeroed<rec::TZiyaretRecord>();
    visit.PLASIYER = 17;
    visit.CARIID = 5;
    // The 125 milliseconds appear in the log row and its question but are cut from the visit row.
    visit.TARIH = day(11, 20, 30, 125);
    // The line break becomes a single Char(13) joined between two literals, the apostrophe is
    // doubled, and the N prefix keeps the Turkish letters.
    rec::StrToWideArray(QStringLiteral("Müşteri yoktu\r\nO'nun yerine"), visit.ACIKLAMA);
    QByteArray stream;
    rec::appendRecord(stream, visit);
    adapter->ReadZiyaret(stream);

    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.at(0),
              QStringLiteral("SET DATEFORMAT DMY") + CRLF
                  + QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 9999 AND PERSONEL = 17 "
                                   "AND CARIID = 5 AND TUTAR = 0.0000 AND COALESCE(BELGENO, N'') = N'' "
                                   "AND TARIH = '03.03.2024 11:20:30:125'"));
    const QString script =
        QStringLiteral("SET DATEFORMAT DMY") + CRLF
        + QStringLiteral(
            "INSERT INTO TBLVLZIYARET (TARIH, PERSONEL, CARIID, ACIKLAMA) VALUES ('03.03.2024 11:20:30', 17, 5, "
            "N'Müşteri yoktu' + Char(13) + N'O''nun yerine')")
        + CRLF
        + QStringLiteral("INSERT INTO TBLVLONLINEDATA (MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO) "
                         "VALUES (9999, 17, 5, '03.03.2024 11:20:30:125', 0.0000, 0, N'')");
    // Visit and log row share one transaction. A failed visit therefore leaves no log row that
    // would make its resend look like a duplicate.
    EXPECT_EQ(log.at(1), wrapTsqlTransaction(script));
    EXPECT_EQ(file(QStringLiteral("SQL/RUN/20240303/17_140509.SQL")), script);

    // A fresh adapter carries nothing over from the first, so only the log's answer can stop the
    // second visit.
    TsqlAdapter again(dir.path(), &log);
    again.ConnectToDB();
    again.connection->answer(QStringLiteral("SELECT COUNT(*)"), 1);
    log.clear();
    again.ReadZiyaret(stream);
    EXPECT_EQ(log.size(), 1u) << "only the log question, no insert";
}

TEST_F(TsqlForms, GpsPointsAndLogRowsUseTheirNumberForms)
{
    adapter->connection->answer(QStringLiteral("SELECT COUNT(*)"), 0);
    auto gps = rec::zeroed<rec::TGPSDataRecord>();
    gps.TARIH = day(8, 0, 1);
    gps.PLASIYER = 17;
    gps.CARIID = 0;
    // Coordinates are rounded to six decimals, giving 29.012346, and keep their sign.
    gps.LONGITUDE = 29.0123456;
    gps.LATITUDE = -41.5;
    rec::StrToWideArray(QStringLiteral("Bağdat Cd. 'No:5'"), gps.ADRES);
    QByteArray g;
    rec::appendRecord(g, gps);
    adapter->ReadGPSData(g);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log.at(1).contains(QStringLiteral("INSERT INTO TBLGPSDATA (TARIH, PLASIYER, CARIID, LONGITUDE, "
                                                  "LATITUDE, ADRES) VALUES ('03.03.2024 08:00:01', 17, 0, "
                                                  "29.012346, -41.500000, N'Bağdat Cd. ''No:5''')")));
    // GPS points are logged under MODUL 9998, visits under 9999 and log rows under 9997, so one
    // kind cannot be taken for a duplicate of another.
    EXPECT_TRUE(log.at(1).contains(QStringLiteral("VALUES (9998, 17, 0, '03.03.2024 08:00:01:000', 0.0000, 0, N'')")));

    log.clear();
    auto row = rec::zeroed<rec::TLogRecord>();
    // TBLLOG gets the time cut to the minute: 08:02:59 is stored as 08:02, not 08:03.
    row.TARIH = day(8, 2, 59);
    row.ISLEM = 1;
    row.MODUL = 14;
    row.PLASIYER = 17;
    row.CARIID = 5;
    row.ISLEMTUTARI = 12.346;
    row.LONGITUDE = 29.5;
    row.LATITUDE = 41.25;
    row.TOPLAMMIKTAR = 3;
    QByteArray l;
    rec::appendRecord(l, row);
    adapter->ReadLOG(l);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log.at(0).contains(QStringLiteral("MODUL = 9997 AND PERSONEL = 17 AND CARIID = 5")));
    // A log row has no document number, so its ISLEM, MODUL, amount and quantity are joined into
    // one. Two rows of the same moment that differ in any of these stay distinct. The amount
    // 12.346 enters as 12.35.
    EXPECT_TRUE(log.at(0).contains(QStringLiteral("COALESCE(BELGENO, N'') = N'1/14/12.35/3.00'")));
    // The two spaces between date and time are part of the expected form.
    EXPECT_TRUE(log.at(1).contains(QStringLiteral(
        "INSERT INTO TBLLOG (ISLEM, MODUL, TARIH, PLASIYER, CARIID, ISLEMTUTARI, LONGITUDE, LATITUDE, TOPLAMMIKTAR) "
        "VALUES (1, 14, '03.03.2024  08:02', 17, 5, 12.35, 29.500000, 41.250000, 3.00)")));
}

TEST_F(TsqlForms, ARefusedBatchIsSavedWithTheMessageOnTopAndFailsTheCall)
{
    adapter->connection->answer(QStringLiteral("SELECT COUNT(*)"), 0);
    // The message has a line break on purpose: put on top as a comment, its second line would
    // otherwise stand in the saved file as SQL.
    adapter->connection->refuse(QStringLiteral("INSERT INTO TBLVLZIYARET"),
                                QStringLiteral("Conversion failed\nline 2"));
    auto visit = rec::zeroed<rec::TZiyaretRecord>();
    visit.PLASIYER = 17;
    visit.TARIH = day(11, 0, 0);
    QByteArray stream;
    rec::appendRecord(stream, visit);
    EXPECT_THROW(adapter->ReadZiyaret(stream), ScriptRejected);
    // The script is kept under RUN even though it failed. The copy under HATA is named after the
    // clock time and the upper-cased componentName().
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("SQL/HATA/20240303/EXEC_140509VLTSQLDM.SQL"),
                           QStringLiteral("SQL/RUN/20240303/17_140509.SQL")}));
    const QString saved = file(QStringLiteral("SQL/HATA/20240303/EXEC_140509VLTSQLDM.SQL"));
    EXPECT_TRUE(saved.startsWith(QStringLiteral("-- Conversion failed line 2") + CRLF + QStringLiteral("SET NOCOUNT ON")
                                 + CRLF));
    // Below the message stands the batch exactly as sent, with its transaction text, unlike the
    // bare script under RUN.
    EXPECT_EQ(saved, QStringLiteral("-- Conversion failed line 2") + CRLF + log.back());
}

TEST_F(TsqlForms, TheDuplicateLogMatchesTheMinuteAndTheDeviceNumber)
{
    adapter->connection->answer(QStringLiteral("SELECT COUNT(*)"), 0);
    adapter->importSale(QStringLiteral("INSERT INTO ERPFATURA (X) VALUES (1)"));
    // The order is the log question, the log row, then the document. The last two are separate
    // transactions, so a log row can exist for a document that failed.
    ASSERT_EQ(log.size(), 3u);
    // CONVERT style 100 prints no seconds, so both sides are compared as text down to the minute.
    // A stored 10:15:59:250 therefore matches the 10:15 in @T, while a visit is matched to the
    // millisecond.
    EXPECT_EQ(log.at(0),
              QStringLiteral("SET DATEFORMAT DMY") + CRLF + QStringLiteral("DECLARE @T DateTime = '03.03.2024 10:15'")
                  + CRLF
                  + QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 12 AND PERSONEL = 17 "
                                   "AND CARIID = 5 AND TUTAR = 10.5000 AND COALESCE(BELGENO, N'') = N'A-1' "
                                   "AND CONVERT(VARCHAR, TARIH, 100) = CONVERT(VARCHAR, @T, 100)"));
    EXPECT_EQ(log.at(1),
              wrapTsqlTransaction(QStringLiteral("SET DATEFORMAT DMY") + CRLF
                                  + QStringLiteral("INSERT INTO TBLVLONLINEDATA (MODUL, PERSONEL, CARIID, TARIH, "
                                                   "TUTAR, ISTIYOR, BELGENO) VALUES (12, 17, 5, "
                                                   "'03.03.2024 10:15:59:250', 10.5000, 0, N'A-1')")));
    // The document's script is wrapped as it came; no SET DATEFORMAT is put in front of it.
    EXPECT_EQ(log.at(2), wrapTsqlTransaction(QStringLiteral("INSERT INTO ERPFATURA (X) VALUES (1)")));

    // Sent again: the log holds it and the base look-up says the ERP has it.
    TsqlAdapter again(dir.path(), &log);
    again.ConnectToDB();
    again.connection->answer(QStringLiteral("SELECT COUNT(*)"), 1);
    log.clear();
    again.importSale(QStringLiteral("INSERT INTO ERPFATURA (X) VALUES (1)"));
    EXPECT_EQ(log.size(), 1u) << "neither logged again nor run";
    // The skipped resend is still saved. Both copies carry the same clock time, so the duplicate
    // suffix is what keeps the second from replacing the first.
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("SQL/RUN/20240303/17_140509.SQL"),
                           QStringLiteral("SQL/RUN/20240303/17_140509_MUKERRER_FATURA.SQL")}));
}

TEST_F(TsqlForms, ADocumentCarryingItsLogRowRunsAsOneBatchAndTheLogAloneFindsItsResend)
{
    adapter->connection->answer(QStringLiteral("SELECT COUNT(*)"), 0);
    const QString sale =
        QStringLiteral("SET DATEFORMAT DMY") + CRLF + QStringLiteral("INSERT INTO ERPFATURA (X) VALUES (1)");
    adapter->importSale(sale, TsqlAdapter::DuplicateRule::LogInScript);
    ASSERT_EQ(log.size(), 2u) << "the log question and the document; no log insert of its own";
    EXPECT_TRUE(log.at(0).contains(QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 12")));
    // With the log row inside the document's transaction, both are stored or neither is.
    EXPECT_EQ(log.at(1),
              wrapTsqlTransaction(sale + CRLF
                                  + QStringLiteral("INSERT INTO TBLVLONLINEDATA (MODUL, PERSONEL, CARIID, TARIH, "
                                                   "TUTAR, ISTIYOR, BELGENO) VALUES (12, 17, 5, "
                                                   "'03.03.2024 10:15:59:250', 10.5000, 0, N'A-1')")));

    TsqlAdapter again(dir.path(), &log);
    again.ConnectToDB();
    again.connection->answer(QStringLiteral("SELECT COUNT(*)"), 1);
    log.clear();
    again.importSale(sale, TsqlAdapter::DuplicateRule::LogInScript);
    EXPECT_EQ(log.size(), 1u) << "not run again";
    // Under this rule a log row proves that the document went in, so the ERP need not be asked.
    // LogAndErp cannot rely on that, because it stores the log row first.
    EXPECT_EQ(again.erpLookups, 0);
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("SQL/RUN/20240303/17_140509.SQL"),
                           QStringLiteral("SQL/RUN/20240303/17_140509_MUKERRER_FATURA.SQL")}));
}

namespace {

// The same adapter on a real SQL Server reached through FreeTDS, named by the
// ODBC connection string in VL_TEST_MSSQL (as every live SQL Server test).
class LiveSqlServerAdapter : public TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;
    QString erpName() const override { return QStringLiteral("LIVE"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    // The login comes from the settings file in the adapter's folder, so that file has to be
    // written before this call.
    void ConnectToDB() override { connectWith(settingsConnection()); }
};

} // namespace

TEST(SqlServerLive, ABatchCommitsWholeAndARefusedOneLeavesNothing)
{
    const QString odbc = qEnvironmentVariable("VL_TEST_MSSQL");
    if (odbc.isEmpty())
        GTEST_SKIP() << "VL_TEST_MSSQL is not set: no SQL Server to run against";
    const vl::server::ErpLogin login = vl::test::LiveSqlServer::loginOf(odbc);
    QTemporaryDir dir;
    {
        // The inner block ends the settings object before the adapter opens the same file.
        vl::IniFile ini(QDir(dir.path()).filePath(QStringLiteral("VELMORA.DAT")));
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("SERVER"), login.server);
        // The test needs no database of its own, and its # table disappears with the session.
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("DATABASE"), QStringLiteral("tempdb"));
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("USER"), login.user);
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("PASSWORD"), login.password);
        ini.save();
    }
    LiveSqlServerAdapter a(dir.path());
    a.ConnectToDB();
    // #T is visible only to the session that created it, so all later calls depend on the same
    // connection. The CHECK gives the test a statement that the server will refuse.
    a.ExecQuery(QStringLiteral("CREATE TABLE #T (A INT CHECK (A > 0), B NVARCHAR(20))"), true);
    a.ExecQuery(QStringLiteral("INSERT INTO #T VALUES (1, N'Işık')") + CRLF
                    + QStringLiteral("INSERT INTO #T VALUES (2, N'ğ')"),
                false);
    // Row 3 is valid and row -1 breaks the CHECK. SQL Server by default ends only the failing
    // statement, so without the rollback row 3 would stay and the count below would be 3.
    EXPECT_THROW(a.ExecQuery(QStringLiteral("INSERT INTO #T VALUES (3, N'x')") + CRLF
                                 + QStringLiteral("INSERT INTO #T VALUES (-1, N'y')"),
                             false),
                 ScriptRejected);
    // A row count cannot be -1, so a missing answer cannot pass for a real one.
    EXPECT_EQ(a.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM #T"), -1).toInt(), 2);
    // Reads the Turkish letters back to show that they survive the trip through the driver in both
    // directions.
    EXPECT_EQ(a.GetDBValue(QStringLiteral("SELECT B FROM #T WHERE A = 1"), QString()).toString(),
              QStringLiteral("Işık"));
    // Read day first, 03.04.2024 is 3 April and gives month 4; month first would give 3. It also
    // shows that the SELECT's value is found behind the SET and DECLARE lines, the shape the
    // duplicate question has.
    EXPECT_EQ(a.GetDBValue(QStringLiteral("SET DATEFORMAT DMY") + CRLF
                               + QStringLiteral("DECLARE @T DateTime = '03.04.2024 10:15'") + CRLF
                               + QStringLiteral("SELECT DATEPART(month, @T)"),
                           -1)
                  .toInt(),
              4);
}
