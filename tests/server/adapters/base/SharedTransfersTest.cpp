// The transfers every adapter inherits: administrator files, the sale
// restrictions, stock counts, stock requests, visits, GPS points, log rows,
// the special order PDF and the server store's counts.

#include "GuiApplication.h"
#include "TestAdapter.h"

#include "adapters/base/ScriptRejected.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "records/WireError.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>

using namespace vl::server;
using vl::test::AdapterWorld;
namespace rec = vl::records;

namespace {

// ASSERT_TRUE needs a void function and returns from this helper only; the calling test runs on
// and fails later on the file it lacks. The file is closed when f goes out of scope, so the
// adapter can read it right after the call.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A file that cannot be opened gives empty bytes, so a check on its content fails instead of the
// helper stopping the test.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Tests that name a local variable count, as the stock count ones do, hide this function within
// that scope.
int count(AdapterWorld& w, const QString& sql)
{
    return w.scalar(sql).toInt();
}

// All times lie on 3 March 2024, the day that also appears in the expected file and folder names.
double localDay(int h, int m, int s, int ms = 0)
{
    return rec::toDayNumber(QDateTime(QDate(2024, 3, 3), QTime(h, m, s, ms)));
}

// One record for each pair, in the order given. The barcodes are read as Latin-1, so they should
// stay plain digits.
QByteArray countStream(std::initializer_list<std::pair<const char*, double>> rows)
{
    QByteArray s;
    for (const auto& [barkod, miktar] : rows) {
        auto r = rec::zeroed<rec::TSayimRecord>();
        rec::StrToWideArray(QString::fromLatin1(barkod), r.BARKOD);
        r.MIKTAR = miktar;
        rec::appendRecord(s, r);
    }
    return s;
}

// A stream of exactly one visit. Two calls with the same arguments stand for a visit sent twice;
// another second in tarih makes it another visit.
QByteArray visit(int plasiyer, int cari, double tarih, const QString& note)
{
    auto r = rec::zeroed<rec::TZiyaretRecord>();
    r.PLASIYER = plasiyer;
    r.CARIID = cari;
    r.TARIH = tarih;
    rec::StrToWideArray(note, r.ACIKLAMA);
    QByteArray s;
    rec::appendRecord(s, r);
    return s;
}

} // namespace

