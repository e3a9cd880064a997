// The imports of the Codes back office through the import flow, on the SQL
// Server double and, when VL_TEST_MSSQL names one, on a real server: a
// resend saved as "_MUKERRER_" and not run, refused scripts under SQL/HATA
// failing the call without a log row, so the resend runs, the check made
// whatever CHECKBELGE says, malformed uploads refused before any SQL, and on
// a real server what only T-SQL can show (banks, card agreements, keys).

#include "CodesUploads.h"
#include "CodesWorldTest.h"
#include "SqliteErpServer.h"

#include "adapters/base/ScriptRejected.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;
using vl::server::ScriptRejected;
using vl::server::TDepoHareketTip;
using vl::server::TFaturaTip;

namespace {

// Runs each test once per ErpServerKind. A test sends uploads through an adapter and then judges
// them from up to three sides: the script files left under SQL, the rows in the company database,
// and the statements logged since the last clearLog(). A test that counts statements therefore has
// to clear the log at the right moment.
class CodesImportFlow : public CodesWorldTest {
protected:
    // The files of SQL/RUN or SQL/HATA of the day, by name.
    QStringList files(const char* folder) const
    {
        // The day is fixed, and a folder that does not exist gives an empty list just as an empty
        // folder does. Sorting by name puts 17_140509.SQL before 17_140509_MUKERRER_FATURA.SQL,
        // because '.' sorts before '_', so a test can compare the whole list.
        return QDir(m_world->path(QStringLiteral("SQL/%1/20240303").arg(QLatin1String(folder))))
            .entryList(QDir::Files, QDir::Name);
    }
    // How many statements on the company database contain `part`.
    int sent(const QString& part) const
    {
        // Counts statements, not hits: a script that holds the text twice still counts as one. The
        // match is case-sensitive.
        return static_cast<int>(m_server->statementsOn(m_world->company()).filter(part).size());
    }
};

QByteArray fatura(const FaturaStream& f = codesFatura())
{
    return writeDocument(f.header, f.lines);
}

QByteArray transfer(const DepoHareketStream& d = codesTransfer())
{
    return writeDocument(d.header, d.lines);
}

// One row of the resend test. The upload is kept as finished bytes so that both sends are
// identical to the last byte, which is what makes the second one a resend.
struct Kind {
    const char* name;
    std::function<void(TestCodes&, const QByteArray&)> send;
    QByteArray upload;
    const char* head;      // the document's head table and its condition
    const char* duplicate; // the resend's file
};

std::vector<Kind> kinds()
{
    // The three heads differ in table or BelgeTipi, so each condition finds its own document even
    // though all three kinds end up in the same database. For the transfer, CariId 5 is the
    // receiving branch, not a customer.
    return {
        {"sales invoice", [](TestCodes& a, const QByteArray& s) { a.ReadFatura(TFaturaTip::ftSatis, s); }, fatura(),
         "FaturaBaslik WHERE BelgeTipi = 23 AND CariId = 5", "17_140509_MUKERRER_FATURA.SQL"},
        {"transfer", [](TestCodes& a, const QByteArray& s) { a.ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, s); },
         transfer(), "FaturaBaslik WHERE BelgeTipi = 41 AND CariId = 5", "17_140509_MUKERRER_DEPOHAREKET.SQL"},
        {"collection", [](TestCodes& a, const QByteArray& s) { a.ReadCariIslem(0, s); },
         writeCollection(mixedCollection()), "OdemeBaslik WHERE BelgeTipi = 101 AND CariId = 5",
         "17_140509_MUKERRER_TAHSILAT.SQL"},
    };
}

} // namespace

TEST_P(CodesImportFlow, AResendIsSavedAsADuplicateAndNotRun)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        // Every kind saves under the same base name, 17_140509, so files of the previous round
        // would spoil the lists below. Even the collection, recorded at 09:41:07, gets 140509: the
        // time in the name is not the document's own. The database is not reset between rounds.
        QDir(world().path(QStringLiteral("SQL"))).removeRecursively();
        auto a = world().adapter();
        k.send(*a, k.upload);
        EXPECT_EQ(files("RUN"), QStringList{QStringLiteral("17_140509.SQL")});
        EXPECT_EQ(count(*a, QLatin1String(k.head)), 1);
        // Drops the first send's statements, so that the BEGIN TRANSACTION count below covers the
        // resend alone.
        server().clearLog();
        k.send(*a, k.upload);
        EXPECT_EQ(files("RUN"), (QStringList{QStringLiteral("17_140509.SQL"), QLatin1String(k.duplicate)}));
        EXPECT_EQ(sent(QStringLiteral("BEGIN TRANSACTION")), 0) << "a duplicate is not run";
        EXPECT_EQ(count(*a, QLatin1String(k.head)), 1);
    }
    // One log row per kind: the three resends added none, and removing the SQL folder did not
    // touch the log.
    EXPECT_EQ(count(*world().adapter(), QStringLiteral("TBLVLONLINEDATA")), 3);
}

