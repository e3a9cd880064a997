// The imports of the Velmora back office through the import flow, on the
// SQL Server double and, when VL_TEST_MSSQL names one, on a real server:
// resends saved as "_MUKERRER_" and not run, genuine second documents run,
// refused scripts under SQL/HATA failing the call, CHECKBELGE 0, and the
// reserved key given back on every path.

#include "SampleUploads.h"
#include "SqliteErpServer.h"
#include "VelmoraWorldTest.h"

#include "adapters/base/ScriptRejected.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;
using vl::server::ScriptRejected;
using vl::server::TDepoHareketTip;
using vl::server::TFaturaTip;

namespace {

// Drives whole uploads through the adapter: a test takes a sample stream, changes a field or two,
// serialises it and hands the bytes to ReadFatura, ReadDepoHareket or ReadCariIslem. The outcome
// is read back from three places: the rows left in the tables, the statements the server logged,
// and the script files under SQL/RUN and SQL/HATA. Settings, seed rows and refusals are put into
// the world before the adapter is made. The statement log starts afresh at clearLog, while rows
// and files pile up for the length of a test, so counts taken after a resend include the first
// upload.
class VelmoraImportFlow : public VelmoraWorldTest {
protected:
    // The files of SQL/RUN or SQL/HATA of the day, by name.
    QStringList files(const char* folder) const
    {
        // The day is fixed in the path, so the tests rely on the world's clock standing at
        // 03.03.2024. Names are sorted, and '.' sorts before '_', which puts 17_140509.SQL ahead
        // of 17_140509_MUKERRER_FATURA.SQL in the expected lists.
        return QDir(m_world->path(QStringLiteral("SQL/%1/20240303").arg(QLatin1String(folder))))
            .entryList(QDir::Files, QDir::Name);
    }
    QString fileText(const char* folder, const QString& name) const
    {
        // A file that cannot be opened gives an empty text, so a missing script shows up as a
        // failed contains() or startsWith() in the test and not as an error here.
        QFile f(m_world->path(QStringLiteral("SQL/%1/20240303/").arg(QLatin1String(folder)) + name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // How many statements on the period database contain `part`.
    int sent(const QString& part) const
    {
        // Counts statements, not occurrences: a batch that holds the text twice counts once. The
        // match is case-sensitive and includes look-ups as well as writes.
        return static_cast<int>(m_server->statementsOn(m_world->period()).filter(part).size());
    }
};

// The default argument is built anew on each call, so two plain calls give two uploads of the same
// sample, which is what a resend is here. A test that needs another document edits its own copy of
// the stream first.
QByteArray fatura(const FaturaStream& f = sampleFatura())
{
    return writeDocument(f.header, f.lines);
}

QByteArray depoHareket(const DepoHareketStream& d = sampleDepoHareket())
{
    return writeDocument(d.header, d.lines);
}

} // namespace

// ---- trade documents ----

TEST_P(VelmoraImportFlow, AResentTradeDocumentIsSavedAsADuplicateNotRunAndItsKeyGivenBack)
{
    auto a = world().adapter();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    // The script name is made of the salesperson's key 17 and the time 14:05:09.
    EXPECT_EQ(files("RUN"), QStringList{QStringLiteral("17_140509.SQL")});
    EXPECT_EQ(count(*a, QStringLiteral("TBLSATFATBASLIK WHERE KARTNO = 1 AND CARIID = 5")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("TBLVLONLINEDATA WHERE MODUL = 12")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0);

    // From here the log holds the resend alone, so the zero inserts expected below cannot be
    // confused with the insert of the first upload.
    server().clearLog();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    EXPECT_EQ(files("RUN"),
              (QStringList{QStringLiteral("17_140509.SQL"), QStringLiteral("17_140509_MUKERRER_FATURA.SQL")}));
    EXPECT_EQ(sent(QStringLiteral("INSERT INTO TBLSATFATHAREKET(")), 0) << "a duplicate is not run";
    // The first document holds key 1, so the resend reserves 2. The reservation comes before the
    // document is known to be a duplicate, which is why the matching DELETE has to follow.
    EXPECT_EQ(sent(QStringLiteral("INSERT INTO IDRESERV (KARTNO, MODULID) VALUES (2, 12)")), 1);
    EXPECT_EQ(sent(QStringLiteral("DELETE FROM IDRESERV WHERE KARTNO = 2 AND MODULID = 12")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("TBLSATFATBASLIK")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("TBLVLONLINEDATA")), 1) << "a resend adds no second log row";
    EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0);
    // The saved duplicate is the complete script with its own key 2 filled in, although that key
    // has been given back by then.
    EXPECT_TRUE(
        fileText("RUN", QStringLiteral("17_140509_MUKERRER_FATURA.SQL")).contains(QStringLiteral("Set @KartNo = 2")));
}

TEST_P(VelmoraImportFlow, GenuineSecondDocumentsInTheSameMinuteAreNotDuplicates)
{
    auto a = world().adapter();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    FaturaStream otherAmount = sampleFatura();
    // The document number stays that of the sample, so the amount alone has to tell this document
    // from the first one.
    otherAmount.header.TUTARI = 500;
    a->ReadFatura(TFaturaTip::ftSatis, fatura(otherAmount));
    FaturaStream otherNumber = sampleFatura();
    // A fresh sample, so the amount is the original one again and the number alone differs.
    StrToWideArray(QStringLiteral("S-0043"), otherNumber.header.BELGENO);
    a->ReadFatura(TFaturaTip::ftSatis, fatura(otherNumber));
    // The stock issue goes into the same table under the same module.
    FaturaStream issue = sampleFatura();
    StrToWideArray(QStringLiteral("SC-1"), issue.header.BELGENO);
    issue.header.TUTARI = 12;
    a->ReadFatura(TFaturaTip::ftStokCikis, fatura(issue));
    // The first invoice, the one with another amount, the one with another number and the stock
    // issue make four headers in one table.
    EXPECT_EQ(count(*a, QStringLiteral("TBLSATFATBASLIK")), 4);
    EXPECT_EQ(files("RUN").filter(QStringLiteral("MUKERRER")), QStringList{});
}

TEST_P(VelmoraImportFlow, ARefusedTradeDocumentFailsTheCallAndGivesItsKeyBack)
{
    // Just the inserts into the line table are refused. The header table must still end up empty,
    // so this also shows that a half-written order does not stay behind.
    world().refuseLines(QStringLiteral("TBLVERSIPHAREKET"));
    auto a = world().adapter();
    // The second round sends the same bytes. Had the first failure left a row in the duplicate
    // log, the resend would be saved as a duplicate and would not throw.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The resend is not taken for a duplicate: the back office lacks the document.
        EXPECT_THROW(a->ReadFatura(TFaturaTip::ftVerilenSiparis, fatura()), ScriptRejected) << attempt;
        EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0) << attempt;
        EXPECT_EQ(count(*a, QStringLiteral("TBLVERSIPBASLIK")), 0) << attempt;
    }
    const QStringList hata = files("HATA");
    // Both attempts fall in the same second and must still leave two files. An assertion that ends
    // the test is needed because front() on an empty list is undefined.
    ASSERT_EQ(hata.size(), 2);
    EXPECT_EQ(hata.front(), QStringLiteral("EXEC_140509VLVELMORADATAMOD.SQL"));
    const QString saved = fileText("HATA", hata.front());
    // The saved file opens with the server's message as an SQL comment and carries the refused
    // script after it, so the reason and the statement stay together.
    EXPECT_TRUE(saved.startsWith(QStringLiteral("-- "))) << saved.left(200).toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("ZORUNLU"))) << saved.left(200).toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("INSERT INTO TBLVERSIPHAREKET(")));
    EXPECT_EQ(files("RUN").filter(QStringLiteral("MUKERRER")), QStringList{});
}