TEST(SharedTransfers, FlagCodesCardAgreementsTemplatesAndLogoComeFromTheProgramFolder)
{
    AdapterWorld w;
    QByteArray s;
    w.adapter().CreateBayrakKodStream(s);
    EXPECT_TRUE(s.isEmpty()) << "no BAYRAKKOD.TXT";
    // Blanks around a number are ignored, and the line break after the last line does not start a
    // fourth record.
    writeFile(w.path(QStringLiteral("BAYRAKKOD.TXT")), "27\r\n28\r\n 29 \r\n");
    w.adapter().CreateBayrakKodStream(s);
    // Each line becomes one record of 516 bytes, 1548 in all. The file holds codes only, so the
    // name field stays empty.
    ASSERT_EQ(s.size(), 3 * 516);
    const auto flags = rec::readRecords<rec::TKodAdRecord>(s);
    EXPECT_EQ(flags.at(0).KOD, 27);
    EXPECT_EQ(flags.at(2).KOD, 29);
    EXPECT_TRUE(rec::WideArrayToStr(flags.at(1).BIRIMADI).isEmpty());
    // The first line is fine and the second is no number. The whole call must fail and leave the
    // stream empty, not hand over the one record read so far.
    writeFile(w.path(QStringLiteral("BAYRAKKOD.TXT")), "27\r\nyirmi\r\n");
    QByteArray bad;
    EXPECT_THROW(w.adapter().CreateBayrakKodStream(bad), AdapterError);
    EXPECT_TRUE(bad.isEmpty());

    // Byte DD is İ in the Turkish Windows code page, so the file must not be read as UTF-8 or
    // Latin-1. The last line has no line break and still counts.
    writeFile(w.path(QStringLiteral("kartlar.txt")), "KRED\xDD KARTI\r\nBanka 2");
    QByteArray cards;
    w.adapter().CreateVISAKartStream(cards);
    ASSERT_EQ(cards.size(), 2 * 1560);
    const auto c = rec::readRecords<rec::TKartAnlasmaRecord>(cards);
    EXPECT_EQ(rec::WideArrayToStr(c.at(0).KARTADI), QStringLiteral("KREDİ KARTI"));
    EXPECT_EQ(rec::WideArrayToStr(c.at(1).KARTADI), QStringLiteral("Banka 2"));
    // The file gives names only; the card number stays zero.
    EXPECT_EQ(c.at(1).KARTNO, 0);

    // The length is given because the content has a zero byte in it, at which a plain C string
    // would end: 3 + 1 + 4 = 8 bytes. The logo below needs its 6 for the same reason. Both must
    // come back byte for byte.
    const QByteArray ean8("^XA\0EAN8", 8);
    writeFile(w.path(QStringLiteral("EAN8.COD")), ean8);
    writeFile(w.path(QStringLiteral("EAN13.COD")), "EAN13");
    writeFile(w.path(QStringLiteral("GENELBARKOD.COD")), "GENEL");
    writeFile(w.path(QStringLiteral("LOGO.COD")), QByteArray("\x89PNG\0\1", 6));
    // Types 1 and 2 have files of their own; 5 and 0 both give the general one.
    const std::vector<std::pair<int, QByteArray>> labels{{1, ean8}, {2, "EAN13"}, {5, "GENEL"}, {0, "GENEL"}};
    for (const auto& [tip, content] : labels) {
        QByteArray out;
        w.adapter().createBarkodPrintStream(tip, out);
        EXPECT_EQ(out, content) << tip;
    }
    QByteArray logo;
    w.adapter().createDizaynImageStream(logo);
    EXPECT_EQ(logo, QByteArray("\x89PNG\0\1", 6));
}

TEST(SharedTransfers, SaleRestrictionsComeFromTheirTable)
{
    AdapterWorld w;
    // In SQL the doubled quotes stand for single ones, so the stored value is Grup 'A', and that
    // is what the record must carry.
    w.fb().exec(QStringLiteral("INSERT INTO TBLURUNKISITLAMA (ID, FILTREALANI, MAXIMUMMIKTAR, FILTREDEGERI) VALUES (1, "
                               "2, 12.5, 'Grup ''A''')"));
    w.fb().exec(QStringLiteral(
        "INSERT INTO TBLURUNKISITLAMA (ID, FILTREALANI, MAXIMUMMIKTAR, FILTREDEGERI) VALUES (2, 3, 1, NULL)"));
    QByteArray s;
    w.adapter().CreateUrunKisitlamaStream(s);
    const auto rows = rec::readRecords<rec::TUrunKisitlamaRecord>(s);
    ASSERT_EQ(rows.size(), 2u);
    // Two records of 144 bytes, 288 in all.
    EXPECT_EQ(s.size(), 2 * 144);
    EXPECT_EQ(rows.at(0).FILTREALANI, 2);
    EXPECT_EQ(rec::ShortWideArrayToStr(rows.at(0).FILTREDEGERI), QStringLiteral("Grup 'A'"));
    EXPECT_DOUBLE_EQ(rows.at(0).MAXIMUMMIKTAR, 12.5);
    // A NULL filter value becomes an empty text, and its row is still sent.
    EXPECT_TRUE(rec::ShortWideArrayToStr(rows.at(1).FILTREDEGERI).isEmpty());
}