TEST_P(CodesImportFlow, GenuineSecondDocumentsInTheSameMinuteRun)
{
    auto a = world().adapter();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    FaturaStream other = codesFatura();
    // Only the number changes. Customer, total and record time stay those of the first invoice, so
    // the number alone has to tell the two apart.
    StrToWideArray(QStringLiteral("S-0043"), other.header.BELGENO);
    a->ReadFatura(TFaturaTip::ftSatis, fatura(other));
    // The same number under another document type is another document.
    a->ReadFatura(TFaturaTip::ftSatisIrsaliye, fatura());
    EXPECT_EQ(count(*a, QStringLiteral("FaturaBaslik")), 3);
    EXPECT_TRUE(files("RUN").filter(QStringLiteral("MUKERRER")).isEmpty());
}

TEST_P(CodesImportFlow, CheckBelgeZeroStillChecksAgainstTheLog)
{
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    auto a = world().adapter();
    // The second pass is the resend of both documents, so two heads and two duplicate files are
    // expected, not four heads. The duplicates' names end in FATURA and DEPOHAREKET, so neither
    // file can hide the other.
    for (int i = 0; i < 2; ++i) {
        a->ReadFatura(TFaturaTip::ftSatis, fatura());
        a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, transfer());
    }
    EXPECT_EQ(count(*a, QStringLiteral("FaturaBaslik")), 2);
    EXPECT_EQ(files("RUN").filter(QStringLiteral("MUKERRER")).size(), 2);
}

TEST_P(CodesImportFlow, ARefusedScriptFailsTheCallLeavesNoLogRowAndItsResendRunsAgain)
{
    // The lines go in after the head, so the script fails halfway, with the head already inserted.
    // The zero count on FaturaBaslik below thus shows that the head was rolled back, and the log
    // row, the script's last statement, must not survive either.
    world().refuseInserts(QStringLiteral("FaturaHareket"));
    auto a = world().adapter();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_THROW(a->ReadFatura(TFaturaTip::ftSatis, fatura()), ScriptRejected) << attempt;
        EXPECT_EQ(count(*a, QStringLiteral("TBLVLONLINEDATA")), 0) << attempt;
        EXPECT_EQ(count(*a, QStringLiteral("FaturaBaslik")), 0) << attempt;
    }
    const QStringList hata = files("HATA");
    ASSERT_EQ(hata.size(), 2) << "the resend was not taken for a duplicate";
    // The two attempts leave two files although both names are built from the same time, so the
    // second refusal does not overwrite the first. A script the server refused is saved with the
    // EXEC_ prefix.
    EXPECT_EQ(hata.front(), QStringLiteral("EXEC_140509VLCODESDATAMOD.SQL"));
    EXPECT_TRUE(files("RUN").filter(QStringLiteral("MUKERRER")).isEmpty());
}

TEST_P(CodesImportFlow, ACollectionFailingOutsideTheDatabaseIsKeptAsTheLastFailedOne)
{
    // Makes the look-up in the duplicate log fail on either server: the double refuses statements
    // with that text, while the real one loses the table itself. The collection's own tables stay
    // intact.
    if (auto* double_ = dynamic_cast<SqliteErpServer*>(&server()))
        double_->refuse(world().company(), QStringLiteral("FROM TBLVLONLINEDATA"),
                        QStringLiteral("Invalid object name 'TBLVLONLINEDATA'."));
    else
        server().exec(world().company(), QStringLiteral("DROP TABLE TBLVLONLINEDATA"));
    auto a = world().adapter();
    EXPECT_THROW(a->ReadCariIslem(0, writeCollection(mixedCollection())), AdapterError);
    QFile last(world().path(QStringLiteral("VELMORA_HATA.SQL")));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    // The file starts with two comment lines, the date and a second one, and the script follows
    // from the third. The size is asserted first because at() must not be called past the end.
    const QStringList lines = QString::fromUtf8(last.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("-- Tarih: 03.03.2024 14:05"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("-- "))) << lines.at(1).toStdString();
    EXPECT_EQ(lines.at(2), QStringLiteral("Set DateFormat DMY"));
    // Here the file has the plain name 17_140509.SQL, without the EXEC_ prefix that a script
    // refused by the server gets.
    EXPECT_EQ(files("HATA"), QStringList{QStringLiteral("17_140509.SQL")});
}