TEST_P(VelmoraImportFlow, WithCheckBelgeZeroEveryDocumentRunsUnderANewKey)
{
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    auto a = world().adapter();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    // Without the check the same upload becomes two documents: the first takes key 1 and the
    // second key 2.
    EXPECT_EQ(count(*a, QStringLiteral("TBLSATFATBASLIK WHERE KARTNO IN (1, 2)")), 2);
    EXPECT_EQ(sent(QStringLiteral("TBLVLONLINEDATA")), 0) << "no log and no look-up";
    // Both scripts are saved in the same second, so the second name gets the suffix _2 instead of
    // overwriting the first file.
    EXPECT_EQ(files("RUN"), (QStringList{QStringLiteral("17_140509.SQL"), QStringLiteral("17_140509_2.SQL")}));
    EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0);
}

TEST_P(VelmoraImportFlow, TheAdaptersLookUpsShapeTheScript)
{
    // Turns on the conversion of quantities to the main unit of the stock card; the factors come
    // from the rows inserted below.
    world().setSettings({{QStringLiteral("DATABASE/BIRIMDONUSTUR"), QStringLiteral("1")}});
    world().insert(QStringLiteral("TBLPERSONEL"), {{"KARTNO", kPersonel}, {"FIATGRUBU", 7}});
    world().insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 4}, {"STOKID", 3}, {"CARPAN", 12}});
    // Unit 40 has the factor 1 and is the ANABIRIM of stock 3, so a line in unit 4 with the factor
    // 12 has to be rewritten in unit 40.
    world().insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 40}, {"STOKID", 3}, {"CARPAN", 1}});
    world().insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 3}, {"ANABIRIM", 40}});
    // The higher key goes in first, so a look-up that took the first row found would link 44 and
    // fail the check for 41.
    for (int siparis : {44, 41})
        world().insert(QStringLiteral("BEKLEYENALINANSIPARIS"),
                       {{"SIPARISID", siparis}, {"CARIID", kCari}, {"STOKID", 3}, {"RENKID", 0}, {"DESENID", 0}});
    auto a = world().adapter();
    server().clearLog();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    const QStringList run =
        server().statementsOn(world().period()).filter(QStringLiteral("INSERT INTO TBLSATFATHAREKET("));
    // The line insert and the UPDATE of TBLSTOKLAR checked below travel in one statement, so a
    // single entry of the log is enough to examine the script.
    ASSERT_EQ(run.size(), 1);
    // Two boxes of 12 at 120.0000 are 24 of the main unit 40 at 10.0000; the
    // lowest open order is linked; FIATGRUBU 7 is group 4.
    EXPECT_TRUE(run.front().contains(QStringLiteral("  SELECT @KartNo, 3, 40, 24.0000, 18, 43.2000, 10.0000, 0.0000,"
                                                    " 0.0000, 0.0000, 10.0000,")))
        << run.front().toStdString();
    // The order key is the last column of the first line's SELECT; UNION ALL then joins the next
    // line of the document.
    EXPECT_TRUE(run.front().contains(QStringLiteral(", 41\r\nUNION ALL"))) << run.front().toStdString();
    EXPECT_TRUE(
        run.front().contains(QStringLiteral("UPDATE TBLSTOKLAR SET SATF4DTARIH = '03.03.2024' WHERE KARTNO = 3")));
    // A unit the back office does not know keeps the line as it is.
    EXPECT_TRUE(run.front().contains(QStringLiteral("  SELECT @KartNo, 6, 6, 1.5000,")))
        << "stock 6 is its own main unit";
}