TEST(SharedTransfers, AStockCountBecomesATextFileThatNeverReplacesAnother)
{
    AdapterWorld w({{QStringLiteral("SAYIM/SEPERATOR"), QStringLiteral(";")}});
    w.setNow(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 30)));
    const QByteArray count = countStream({{"8690001", 12.5}, {"8691234567890", 3}});
    w.adapter().ReadSayim(QStringLiteral("DEPO1"), count);
    EXPECT_EQ(w.files(QStringLiteral("SAYIMLAR")), QStringList{QStringLiteral("SAYIMLAR/DEPO1_03_03_2024_14_05")});
    // Barcodes are padded to 13 places: 8690001 has 7 digits and gets six blanks before the
    // separator, while the second fills the width by itself. Quantities always show four decimals.
    EXPECT_EQ(w.readText(QStringLiteral("SAYIMLAR/DEPO1_03_03_2024_14_05")),
              QStringLiteral("8690001      ;12.5000\r\n8691234567890;3.0000\r\n"));

    w.adapter().ReadSayim(QStringLiteral("DEPO1"), count);
    EXPECT_EQ(w.files(QStringLiteral("SAYIMLAR")).size(), 1) << "a resend writes nothing new";
    // Same name and same minute but another content, so this is a new count and gets _2. The
    // resend above had the same content and was recognised by it.
    w.adapter().ReadSayim(QStringLiteral("DEPO1"), countStream({{"8690001", 1}}));
    EXPECT_EQ(w.files(QStringLiteral("SAYIMLAR")),
              (QStringList{QStringLiteral("SAYIMLAR/DEPO1_03_03_2024_14_05"),
                           QStringLiteral("SAYIMLAR/DEPO1_03_03_2024_14_05_2")}));
    EXPECT_TRUE(w.files(QStringLiteral("SQL")).isEmpty()) << "counts are not scripts";
}

TEST(SharedTransfers, StockCountNamesFromTheDeviceStayPlainFileNames)
{
    AdapterWorld w;
    const QByteArray one = countStream({{"1", 1}});
    // Path separators, the colon and the line break each become an underscore, and so do leading
    // dots. In ../../x the first two dots and the slash give ___, the later dots stay because they
    // no longer stand alone between separators, and the second slash gives the last underscore.
    const std::vector<std::pair<QString, QString>> names{
        {QStringLiteral("../../x"), QStringLiteral("SAYIMLAR/___.._x_03_03_2024_14_05")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("SAYIMLAR/_etc_passwd_03_03_2024_14_05")},
        {QStringLiteral("a\\b:c"), QStringLiteral("SAYIMLAR/a_b_c_03_03_2024_14_05")},
        {QStringLiteral("x\ny"), QStringLiteral("SAYIMLAR/x_y_03_03_2024_14_05")},
    };
    for (const auto& [name, file] : names) {
        SCOPED_TRACE(name.toStdString());
        w.adapter().ReadSayim(name, one);
        EXPECT_TRUE(w.files(QStringLiteral("SAYIMLAR")).contains(file));
    }
    // A name that can name no file is the device's to change: a bad request, not a failure of the server.
    for (const QString& refused : {QString(), QStringLiteral("."), QStringLiteral("..")})
        EXPECT_THROW(w.adapter().ReadSayim(refused, one), rec::WireError) << refused.toStdString();
    // One byte short of the record, so the stream does not divide into whole records and is
    // refused.
    EXPECT_THROW(w.adapter().ReadSayim(QStringLiteral("DEPO2"), one.left(527)), rec::WireError);
    // A count without rows is accepted but writes no file, so the number of files below is still
    // that of the four names.
    EXPECT_NO_THROW(w.adapter().ReadSayim(QStringLiteral("DEPO2"), {}));
    EXPECT_EQ(w.files(QStringLiteral("SAYIMLAR")).size(), int(names.size()));
    EXPECT_TRUE(QDir(w.path(QStringLiteral("SAYIMLAR"))).exists());
}

