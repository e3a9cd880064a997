// The common import flow on a real Firebird database: the duplicate log,
// the ERP look-up, the "_MUKERRER_" files and the day-end comparison.

#include "TestAdapter.h"

#include "adapters/base/ScriptRejected.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

#include <gtest/gtest.h>

using namespace vl::server;
using vl::test::AdapterWorld;
using vl::test::TestAdapter;
namespace rec = vl::records;

namespace {

// Sends binary documents through a test adapter into a real Firebird database and checks what each
// import leaves behind. An import passes the duplicate log and, depending on the rule, an ERP
// look-up; its script is then run, or saved as a duplicate or as an error. The tests observe this
// through row counts, the files under SQL and the adapter's count of ERP look-ups. A test builds
// its own world, whose clock supplies the file names and must be moved by hand when a later send
// needs another time. The final test covers the day-end comparison, which reads rows and returns
// those the ERP lacks.
QDateTime at(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2024, 3, 3), QTime(h, m, s, ms));
}

// A sales invoice of salesperson 17 with one line per stock key.
QByteArray invoice(int cari, const QDateTime& t, double amount, const QString& belgeNo, std::vector<int> stoks = {3})
{
    // Starting from a zeroed record gives the fields not set below a defined value, so two calls
    // with the same arguments describe the same document.
    auto head = rec::zeroed<rec::TFaturaBaslikRecord>();
    head.CARIID = cari;
    head.PERSONELID = 17;
    head.TUTARI = amount;
    // KAYITTARIHI keeps the time of day, which the duplicate check depends on; TARIH is made from
    // the date alone.
    head.KAYITTARIHI = rec::toDayNumber(t);
    head.TARIH = rec::toDayNumber(t.date());
    rec::StrToWideArray(belgeNo, head.BELGENO);
    std::vector<rec::TFaturaSatirRecord> lines;
    // One line per stock key, each with quantity 2. The tests use the key -1 to get a document
    // whose script is rejected.
    for (int s : stoks) {
        auto l = rec::zeroed<rec::TFaturaSatirRecord>();
        l.STOKID = s;
        l.MIKTARI = 2;
        lines.push_back(l);
    }
    return rec::writeDocument(head, lines);
}

int count(AdapterWorld& w, const char* table)
{
    return w.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

} // namespace

TEST(ImportProtocol, TheSameDocumentTwiceRunsOnceAndTheSecondIsSavedAsADuplicate)
{
    AdapterWorld w;
    const QByteArray doc = invoice(5, at(10, 15, 30, 250), 118.123456, QStringLiteral("S-0001"));
    w.adapter().ReadFatura(TFaturaTip::ftSatis, doc);
    // Moves the clock from 14:05:09 to 14:05:14, which gives the resend a file name of its own.
    w.setNow(at(14, 5, 14));
    w.adapter().ReadFatura(TFaturaTip::ftSatis, doc);

    EXPECT_EQ(count(w, "FATURA"), 1);
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 1);
    // Joins the log row into one text: module 12, salesperson 17, customer 5, then the amount. The
    // amount was sent as 118.123456 and is kept with four decimals, as 118.1235.
    EXPECT_EQ(
        w.scalar(QStringLiteral("SELECT MODUL || '/' || PERSONEL || '/' || CARIID || '/' || TUTAR || '/' || ISTIYOR "
                                "|| '/' || BELGENO FROM TBLVLONLINEDATA"))
            .toString(),
        QStringLiteral("12/17/5/118.1235/0/S-0001"));
    // The log holds the document's own time down to the millisecond, not the time of the import,
    // which was after 14:05.
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT TARIH FROM TBLVLONLINEDATA")).toDateTime(), at(10, 15, 30, 250));
    EXPECT_EQ(w.files(QStringLiteral("SQL")),
              (QStringList{QStringLiteral("SQL/RUN/20240303/17_140509.SQL"),
                           QStringLiteral("SQL/RUN/20240303/17_140514_MUKERRER_FATURA.SQL")}));
    // The duplicate's script is kept in full, identical to the one that ran.
    EXPECT_EQ(w.readText(QStringLiteral("SQL/RUN/20240303/17_140514_MUKERRER_FATURA.SQL")),
              w.readText(QStringLiteral("SQL/RUN/20240303/17_140509.SQL")));
    // The first send found no log row, so there was nothing to ask about.
    EXPECT_EQ(w.adapter().erpLookups, 1) << "only the resend asks the ERP";
}