TEST_P(VelmoraImportFlow, AUnitFactorOfZeroStopsTheDocumentAndGivesItsKeyBack)
{
    world().setSettings({{QStringLiteral("DATABASE/BIRIMDONUSTUR"), QStringLiteral("1")}});
    world().insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 4}, {"STOKID", 3}, {"CARPAN", 0}});
    auto a = world().adapter();
    try {
        a->ReadFatura(TFaturaTip::ftAlis, fatura());
        // FAIL returns from the test at once, so the checks after the try block run just when the
        // expected exception was caught.
        FAIL() << "divided by a factor of 0";
    } catch (const ScriptRejected&) {
        FAIL() << "the script reached the database";
    } catch (const AdapterError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("unit 4 of stock card 3 has the factor (CARPAN) 0")))
            << e.message().toStdString();
    }
    // Shows that key 1 of module 13 had really been reserved when the factor stopped the import.
    // The empty IDRESERV on the next line then means that it was given back, not that it was never
    // taken.
    EXPECT_EQ(sent(QStringLiteral("INSERT INTO IDRESERV (KARTNO, MODULID) VALUES (1, 13)")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0);
    EXPECT_EQ(sent(QStringLiteral("INSERT INTO TBLALFATHAREKET(")), 0);
    EXPECT_TRUE(files("RUN").isEmpty());
}