TEST(SharedTransfers, ACountNamedTooLongForAFileNameIsStoredOnceWithItsWholeNameBesideIt)
{
    AdapterWorld w;
    w.setNow(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 30)));
    // Both names pass 255 bytes only once the 17 bytes of date and time are added. The first has
    // 120 letters of two bytes, 240 + 17 = 257; the second has 244 bytes, as each ı takes two, and
    // comes to 261. A limit counted in letters would miss the first.
    const QString names[] = {QString(120, QChar(0x015E)), QStringLiteral("Depo sayımı ") + QString(230, QChar(u'k'))};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray count = countStream({{"8690001", 2}, {"8690002", 3}});
        const QStringList before = w.files(QStringLiteral("SAYIMLAR"));
        w.adapter().ReadSayim(name, count);
        w.adapter().ReadSayim(name, count); // sent again
        // Files from the earlier name are taken out, so what is left belongs to this name alone.
        // Two files after two sends means the resend added neither a count nor a name file.
        QStringList added = w.files(QStringLiteral("SAYIMLAR"));
        for (const QString& f : before)
            added.removeAll(f);
        ASSERT_EQ(added.size(), 2) << added.join(QLatin1Char(' ')).toStdString();
        const QString countFile = added.at(0).endsWith(QStringLiteral(".ADI")) ? added.at(1) : added.at(0);
        // With no separator set, a single blank follows the padded barcode: six blanks of padding
        // and one more.
        EXPECT_EQ(w.readText(countFile), QStringLiteral("8690001       2.0000\r\n8690002       3.0000\r\n"));
        EXPECT_EQ(w.readText(countFile + QStringLiteral(".ADI")), name);
        // The part before the ~ must be a true beginning of the name; a cut through the middle of
        // a two-byte letter would not match.
        EXPECT_TRUE(name.startsWith(QFileInfo(countFile).fileName().section(QLatin1Char('~'), 0, 0)));
        // The .ADI file has the longer name of the two, so if it fits into 255 bytes the count
        // file does as well.
        EXPECT_LE(QFileInfo(countFile + QStringLiteral(".ADI")).fileName().toUtf8().size(), 255);
    }
}

TEST(SharedTransfers, AStockRequestPointsItsLinesAtItsOwnHeader)
{
    AdapterWorld w;
    // A header written by someone else, with a higher key than ours will be.
    w.fb().exec(QStringLiteral("INSERT INTO TBLTALEPBASLIK (ID, PLASIYER, SENDSERVER) VALUES (1000, 99, 1)"));
    auto head = rec::zeroed<rec::TTalepBaslikRecord>();
    head.TARIH = localDay(9, 30, 0);
    head.PLASIYER = 17;
    auto l1 = rec::zeroed<rec::TTalepSatirRecord>();
    l1.STOKID = 5;
    l1.BIRIMID = 7;
    l1.MIKTAR = 2.5;
    auto l2 = l1;
    // The second line is a copy of the first with its own STOKID and MIKTAR, so both share BIRIMID
    // 7.
    l2.STOKID = 6;
    l2.MIKTAR = 1.25;
    w.adapter().ReadTalep(rec::writeDocument(head, std::vector<rec::TTalepSatirRecord>{l1, l2}));

    // The header is looked up by its salesperson. Taking the highest key instead would find the
    // foreign row 1000, and lines attached that way would belong to someone else's request.
    const int id = w.scalar(QStringLiteral("SELECT ID FROM TBLTALEPBASLIK WHERE PLASIYER = 17")).toInt();
    EXPECT_NE(id, 1000);
    // The request was made at 9:30, but only its day is stored.
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT TARIH FROM TBLTALEPBASLIK WHERE ID = %1").arg(id)).toDateTime(),
              QDateTime(QDate(2024, 3, 3), QTime(0, 0)));
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLTALEPDETAY WHERE BASLIKID = %1").arg(id)), 2);
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT SUM(MIKTAR) FROM TBLTALEPDETAY")).toDouble(), 3.75);
    // Header and lines run as one script, so one file is logged for the whole request.
    EXPECT_EQ(w.files(QStringLiteral("SQL")), QStringList{QStringLiteral("SQL/RUN/20240303/17_140509_TALEP.SQL")});

    // A header without lines is refused before anything is written: the table still has two
    // headers, the foreign one and ours.
    EXPECT_THROW(w.adapter().ReadTalep(rec::writeDocument(head, std::vector<rec::TTalepSatirRecord>{})),
                 rec::WireError);
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLTALEPBASLIK")), 2);
}