TEST_P(CodesImportFlow, NothingToImportLeavesNoTrace)
{
    auto a = world().adapter();
    // The collection keeps its cash lines and documents. Only the header's total is zero, and that
    // is enough for it to count as nothing to import.
    CollectionStream zero = mixedCollection();
    zero.header.TUTARI = 0;
    // Cleared after the adapter exists, so that statements sent while setting it up are not
    // charged to the four calls.
    server().clearLog();
    a->ReadCariIslem(0, writeCollection(zero));
    a->ReadCariIslem(0, QByteArray());
    a->ReadFatura(TFaturaTip::ftSatis, QByteArray());
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, QByteArray());
    EXPECT_TRUE(server().statementsOn(world().company()).isEmpty());
    EXPECT_FALSE(QDir(world().path(QStringLiteral("SQL"))).exists());
}

TEST_P(CodesImportFlow, MalformedUploadsAreRefusedBeforeAnySql)
{
    auto a = world().adapter();
    QByteArray extra = writeCollection(mixedCollection());
    // A complete collection followed by 40 zero bytes. Zeros are not accepted as padding: what is
    // left after the last record makes the upload malformed.
    extra.append(QByteArray(40, '\0'));
    // The first case is a header with no line behind it, which is an error, unlike an empty
    // upload, which is ignored. The chopped ones end inside a record, so their length no longer
    // fits whole lines.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"invoice without a line",
         [&] { a->ReadFatura(TFaturaTip::ftSatis, fatura().left(sizeof(TFaturaBaslikRecord))); }},
        {"ragged invoice", [&] { a->ReadFatura(TFaturaTip::ftSatis, fatura().chopped(10)); }},
        {"ragged transfer", [&] { a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, transfer().chopped(1)); }},
        {"collection with a tail", [&] { a->ReadCariIslem(0, extra); }},
    };
    server().clearLog();
    for (const auto& [name, call] : cases)
        EXPECT_THROW(call(), WireError) << name;
    // Not even the duplicate look-up was sent, so the upload is read in full before the database
    // is asked anything.
    EXPECT_TRUE(server().statementsOn(world().company()).isEmpty());
    EXPECT_FALSE(QDir(world().path(QStringLiteral("SQL"))).exists());
}

TEST_P(CodesImportFlow, AnEmptySpecialCodeTakesTheSalespersonsBranch)
{
    FaturaStream f = codesFatura();
    // With the header's code empty, the adapter falls back to the branch code of the salesperson,
    // S03 in this world.
    StrToWideArray(QString(), f.header.OZELKOD1);
    auto a = world().adapter();
    a->ReadFatura(TFaturaTip::ftSatis, fatura(f));
    EXPECT_EQ(sent(QStringLiteral("Kod = N'S03'")), 1);
}

TEST_P(CodesImportFlow, AStoredRequestBecomesATransferToTheSalespersonsBranch)
{
    world().setSettings({{QStringLiteral("DATABASE/TALEPDEPO"), QStringLiteral("5")}});
    // The request line has no price of its own, so the unit's Fiyat1 gives it: 2.5 of unit 4 at 10
    // make the 25 expected as TUTAR in the log row.
    world().insert(QStringLiteral("Birimler"), {{"Id", 4}, {"StokId", 3}, {"Fiyat1", 10}});
    world().insert(QStringLiteral("TBLTALEPBASLIK"),
                   {{"ID", 1}, {"TARIH", QDateTime(QDate(2024, 3, 2), QTime(0, 0))}, {"PLASIYER", 17}});
    world().insert(QStringLiteral("TBLTALEPDETAY"), {{"BASLIKID", 1}, {"BIRIMID", 4}, {"MIKTAR", 2.5}, {"STOKID", 3}});
    // Request 2 has a head and no TBLTALEPDETAY row. It is run first, while RUN is still empty, so
    // that any file it left would show.
    world().insert(QStringLiteral("TBLTALEPBASLIK"),
                   {{"ID", 2}, {"TARIH", QDateTime(QDate(2024, 3, 2), QTime(0, 0))}, {"PLASIYER", 17}});
    auto a = world().adapter();
    a->talepToDepoHareket(2);
    EXPECT_TRUE(files("RUN").isEmpty()) << "a request without lines moves nothing";
    server().clearLog();
    a->talepToDepoHareket(1);
    // The line end belongs to the text searched for; without it, a branch such as 50 would match
    // too.
    EXPECT_EQ(sent(QStringLiteral("Set @SubeId = 5\r\n")), 1) << "from the request warehouse";
    EXPECT_EQ(count(*a, QStringLiteral("FaturaBaslik WHERE BelgeTipi = 41 AND CariId = 3")), 1) << "to branch 3";
    EXPECT_EQ(count(*a, QStringLiteral("TBLVLONLINEDATA WHERE MODUL = 41 AND TUTAR = 25")), 1);
}