TEST_P(VelmoraImportFlow, MalformedOrEmptyUploadsReserveNothing)
{
    auto a = world().adapter();
    server().clearLog();
    // An empty upload is accepted in silence: no exception and, as the last check shows, no
    // statement.
    a->ReadFatura(TFaturaTip::ftSatis, QByteArray());
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, QByteArray());
    a->ReadCariIslem(0, QByteArray());
    // left() returns the whole array when the length asked for is not below its size, so these cut
    // lengths must stay under the stream sizes if a record ever grows or shrinks.
    EXPECT_THROW(a->ReadFatura(TFaturaTip::ftSatis, fatura().left(9191)), WireError);
    // Too many bytes are refused as well as too few; ten zeros after a valid document must not be
    // skipped as padding.
    EXPECT_THROW(a->ReadFatura(TFaturaTip::ftSatis, fatura() + QByteArray(10, '\0')), WireError);
    EXPECT_THROW(a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoHareket().left(8127)), WireError);
    EXPECT_THROW(a->ReadCariIslem(0, writeCollection(sampleCollection(CollectionKind::Cek)).left(9000)), WireError);
    // The bytes are valid here and the document type is not, hence AdapterError in place of
    // WireError.
    EXPECT_THROW(a->ReadFatura(static_cast<TFaturaTip>(9), fatura()), AdapterError);
    // Covers the refused and the empty uploads together, since the log was cleared after the
    // adapter was made. A reservation would appear here even if it had been given back.
    EXPECT_TRUE(server().statementsOn(world().period()).isEmpty());
}

// ---- warehouse movements ----

TEST_P(VelmoraImportFlow, MovementsAreAlwaysCheckedInTheirOwnTable)
{
    // CHECKBELGE 0 does not switch the check off for movements.
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    auto a = world().adapter();
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoHareket());
    // The number in the table is B00000001, the first of the numbering, because the table was
    // empty before.
    EXPECT_EQ(count(*a, QStringLiteral("TBLDEPOHAREKETBASLIK WHERE KARTNO = 1 AND BELGENO = 'B00000001'")), 1);
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoHareket());
    EXPECT_EQ(files("RUN"),
              (QStringList{QStringLiteral("17_140509.SQL"), QStringLiteral("17_140509_MUKERRER_DEPOHAREKET.SQL")}));
    EXPECT_EQ(count(*a, QStringLiteral("TBLDEPOHAREKETBASLIK")), 1);

    // Another salesperson's transfer in the same minute, and an acceptance
    // of the same salesperson: both are new.
    DepoHareketStream other = sampleDepoHareket();
    // The other salesperson's key and number both differ from the sample, so this must not be
    // matched with the transfer already logged.
    other.header.PERSONELID = 18;
    StrToWideArray(QStringLiteral("D-8"), other.header.BELGENO);
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoHareket(other));
    // The bytes are those of the first transfer; just the movement type differs, so the type has
    // to be part of what makes a duplicate.
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoKabul, depoHareket());
    EXPECT_EQ(count(*a, QStringLiteral("TBLDEPOHAREKETBASLIK")), 2);
    // The acceptance gets key 1 although transfers have used that number already: keys are counted
    // for each table separately.
    EXPECT_EQ(count(*a, QStringLiteral("TBLDEPOKABULBASLIK WHERE KARTNO = 1")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("TBLVLONLINEDATA WHERE MODUL = 70")), 1);
    // The one file is that of the resend above; neither of the two later uploads may add another.
    EXPECT_EQ(files("RUN").filter(QStringLiteral("MUKERRER")).size(), 1);
}

TEST_P(VelmoraImportFlow, ARefusedMovementFailsTheCall)
{
    world().refuseLines(QStringLiteral("TBLDEPOHAREKETHAREKET"));
    auto a = world().adapter();
    EXPECT_THROW(a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoHareket()), ScriptRejected);
    EXPECT_EQ(files("HATA"), QStringList{QStringLiteral("EXEC_140509VLVELMORADATAMOD.SQL")});
    EXPECT_EQ(count(*a, QStringLiteral("TBLDEPOHAREKETBASLIK")), 0);
}