TEST(SharedTransfers, AVisitKeepsTheLinesOfItsNoteAndIsStoredOnce)
{
    AdapterWorld w;
    // The note has a line break of two characters and an apostrophe. The break is stored as a lone
    // carriage return and the apostrophe must come through the SQL text unharmed. The 125
    // milliseconds are dropped from the stored time.
    const QByteArray v =
        visit(17, 5, localDay(11, 20, 30, 125), QStringLiteral("Birinci satır\r\nO'nun ikinci satırı"));
    w.adapter().ReadZiyaret(v);
    w.adapter().ReadZiyaret(v);
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLVLZIYARET")), 1) << "a resend adds nothing";
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT ACIKLAMA FROM TBLVLZIYARET")).toString(),
              QStringLiteral("Birinci satır\rO'nun ikinci satırı"));
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT TARIH FROM TBLVLZIYARET")).toDateTime(),
              QDateTime(QDate(2024, 3, 3), QTime(11, 20, 30)));
    EXPECT_EQ(count(w,
                    QStringLiteral(
                        "SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 9999 AND PERSONEL = 17 AND CARIID = 5")),
              1);
    // One file after two sends: the resend was recognised before any script was run.
    EXPECT_EQ(w.files(QStringLiteral("SQL")), QStringList{QStringLiteral("SQL/RUN/20240303/17_140509.SQL")});

    // Fifteen seconds after the first visit, so the seconds must count when a resend is looked
    // for. The missing note is stored as an empty text, not as NULL.
    w.adapter().ReadZiyaret(visit(17, 5, localDay(11, 20, 45), QString()));
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLVLZIYARET WHERE ACIKLAMA = ''")), 1);
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLVLZIYARET")), 2) << "another visit in the same minute";
}

TEST(SharedTransfers, AVisitTheErpRefusesFailsAndIsStoredWhenSentAgain)
{
    AdapterWorld w;
    // The added constraint lets the database itself refuse customer -3, so the failure comes in
    // the middle of a real script.
    w.fb().exec(QStringLiteral("ALTER TABLE TBLVLZIYARET ADD CHECK (CARIID > 0)"));
    EXPECT_THROW(w.adapter().ReadZiyaret(visit(17, -3, localDay(11, 0, 0), QStringLiteral("x"))), ScriptRejected);
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA")), 0) << "the log row goes with the visit";
    EXPECT_EQ(w.files(QStringLiteral("SQL/HATA")),
              QStringList{QStringLiteral("SQL/HATA/20240303/EXEC_140509VLTESTDM.SQL")});
    // Sent with customer 3, which the constraint allows, and with the same salesperson, time and
    // note. The refused attempt must have left nothing behind that would make this one look like a
    // resend.
    w.adapter().ReadZiyaret(visit(17, 3, localDay(11, 0, 0), QStringLiteral("x")));
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLVLZIYARET")), 1);
}