TEST(ImportProtocol, DocumentsOneMinuteApartAreBothImported)
{
    AdapterWorld w;
    // The two times are only two seconds apart but lie on either side of a minute change. With
    // customer, amount and number the same, the minute alone makes them two documents.
    w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 59), 50, QStringLiteral("S-0002")));
    w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 16, 1), 50, QStringLiteral("S-0002")));
    EXPECT_EQ(count(w, "FATURA"), 2);
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 2);
    // The clock stands still between the imports, so the second script would get the same name;
    // the suffix _2 keeps the first file from being overwritten.
    EXPECT_EQ(w.files(QStringLiteral("SQL")),
              (QStringList{QStringLiteral("SQL/RUN/20240303/17_140509.SQL"),
                           QStringLiteral("SQL/RUN/20240303/17_140509_2.SQL")}));
}

TEST(ImportProtocol, TwoDocumentsOfOneCustomerMinuteAndAmountStayTwoByTheirNumbers)
{
    AdapterWorld w;
    // Here the minute is the same, 10:15, and the seconds do not count; S-0003 and S-0004 differ
    // only in their numbers, and that is enough.
    w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 10), 50, QStringLiteral("S-0003")));
    w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 40), 50, QStringLiteral("S-0004")));
    EXPECT_EQ(count(w, "FATURA"), 2);
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 2);
}

TEST(ImportProtocol, WithoutCheckBelgeNothingIsLoggedAndEveryDocumentRuns)
{
    AdapterWorld w({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    const QByteArray doc = invoice(5, at(10, 15, 30), 50, QStringLiteral("S-0005"));
    w.adapter().ReadFatura(TFaturaTip::ftSatis, doc);
    w.adapter().ReadFatura(TFaturaTip::ftSatis, doc);
    EXPECT_EQ(count(w, "FATURA"), 2);
    // With the check switched off the log is not written either, so it could not recognise these
    // documents later.
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 0);
    EXPECT_EQ(w.adapter().erpLookups, 0);
}

TEST(ImportProtocol, ARefusedDocumentFailsAndGoesInWhenSentAgain)
{
    AdapterWorld w;
    // The line with stock key -1 makes the script fail. The valid line before it must not leave an
    // invoice behind, which the count of 0 confirms.
    EXPECT_THROW(
        w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 30), 50, QStringLiteral("S-0006"), {3, -1})),
        ScriptRejected);
    EXPECT_EQ(count(w, "FATURA"), 0);
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 1) << "the log row is written before the script runs";
    EXPECT_EQ(w.files(QStringLiteral("SQL/HATA")),
              QStringList{QStringLiteral("SQL/HATA/20240303/EXEC_140509VLTESTDM.SQL")});

    // The device kept it unsent; its next send (lines put right) is imported.
    w.setNow(at(14, 10, 0));
    // The header is unchanged, so the log already knows this document. The log row alone does not
    // make it a duplicate: the ERP does not have it, so it is imported.
    w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 30), 50, QStringLiteral("S-0006"), {3, 4}));
    EXPECT_EQ(count(w, "FATURA"), 1);
    EXPECT_EQ(count(w, "FATURASATIR"), 2);
    // The row from the failed attempt serves for the resend too; no second one is added.
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 1);
}