TEST_P(VelmoraImportFlow, MovementNumbersSkipNumbersThatAreNotNumeric)
{
    if (!server().isLive())
        GTEST_SKIP() << "the numbering runs inside the T-SQL script; only a real server runs it";
    // BX1 sorts after B00000041 as text, so a plain text maximum would pick it and find no number
    // to raise.
    world().insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                   {{"KARTNO", 5}, {"BELGENO", QStringLiteral("BX1")}, {"DELETED", 1}});
    // The row is marked as deleted and its number still counts: 41 leads to B00000042.
    world().insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                   {{"KARTNO", 6}, {"BELGENO", QStringLiteral("B00000041")}, {"DELETED", 1}});
    // The highest key in the table is 6, but 9 is reserved for module 18, so the new movement must
    // get 10. Counting from the table alone would give 7.
    world().insert(QStringLiteral("IDRESERV"), {{"KARTNO", 9}, {"MODULID", 18}});
    auto a = world().adapter();
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoHareket());
    EXPECT_EQ(count(*a, QStringLiteral("TBLDEPOHAREKETBASLIK WHERE KARTNO = 10 AND BELGENO = 'B00000042'")), 1);
}

// ---- collections ----

TEST_P(VelmoraImportFlow, AResentCollectionIsSavedAsADuplicate)
{
    auto a = world().adapter();
    // Serialised once and sent twice, so the resend is the same byte for byte.
    const QByteArray cek = writeCollection(sampleCollection(CollectionKind::Cek));
    a->ReadCariIslem(0, cek);
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARIGIRIS WHERE KARTNO = 1 AND BELGENO = 'T-9'")), 1);
    server().clearLog();
    a->ReadCariIslem(0, cek);
    EXPECT_EQ(files("RUN"),
              (QStringList{QStringLiteral("17_140509.SQL"), QStringLiteral("17_140509_MUKERRER_TAHSILAT.SQL")}));
    EXPECT_EQ(sent(QStringLiteral("INSERT INTO TBLCEKGIRIS(")), 0);
    // Key 1 went to the first collection; the resend reserved 2 under module 9 and has to return
    // it.
    EXPECT_EQ(sent(QStringLiteral("DELETE FROM IDRESERV WHERE KARTNO = 2 AND MODULID = 9")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0);

    // Without a number of its own, a collection of another amount in the same minute is new.
    a->ReadCariIslem(0, writeCollection(sampleCollection(CollectionKind::Nakit)));
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARIGIRIS")), 2);
}

TEST_P(VelmoraImportFlow, ARefusedCollectionFailsTheCallAndGivesItsKeyBack)
{
    // Refuses the detail rows, so the header in TBLCARIGIRIS has to disappear together with them.
    world().refuseLines(QStringLiteral("TBLCARIGIRISDETAY"));
    auto a = world().adapter();
    EXPECT_THROW(a->ReadCariIslem(0, writeCollection(sampleCollection(CollectionKind::Kart))), ScriptRejected);
    EXPECT_EQ(files("HATA"), QStringList{QStringLiteral("EXEC_140509VLVELMORADATAMOD.SQL")});
    EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0);
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARIGIRIS")), 0);
    EXPECT_FALSE(QFile::exists(world().path(QStringLiteral("VELMORA_HATA.SQL")))) << "kept for other failures only";
}

TEST_P(VelmoraImportFlow, AFailureOutsideTheScriptKeepsTheCollectionAndFailsTheCall)
{
    // Breaks the duplicate log and leaves the collection tables intact, so the import fails before
    // its script is sent.
    world().breakDuplicateLog();
    auto a = world().adapter();
    EXPECT_THROW(a->ReadCariIslem(0, writeCollection(sampleCollection(CollectionKind::Senet))), AdapterError);
    // The file has the plain script name, without the EXEC_ prefix that marks a script refused by
    // the server.
    EXPECT_EQ(files("HATA"), QStringList{QStringLiteral("17_140509.SQL")});
    QFile last(world().path(QStringLiteral("VELMORA_HATA.SQL")));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(last.readAll());
    // The text begins with the date and the error as SQL comments; the script that could not be
    // run follows them.
    EXPECT_TRUE(text.startsWith(QStringLiteral("-- Tarih: 03.03.2024 14:05\r\n-- "))) << text.left(120).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TBLVLONLINEDATA")));
    EXPECT_TRUE(text.contains(QStringLiteral("INSERT INTO TBLSENETGIRIS(")));
    // The same text is written twice: once under SQL/HATA by name, and once as VELMORA_HATA.SQL at
    // the root of the world's folder.
    EXPECT_EQ(fileText("HATA", QStringLiteral("17_140509.SQL")), text);
    EXPECT_EQ(count(*a, QStringLiteral("IDRESERV")), 0);
    EXPECT_EQ(sent(QStringLiteral("INSERT INTO TBLSENETGIRIS(")), 0);
}