// ---- only on a real SQL Server ----

TEST_P(CodesImportFlow, AnUnknownBankIsAddedOnceForTwoCheques)
{
    if (!server().isLive())
        GTEST_SKIP() << "T-SQL runs only on a real SQL Server";
    CollectionStream c = sampleCollection(CollectionKind::Cek);
    // The second cheque differs only in its number and names the same bank. It has to be entered
    // in the cheque list, in the items and in the header's count and total, or the upload would
    // contradict itself.
    TCekGirisRecord second = c.cekler.front();
    StrToWideArray(QStringLiteral("C-56"), second.BELGENO);
    c.cekler.push_back(second);
    c.items.push_back(c.items.front());
    c.header.HAREKETSAYISI = 2;
    c.header.TUTARI = 500;
    world().insertMaster(QStringLiteral("Bankalar"),
                         {{"Kodu", QStringLiteral("0000000041")}, {"Adi", QStringLiteral("Garanti")}});
    // The next bank code is one above the highest numeric one, so 0000000041 leads to 0000000042.
    // The code 0ABC is there because it is no number: it must neither break the conversion nor be
    // counted.
    world().insertMaster(QStringLiteral("Bankalar"),
                         {{"Kodu", QStringLiteral("0ABC")}, {"Adi", QStringLiteral("Eski")}});
    auto a = world().adapter();
    a->ReadCariIslem(0, writeCollection(c));
    const QString banks = world().master() + QStringLiteral(".dbo.Bankalar");
    EXPECT_EQ(count(*a, banks + QStringLiteral(" WHERE Adi = 'Ziraat' AND Kodu = '0000000042'")), 1);
    // Both cheques point to the one new bank, so the second cheque found the row that the first
    // had added.
    EXPECT_EQ(count(*a,
                    QStringLiteral("Cekler C JOIN ") + banks
                        + QStringLiteral(" B ON B.Id = C.BankaId WHERE B.Adi = 'Ziraat'")),
              2);
    EXPECT_EQ(count(*a, QStringLiteral("OdemeHareket H JOIN Cekler C ON C.Id = H.BelgeId WHERE H.OdemeTipi = 3")), 2);
}

TEST_P(CodesImportFlow, ACardWithoutAnAgreementGetsAgreementOne)
{
    if (!server().isLive())
        GTEST_SKIP() << "T-SQL runs only on a real SQL Server";
    auto a = world().adapter();
    a->ReadCariIslem(0, writeCollection(sampleCollection(CollectionKind::Kart)));
    // No agreement matches the sample card, so the script's fallback of 1 is stored. The number is
    // kept with its first six and last four digits only.
    EXPECT_EQ(count(*a, QStringLiteral("Visalar WHERE KartAnlasmaId = 1 AND KartNumarasi = '454360******7890'")), 1);
}

TEST_P(CodesImportFlow, EachRowTakesTheKeyItsOwnInsertGave)
{
    if (!server().isLive())
        GTEST_SKIP() << "T-SQL runs only on a real SQL Server";
    // Rows above the ones this import writes: MAX(Id) would be theirs.
    server().exec(world().company(),
                  QStringLiteral("SET IDENTITY_INSERT FaturaBaslik ON; INSERT INTO FaturaBaslik (Id,"
                                 " BelgeNo) VALUES (1000, 'OTHER'); SET IDENTITY_INSERT"
                                 " FaturaBaslik OFF; DBCC CHECKIDENT ('FaturaBaslik', RESEED, 1)"));
    auto a = world().adapter();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    // The three lines hang on the new head. Had the script taken the largest Id, they would belong
    // to row 1000 and this join would find none.
    EXPECT_EQ(count(*a,
                    QStringLiteral("FaturaHareket H JOIN FaturaBaslik B ON B.Id = H.BaslikId WHERE B.BelgeNo ="
                                   " 'S-0042'")),
              3);
    a->ReadCariIslem(0, writeCollection(mixedCollection()));
    EXPECT_EQ(count(*a, QStringLiteral("OdemeBaslik WHERE BelgeNo LIKE 'B-%'")), 1);
    // Two cash lines, a cheque, a note and a card make five payments; the line of kind 7 adds no
    // row.
    EXPECT_EQ(count(*a, QStringLiteral("OdemeHareket")), 5);
}

// The same tests run under both kinds of server. The three that need T-SQL skip themselves here
// and run only in the live suite.
INSTANTIATE_TEST_SUITE_P(OnDouble, CodesImportFlow, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, CodesImportFlow, ::testing::Values(ErpServerKind::Live));