TEST(SharedTransfers, GpsPointsAndLogRowsAreStoredWithTheirLogEntries)
{
    AdapterWorld w;
    auto gps = rec::zeroed<rec::TGPSDataRecord>();
    gps.TARIH = localDay(8, 0, 1);
    gps.PLASIYER = 17;
    gps.CARIID = 5;
    gps.LONGITUDE = 29.01234;
    gps.LATITUDE = 41.5;
    rec::StrToWideArray(QStringLiteral("Bağdat Cd. 'No:5'"), gps.ADRES);
    QByteArray g;
    rec::appendRecord(g, gps);
    EXPECT_THROW(w.adapter().ReadGPSData(g + g), rec::WireError) << "one point per call";
    w.adapter().ReadGPSData(g);
    w.adapter().ReadGPSData(g);
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLGPSDATA")), 1);
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT ADRES FROM TBLGPSDATA")).toString(), QStringLiteral("Bağdat Cd. 'No:5'"));
    // Coordinates are stored with four decimals, so 29.01234 becomes 29.0123.
    EXPECT_NEAR(w.scalar(QStringLiteral("SELECT LONGITUDE FROM TBLGPSDATA")).toDouble(), 29.0123, 1e-9);
    // The resend adds no entry to the log table either.
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 9998")), 1);

    auto row = rec::zeroed<rec::TLogRecord>();
    row.TARIH = localDay(8, 2, 59);
    row.ISLEM = 1;
    row.MODUL = 14;
    row.PLASIYER = 17;
    row.CARIID = 5;
    row.ISLEMTUTARI = 12.5;
    row.TOPLAMMIKTAR = 3;
    QByteArray l;
    rec::appendRecord(l, row);
    w.adapter().ReadLOG(l);
    // Differs from the first row in ISLEM only, which is enough to make it a row of its own.
    auto other = row;
    other.ISLEM = 2;
    QByteArray l2;
    rec::appendRecord(l2, other);
    w.adapter().ReadLOG(l2);
    // The first row comes again after another one has been stored, so a resend must be found among
    // all rows and not just by comparing with the latest.
    w.adapter().ReadLOG(l);
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), 2) << "two log rows of one moment, one resend";
    // The device keeps the minute only: the next document of the same kind
    // for the same customer in that minute is another row, not a resend.
    auto next = row;
    // Only the amount and the quantity differ from the first row, so these two must take part in
    // telling a resend from a new row.
    next.ISLEMTUTARI = 30;
    next.TOPLAMMIKTAR = 1;
    QByteArray l3;
    rec::appendRecord(l3, next);
    w.adapter().ReadLOG(l3);
    w.adapter().ReadLOG(l3);
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), 3);
    // 8:02:59 is cut down to 8:02 and not rounded up to 8:03.
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT TARIH FROM TBLLOG WHERE ISLEM = 1")).toDateTime(),
              QDateTime(QDate(2024, 3, 3), QTime(8, 2)));
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT ISLEMTUTARI FROM TBLLOG WHERE ISLEM = 1")).toDouble(), 12.5);
    // Five calls gave three rows, and each row has one log entry.
    EXPECT_EQ(count(w, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 9997")), 3);
}

TEST(SharedTransfers, TheSpecialOrderBecomesAPdfUnderTheSalespersonsFolder)
{
    // Qt needs a QGuiApplication before it can work with fonts, so it must exist before the first
    // PDF is drawn.
    vl::test::ensureGuiApplication();
    AdapterWorld w;
    auto order = rec::zeroed<rec::TMendilSiparisRecord>();
    order.ID = 4;
    order.TARIH = localDay(9, 0, 0);
    rec::StrToWideArray(QStringLiteral("Acar Lokanta"), order.FIRMAADI);
    rec::StrToWideArray(QStringLiteral("../Ali Veli"), order.PLASIYERADI);
    order.HIJYENIKMENDIL = 1000;
    order.HIJYENIKMENDILFIYAT = 0.35;
    QByteArray s;
    rec::appendRecord(s, order);

    w.adapter().ReadMendilSiparis(s);
    // Without siparis.xml the call ends quietly and does not even create the folder.
    EXPECT_FALSE(QDir(w.path(QStringLiteral("Siparisler"))).exists()) << "no template: nothing";

    QFile::copy(QStringLiteral(VL_SOURCE_DIR "/server/templates/siparis.xml"), w.path(QStringLiteral("siparis.xml")));
    // Unlike counts and visits, an order sent twice is kept twice: the second PDF gets _2. The
    // salesperson's name begins with ../ and becomes ___, so the folder stays under Siparisler.
    w.adapter().ReadMendilSiparis(s);
    w.adapter().ReadMendilSiparis(s);
    EXPECT_EQ(w.files(QStringLiteral("Siparisler")),
              (QStringList{QStringLiteral("Siparisler/___Ali Veli/Acar Lokanta_03_03_2024.PDF"),
                           QStringLiteral("Siparisler/___Ali Veli/Acar Lokanta_03_03_2024_2.PDF")}));
    EXPECT_TRUE(
        readBytes(w.path(QStringLiteral("Siparisler/___Ali Veli/Acar Lokanta_03_03_2024.PDF"))).startsWith("%PDF-"));
    EXPECT_THROW(w.adapter().ReadMendilSiparis(s.left(100)), rec::WireError);

    // The template now asks for a field the order does not have. That is an error, whereas a
    // template that is absent is not.
    writeFile(w.path(QStringLiteral("siparis.xml")),
              "<report><band kind=\"title\" height=\"5\"><text>[YOK]</text></band></report>");
    EXPECT_THROW(w.adapter().ReadMendilSiparis(s), AdapterError);
}

TEST(SharedTransfers, ASpecialOrderOfACustomerNamedAtLengthStillBecomesItsPdf)
{
    vl::test::ensureGuiApplication();
    AdapterWorld w;
    QFile::copy(QStringLiteral(VL_SOURCE_DIR "/server/templates/siparis.xml"), w.path(QStringLiteral("siparis.xml")));
    // Names as long as their fields hold, of letters of two bytes each.
    const QString firma(254, QChar(0x015E));
    const QString plasiyer(254, QChar(0x011F));
    auto order = rec::zeroed<rec::TMendilSiparisRecord>();
    order.TARIH = localDay(9, 0, 0);
    rec::StrToWideArray(firma, order.FIRMAADI);
    rec::StrToWideArray(plasiyer, order.PLASIYERADI);
    QByteArray s;
    rec::appendRecord(s, order);
    w.adapter().ReadMendilSiparis(s);
    const QStringList files = w.files(QStringLiteral("Siparisler"));
    // The long names must neither stop the file from being written nor create further folders: one
    // file, and a path of three parts, the folder, the salesperson and the PDF.
    ASSERT_EQ(files.size(), 1);
    const QStringList parts = files.at(0).split(QLatin1Char('/'));
    ASSERT_EQ(parts.size(), 3);
    // 254 letters of two bytes are 508 bytes, so the folder name has to be cut. It must stay a
    // beginning of the full name, cut between letters.
    EXPECT_TRUE(plasiyer.startsWith(parts.at(1)));
    EXPECT_LE(parts.at(1).toUtf8().size(), 255);
    EXPECT_TRUE(parts.at(2).endsWith(QStringLiteral("_03_03_2024.PDF")));
    // The customer's name has no underscore, so the text before the first one is what is left of
    // it after the cut.
    EXPECT_TRUE(firma.startsWith(parts.at(2).section(QLatin1Char('_'), 0, 0)));
    // Of these 248 bytes the date and the extension take 15, which leaves 233 for the customer: at
    // most 116 letters of two bytes.
    EXPECT_LE(parts.at(2).toUtf8().size(), 255 - 7) << "room for a second order's number";
}

TEST(SharedTransfers, PrintLayoutsAndSalespersonDefaultsComeFromTheServerStore)
{
    AdapterWorld w;
    // Both start at 0 so that the 1 checked below can only come from the call: the defaults are
    // filled in even when it returns false.
    qint32 depo = 0;
    qint32 kasa = 0;
    EXPECT_EQ(w.adapter().PrinterDesignCount(), 0) << "no store yet";
    EXPECT_FALSE(w.adapter().ReadDepoKasa(17, depo, kasa));
    EXPECT_EQ(depo, 1);
    EXPECT_EQ(kasa, 1);
    {
        // The inner scope closes this connection before the adapter reads the same file.
        SQLite::Database db(w.path(QStringLiteral("VELMORA.DB")).toStdString(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE TBLPRINTER (ID INTEGER PRIMARY KEY, PRNTYPE INTEGER, ISLEM INTEGER, PRNDATA TEXT)");
        db.exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (1, 2, 'a'), (1, 3, 'b'), (2, 2, 'c')");
        db.exec(
            "CREATE TABLE TBLYETKILER (ID INTEGER PRIMARY KEY, PERSONELID INTEGER, DEPOID INTEGER, KASAID INTEGER)");
        // Salesperson 17 has two rows; the first, 4 and 6, must win.
        db.exec("INSERT INTO TBLYETKILER (PERSONELID, DEPOID, KASAID) VALUES (17, 4, 6), (17, 8, 9)");
    }
    EXPECT_EQ(w.adapter().PrinterDesignCount(), 3);
    EXPECT_TRUE(w.adapter().ReadDepoKasa(17, depo, kasa));
    EXPECT_EQ(depo, 4);
    EXPECT_EQ(kasa, 6);
    // Salesperson 18 has no row. The 4 left in depo by the call before must be set back to 1, or
    // one salesperson would get another's warehouse.
    EXPECT_FALSE(w.adapter().ReadDepoKasa(18, depo, kasa));
    EXPECT_EQ(depo, 1);
}

TEST(SharedTransfers, AVehicleLoadingGoesInWithItsLines)
{
    AdapterWorld w;
    // The stream is laid out by hand: a header of 1168 bytes, then two lines of 16, 1200 in all.
    // The driver's name stands at the start and the departure time in the last 8 bytes of the
    // header, from 1160 on.
    QByteArray s(1168 + 2 * 16, '\0');
    rec::TString255 sofor;
    rec::StrToWideArray(QStringLiteral("O'Kaya"), sofor);
    std::memcpy(s.data(), &sofor, sizeof sofor);
    const double cikis = localDay(7, 45, 0);
    std::memcpy(s.data() + 1160, &cikis, sizeof cikis);
    for (int i = 0; i < 2; ++i) {
        const qint32 ext = 500 + i;
        const double miktar = 10.5 * (i + 1);
        // In each line the key takes the first 4 bytes and the quantity starts at 8; the 4 bytes
        // between them stay zero. The quantities are 10.5 and 21, which gives the 31.5 summed
        // below.
        std::memcpy(s.data() + 1168 + i * 16, &ext, sizeof ext);
        std::memcpy(s.data() + 1168 + i * 16 + 8, &miktar, sizeof miktar);
    }
    w.adapter().ReadAracYukleme(s);
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT SOFOR FROM TBLARACYUKLEMEBASLIK")).toString(), QStringLiteral("O'Kaya"));
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT CIKISTARIHI FROM TBLARACYUKLEMEBASLIK")).toDateTime(),
              QDateTime(QDate(2024, 3, 3), QTime(7, 45)));
    // The join counts only lines whose BASLIKID belongs to a stored header, so a wrong key would
    // show as fewer than two.
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY D JOIN TBLARACYUKLEMEBASLIK B "
                                      "ON B.ID = D.BASLIKID"))
                  .toInt(),
              2);
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT SUM(MIKTAR) FROM TBLARACYUKLEMEDETAY")).toDouble(), 31.5);
    // 1170 bytes are the header and two bytes of a line, which is no whole line.
    EXPECT_THROW(w.adapter().ReadAracYukleme(s.left(1170)), rec::WireError);
}