TEST_P(VelmoraImportFlow, CollectionsWithCheckBelgeZeroAndCollectionsOfNothing)
{
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    auto a = world().adapter();
    const QByteArray diger = writeCollection(sampleCollection(CollectionKind::Diger));
    a->ReadCariIslem(0, diger);
    a->ReadCariIslem(0, diger);
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARIGIRIS WHERE KARTNO IN (1, 2)")), 2);
    EXPECT_EQ(sent(QStringLiteral("TBLVLONLINEDATA")), 0);

    CollectionStream zero = sampleCollection(CollectionKind::Nakit);
    // The item and the header total are both set to 0, so they still agree and the upload is not
    // refused for a mismatch.
    zero.items[0].TUTAR = 0;
    zero.header.TUTARI = 0;
    server().clearLog();
    a->ReadCariIslem(0, writeCollection(zero));
    EXPECT_TRUE(server().statementsOn(world().period()).isEmpty()) << "a collection of nothing writes nothing";
}

TEST_P(VelmoraImportFlow, CollectionNumbersAndPortfolioNumbersComeFromTheScript)
{
    if (!server().isLive())
        GTEST_SKIP() << "the numbering runs inside the T-SQL script; only a real server runs it";
    // Deleted rows count here too: the highest key 4 gives the new key 5, and B00000007 gives
    // B00000008. BAX is passed over although it sorts last.
    world().insert(QStringLiteral("TBLCARIGIRIS"),
                   {{"KARTNO", 3}, {"BELGENO", QStringLiteral("B00000007")}, {"DELETED", 1}});
    world().insert(QStringLiteral("TBLCARIGIRIS"), {{"KARTNO", 4}, {"BELGENO", QStringLiteral("BAX")}, {"DELETED", 1}});
    world().insert(QStringLiteral("TBLCEKGIRIS"), {{"PORTFOYNO", QStringLiteral("B00000011")}});
    // ELDEN has no number in it and must not disturb the portfolio numbering, which goes on from
    // B00000011.
    world().insert(QStringLiteral("TBLCEKGIRIS"), {{"PORTFOYNO", QStringLiteral("ELDEN")}});
    CollectionStream c = sampleCollection(CollectionKind::Cek);
    // An empty number makes the script assign one; the sample's own number would be stored as it
    // is.
    StrToWideArray(QString(), c.header.BELGENO);
    // An item and its cheque record are added as a pair. Two cheques in one collection show that
    // portfolio numbers rise within the script, to 12 and 13, and do not repeat.
    c.items.push_back(c.items[0]);
    c.cekler.push_back(c.cekler[0]);
    c.header.TUTARI = 500;
    auto a = world().adapter();
    a->ReadCariIslem(0, writeCollection(c));
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARIGIRIS WHERE KARTNO = 5 AND BELGENO = 'B00000008'")), 1);
    EXPECT_EQ(count(*a, QStringLiteral("TBLCEKGIRIS WHERE PORTFOYNO IN ('B00000012', 'B00000013') AND BASLIKID = 5")),
              2);
    // The registration time is 09:41:07 and not the 14:05:09 of the script names, so it is taken
    // from the upload and not from the clock of the import.
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARIGIRIS WHERE KARTNO = 5 AND KAYITTARIHI = '20240303 09:41:07'")), 1);
}

// The prefixes OnDouble and OnLiveSqlServer become part of the test names, so a gtest filter can
// pick one kind of server.
INSTANTIATE_TEST_SUITE_P(OnDouble, VelmoraImportFlow, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VelmoraImportFlow, ::testing::Values(ErpServerKind::Live));