TEST(ImportProtocol, EachRuleAndCheckBelgeTellsAResendFromANewDocument)
{
    using Rule = TestAdapter::DuplicateRule;
    // The three numbers are the totals expected after the same document has been sent twice.
    struct Case {
        const char* name;
        const char* checkBelge;
        Rule rule;
        bool checkAlways;
        int documents, logRows, erpLookups;
    };
    // CHECKBELGE 0 lets both sends in unless checkAlways overrides it. Under LogInScript the ERP
    // is not asked in any of the three cases, because there the log row is written by the script
    // itself.
    const Case cases[] = {
        {"log first, then the ERP", "1", Rule::LogAndErp, false, 1, 1, 1},
        {"log first, CHECKBELGE 0", "0", Rule::LogAndErp, false, 2, 0, 0},
        {"log first, always checked", "0", Rule::LogAndErp, true, 1, 1, 1},
        {"log row in the script", "1", Rule::LogInScript, false, 1, 1, 0},
        // Not checked, but every document that goes in is still logged.
        {"log row in the script, CHECKBELGE 0", "0", Rule::LogInScript, false, 2, 2, 0},
        {"log row in the script, always checked", "0", Rule::LogInScript, true, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case, so rows, files and look-up counts start from nothing.
        AdapterWorld w({{QStringLiteral("DATABASE/CHECKBELGE"), QLatin1String(c.checkBelge)}});
        w.adapter().rule = c.rule;
        w.adapter().checkAlways = c.checkAlways;
        const QByteArray doc = invoice(5, at(10, 15, 30), 50, QStringLiteral("S-0010"));
        w.adapter().ReadFatura(TFaturaTip::ftSatis, doc);
        w.adapter().ReadFatura(TFaturaTip::ftSatis, doc);
        EXPECT_EQ(count(w, "FATURA"), c.documents);
        EXPECT_EQ(count(w, "TBLVLONLINEDATA"), c.logRows);
        EXPECT_EQ(w.adapter().erpLookups, c.erpLookups);
        // A duplicate file is expected exactly when the second send was held back, that is, when
        // one document went in.
        EXPECT_EQ(w.files(QStringLiteral("SQL/RUN")).filter(QStringLiteral("_MUKERRER_FATURA")).size(),
                  c.documents == 1 ? 1 : 0);
    }
}

TEST(ImportProtocol, WithTheLogRowInTheScriptARefusedDocumentLeavesNoTraceAndItsResendGoesIn)
{
    AdapterWorld w;
    // Under this rule the log row belongs to the same transaction as the document, so both are
    // kept or both are undone.
    w.adapter().rule = TestAdapter::DuplicateRule::LogInScript;
    EXPECT_THROW(
        w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 30), 50, QStringLiteral("S-0011"), {3, -1})),
        ScriptRejected);
    EXPECT_EQ(count(w, "FATURA"), 0);
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 0) << "the log row rolled back with the document";

    // The device kept it unsent; its next send (lines put right) is imported.
    w.setNow(at(14, 10, 0));
    w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 30), 50, QStringLiteral("S-0011"), {3, 4}));
    EXPECT_EQ(count(w, "FATURA"), 1);
    EXPECT_EQ(count(w, "TBLVLONLINEDATA"), 1);
    // The resend finds no log row, so it counts as new without a look-up in the ERP.
    EXPECT_EQ(w.adapter().erpLookups, 0);
}

TEST(ImportProtocol, AScriptWithoutItsLogRowIsRefusedBeforeAnythingRuns)
{
    AdapterWorld w;
    // Built by hand because the script must lack its insert into TBLVLONLINEDATA, which this rule
    // requires.
    TestAdapter::ImportScript import;
    import.document = VLDataEntry{12, 17, 5, at(10, 15, 30), 50, QStringLiteral("S-0012")};
    import.script = QStringLiteral("INSERT INTO FATURA (ID, MODUL) VALUES (GEN_ID(FATURA_GEN, 1), 12);");
    import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    import.rule = TestAdapter::DuplicateRule::LogInScript;
    EXPECT_THROW(w.adapter().importDocument(import), AdapterError);
    // The script's only statement is a valid insert into FATURA, so a count of 0 shows that the
    // refusal came before execution.
    EXPECT_EQ(count(w, "FATURA"), 0);
    EXPECT_EQ(w.files(QStringLiteral("SQL")), QStringList{QStringLiteral("SQL/HATA/20240303/17_140509.SQL")});
}