TEST(SharedTransfers, DistinctValuesOfAColumnWithTheirKeys)
{
    AdapterWorld w;
    w.fb().exec(QStringLiteral("INSERT INTO FATURA (ID, MODUL, BELGENO) VALUES (1, 12, 'A')"));
    w.fb().exec(QStringLiteral("INSERT INTO FATURA (ID, MODUL, BELGENO) VALUES (2, 12, 'A')"));
    w.fb().exec(QStringLiteral("INSERT INTO FATURA (ID, MODUL, BELGENO) VALUES (3, 13, 'B')"));
    // B is in the list beforehand and without a key. With the flags used here the call keeps that
    // entry, does not add B again and puts A, which two rows share, in once with its MODUL 12 as
    // the key.
    TvlUniversalDataMod::FillList list{{QStringLiteral("B"), QVariant()}};
    w.adapter().ReadAndFill(QStringLiteral("FATURA"), QStringLiteral("BELGENO"), list, QStringLiteral("MODUL > 0"),
                            false, true, QStringLiteral("MODUL"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(1).first, QStringLiteral("A"));
    EXPECT_EQ(list.at(1).second.toInt(), 12);
    // A table name that is more than a plain name is refused before the list is touched, so it
    // still has its two entries.
    EXPECT_THROW(w.adapter().ReadAndFill(QStringLiteral("FATURA; DROP TABLE FATURA"), QStringLiteral("BELGENO"), list,
                                         {}, true, false, {}),
                 AdapterError);
    EXPECT_EQ(list.size(), 2);
}