TEST(ImportProtocol, AFailedLogInsertSavesTheScriptUnderHataAndRunsNothing)
{
    AdapterWorld w;
    // Without its table the log cannot be used, and under the default rule the import must then
    // stop before the script.
    w.fb().exec(QStringLiteral("DROP TABLE TBLVLONLINEDATA"));
    EXPECT_THROW(w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, at(10, 15, 30), 50, QStringLiteral("S-0007"))),
                 AdapterError);
    EXPECT_EQ(count(w, "FATURA"), 0);
    EXPECT_EQ(w.files(QStringLiteral("SQL")), QStringList{QStringLiteral("SQL/HATA/20240303/17_140509.SQL")});
    const QStringList lines =
        w.readText(QStringLiteral("SQL/HATA/20240303/17_140509.SQL")).split(QStringLiteral("\r\n"));
    // ASSERT rather than EXPECT, because at() on a list that is too short would abort the whole
    // test program.
    ASSERT_GE(lines.size(), 3);
    // The saved file starts with two comment lines, the first giving the time of the import, and
    // the script itself begins on the third.
    EXPECT_EQ(lines.at(0), QStringLiteral("-- Tarih: 03.03.2024 14:05"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("-- ")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("INSERT INTO FATURA ")));
}

TEST(ImportProtocol, TheDayEndReturnsTheRowsWhoseDocumentsTheErpLacks)
{
    AdapterWorld w;
    const QDateTime t = at(10, 15, 30);
    w.adapter().ReadFatura(TFaturaTip::ftSatis, invoice(5, t, 50, QStringLiteral("S-0008")));
    // Resets the counter so that the total below belongs to the day-end comparison alone.
    w.adapter().erpLookups = 0;

    QByteArray in;
    QByteArray expected;
    for (int tip = 1; tip <= 11; ++tip) {
        auto r = rec::zeroed<rec::TGunSonuRecord>();
        r.TIP = tip;
        r.CARIID = 5;
        r.KARTNO = 100 + tip;
        r.TUTARI = 50;
        // Ten seconds after the imported invoice, 10:15:40 against 10:15:30, and still the same
        // document, since both fall in one minute.
        r.KAYITTARIHI = rec::toDayNumber(t.addSecs(10));
        rec::appendRecord(in, r);
        // Kinds 1 and 10 are module 12, which the ERP holds; 11 is unknown.
        if (tip >= 2 && tip <= 9)
            rec::appendRecord(expected, r);
    }
    QByteArray out;
    w.adapter().createGunSonu(17, in, out);
    // Kinds 2 to 9 come back, eight rows, byte for byte and in the order sent.
    EXPECT_EQ(out, expected);
    // One look-up per row, the unknown kind 11 included.
    EXPECT_EQ(w.adapter().erpLookups, 11);

    QByteArray none;
    // An empty stream is valid input and gives an empty answer, not an error.
    w.adapter().createGunSonu(17, QByteArray(), none);
    EXPECT_TRUE(none.isEmpty());
    // A stream that is not whole rows is refused before the ERP is asked.
    for (const qsizetype size : {31, 70, 97}) {
        SCOPED_TRACE(size);
        w.adapter().erpLookups = 0;
        // The output must stay empty as well: a stream cut inside a row is refused as a whole,
        // without an answer for the rows before the cut.
        EXPECT_THROW(w.adapter().createGunSonu(17, in.left(size), none), rec::WireError);
        EXPECT_EQ(w.adapter().erpLookups, 0);
        EXPECT_TRUE(none.isEmpty());
    }
}
