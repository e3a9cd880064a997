// The helpers of the adapter base: number and text forms, SQL literals,
// script wrapping and splitting, file names, administrator files, records
// from rows.

#include "adapters/base/AdminTextFile.h"
#include "adapters/base/BaseFunctions.h"
#include "adapters/base/FileNames.h"
#include "adapters/base/QtErpConnection.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SayimFileName.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TvlUniversalDataMod.h"
#include "core/Clock.h"
#include "core/WindowsText.h"
#include "records/SmallAnswers.h"
#include "records/WireError.h"
#include "records/Zlib.h"
#include "store/ServerFileError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QTemporaryDir>

#include <string>

using namespace vl::server;

namespace {

// Checks the helpers that the ERP adapters share, mostly by comparing their results with exact
// expected texts, because those texts go into SQL, connection strings and file names. Only the
// script file name test at the end needs an adapter object, and this class is the least that can
// be instantiated; the other tests call functions directly. Tests that touch the disk each own a
// temporary folder. The one state that outlives a test is the process-wide clock, which the last
// test replaces and must give back.
class PlainAdapter : public TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;
    QString erpName() const override { return QStringLiteral("PLAIN"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
};

// Gives an empty array when the file cannot be opened, so a missing file fails a comparison with
// real content but looks the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The card number column is typed as text, so pictureFrom has to turn it into a number itself.
// Values are set by position and must follow the order of the two appends.
QSqlRecord pictureRow(const QVariant& id, const QByteArray& picture)
{
    QSqlRecord row;
    row.append(QSqlField(QStringLiteral("IND"), QMetaType(QMetaType::QString)));
    row.append(QSqlField(QStringLiteral("RESIM"), QMetaType(QMetaType::QByteArray)));
    row.setValue(0, id);
    row.setValue(1, picture);
    return row;
}

} // namespace

TEST(RecordsFromRows, APictureIsFiledUnderItsCardOrRefused)
{
    // No row means no picture: the result is empty rather than an error.
    EXPECT_TRUE(pictureFrom({}, QStringLiteral("IND")).isEmpty());

    const auto reply =
        vl::records::readPicture(pictureFrom({pictureRow(QStringLiteral("42"), "PNG")}, QStringLiteral("IND")));
    // ASSERT rather than EXPECT, since the next lines dereference the optional and must not run
    // without a value.
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->kartNo, 42);
    EXPECT_EQ(reply->picture, QByteArray("PNG"));

    // "A1" is no number, and filing the picture under some default card would show it on the wrong
    // one.
    EXPECT_THROW(pictureFrom({pictureRow(QStringLiteral("A1"), "PNG")}, QStringLiteral("IND")), AdapterError);
}

TEST(BaseFunctions, PadsAndCutsNumbers)
{
    EXPECT_EQ(FitWithZeros(QStringLiteral("123"), 6), QStringLiteral("000123"));
    // A text that is too long loses its end, not its start: 1234567 at width 6 becomes 123456.
    EXPECT_EQ(FitWithZeros(QStringLiteral("1234567"), 6), QStringLiteral("123456"));
    EXPECT_EQ(FitWithZeros(QStringLiteral("123456"), 6), QStringLiteral("123456"));
    EXPECT_EQ(FitWithZeros(QString(), 3), QStringLiteral("000"));
    EXPECT_EQ(ZeroPadInt(42, 4), QStringLiteral("0042"));
    // Unlike FitWithZeros this does not cut, so the width is a minimum and 12345 stays whole at
    // width 4.
    EXPECT_EQ(ZeroPadInt(12345, 4), QStringLiteral("12345"));
    // The sign counts towards the width: one minus, two zeros and the 5 make four characters.
    EXPECT_EQ(ZeroPadInt(-5, 4), QStringLiteral("-005"));
    EXPECT_EQ(ZeroPadInt(0, 0), QStringLiteral("0"));
}

TEST(BaseFunctions, ArithmeticAndNumbersInText)
{
    EXPECT_DOUBLE_EQ(PercentOf(18, 50), 9);
    EXPECT_DOUBLE_EQ(PercentOf(0, 50), 0);
    double v = 200;
    // Changes its argument in place: 200 less 10 percent of itself is 180.
    SubtractPercent(v, 10);
    EXPECT_DOUBLE_EQ(v, 180);
    double zero = 0;
    SubtractPercent(zero, 10);
    EXPECT_DOUBLE_EQ(zero, 0);
    EXPECT_TRUE(IsNumber(QStringLiteral(" 12.5 ")));
    // The decimal sign is a dot whatever the locale; blanks around the number are tolerated, as
    // the line above shows.
    EXPECT_FALSE(IsNumber(QStringLiteral("12,5")));
    EXPECT_FALSE(IsNumber(QString()));
    EXPECT_EQ(DateYear(QDateTime(QDate(2024, 3, 3), QTime(1, 2))), 2024);
}

TEST(BaseFunctions, CompressStreamIsOneZlibStream)
{
    const QByteArray plain(5000, 'x');
    // Old content shows that the result replaces the buffer instead of being appended to it.
    QByteArray out("old");
    CompressStream(plain, out);
    // A zlib stream with the usual 32K window starts with 78. Plain qCompress output would fail
    // here, because Qt puts a four-byte big-endian length in front, and for 5000 bytes that begins
    // with 00.
    EXPECT_EQ(quint8(out.at(0)), 0x78);
    EXPECT_EQ(vl::records::inflateZlib(out), plain);
}

TEST(BaseFunctions, TheCardCommissionIsANumberWithDotDecimalsOrRefused)
{
    EXPECT_EQ(creditCardCommission(QString()), 0.0);
    EXPECT_EQ(creditCardCommission(QStringLiteral(" 2.75 ")), 2.75);
    for (const char* bad : {"2,5", "iki", "nan", "inf"}) {
        SCOPED_TRACE(bad);
        try {
            creditCardCommission(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted";
        } catch (const AdapterError& e) {
            // The message opens with the section and the key, so an administrator can find the
            // setting to correct.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("[GENEL] KREDIKARTKOMISYONYUZDESI"))) << e.what();
        }
    }
}

TEST(BaseFunctions, MasksCardNumbers)
{
    // Blanks are dropped before counting: of 16 digits the first six and last four stay, leaving
    // six stars. The 19 digits below leave nine.
    EXPECT_EQ(maskCardNumber(QStringLiteral("4543 6012 3456 7890")), QStringLiteral("454360******7890"));
    EXPECT_EQ(maskCardNumber(QStringLiteral("4543601234567890123")), QStringLiteral("454360*********0123"));
    // Six digits are too few to show both ends without showing the whole number, so just the last
    // four stay. With two digits one is still hidden.
    EXPECT_EQ(maskCardNumber(QStringLiteral("123456")), QStringLiteral("**3456"));
    EXPECT_EQ(maskCardNumber(QStringLiteral("12")), QStringLiteral("*2"));
    EXPECT_EQ(maskCardNumber(QString()), QString());
}

TEST(SqlText, QuotesTextsForEachDialect)
{
    EXPECT_EQ(sqlQuoted(QStringLiteral("O'NEIL")), QStringLiteral("'O''NEIL'"));
    // Doubling the quote keeps the rest of the text inside the literal, where the semicolon and
    // the dashes are mere characters.
    EXPECT_EQ(sqlQuoted(QStringLiteral("a'; DROP TABLE X; --")), QStringLiteral("'a''; DROP TABLE X; --'"));
    // A zero character is dropped, as it could end the statement early in a driver that works with
    // C strings.
    EXPECT_EQ(sqlQuoted(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), QStringLiteral("'ab'"));
    // Of the three closing quotes two are the doubled quote of the text and the third ends the
    // literal. The N prefix keeps Turkish letters from being converted to the database's code
    // page; Firebird has no such prefix.
    EXPECT_EQ(tsqlText(QStringLiteral("Işık'")), QStringLiteral("N'Işık'''"));
    EXPECT_EQ(textLiteral(ErpDialect::SqlServer, QStringLiteral("ş")), QStringLiteral("N'ş'"));
    EXPECT_EQ(textLiteral(ErpDialect::Firebird, QStringLiteral("ş")), QStringLiteral("'ş'"));
}

TEST(SqlText, JoinsTheLinesOfANoteWithCarriageReturns)
{
    // CR LF, a lone LF and a lone CR each separate lines, and a final line end adds no empty
    // piece. Each line is quoted by itself, so the quote in ik'i is doubled within its own
    // literal.
    EXPECT_EQ(multiLineText(ErpDialect::SqlServer, QStringLiteral("bir\r\nik'i\n")),
              QStringLiteral("N'bir' + Char(13) + N'ik''i'"));
    EXPECT_EQ(multiLineText(ErpDialect::Firebird, QStringLiteral("bir\riki")),
              QStringLiteral("'bir' || ASCII_CHAR(13) || 'iki'"));
    // With no lines there is nothing to join, yet the statement still needs a value, so an empty
    // literal stands there.
    EXPECT_EQ(multiLineText(ErpDialect::SqlServer, QString()), QStringLiteral("''"));
}

// A table name cannot be passed as a quoted text, so anything other than a plain ASCII identifier
// is refused instead of escaped. That includes a name qualified with a dot.
TEST(SqlText, AcceptsOnlyIdentifiersAsNames)
{
    EXPECT_EQ(sqlIdentifier(QStringLiteral("LG_001_TBLLOG")), QStringLiteral("LG_001_TBLLOG"));
    for (const char* bad : {"", "1TBL", "TBL X", "TBL;DROP", "dbo.TBL", "TBL'", "TBLİ"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(sqlIdentifier(QString::fromUtf8(bad)), AdapterError);
    }
    // SQL Server identifiers hold at most 128 characters; this is one more.
    EXPECT_THROW(sqlIdentifier(QString(129, QLatin1Char('A'))), AdapterError);
}

TEST(SqlText, DatesAndNumbersIgnoreTheLocale)
{
    // Day and month are both below 13, so swapping them would give another valid date, and 45
    // milliseconds show whether the fraction is padded to three digits.
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    // The day comes first, which SQL Server reads correctly only under SET DATEFORMAT DMY; month
    // first would make this the 3rd of May.
    EXPECT_EQ(SqlDateStr(true, t), QStringLiteral("'05.03.2024 14:07:09'"));
    EXPECT_EQ(SqlDateStr(false, t), QStringLiteral("'05.03.2024'"));
    EXPECT_EQ(dateTimeLiteral(ErpDialect::SqlServer, t, TimePrecision::Millisecond),
              QStringLiteral("'05.03.2024 14:07:09:045'"));
    EXPECT_EQ(dateTimeLiteral(ErpDialect::SqlServer, t, TimePrecision::Minute), QStringLiteral("'05.03.2024 14:07'"));
    // The padding matters after a dot: .45 would mean 450 milliseconds, .045 means 45.
    EXPECT_EQ(dateTimeLiteral(ErpDialect::Firebird, t, TimePrecision::Millisecond),
              QStringLiteral("TIMESTAMP '2024-03-05 14:07:09.045'"));
    // Firebird's form keeps the seconds field, so minute precision writes 00; the 9 seconds are
    // cut off, not rounded.
    EXPECT_EQ(dateTimeLiteral(ErpDialect::Firebird, t, TimePrecision::Minute),
              QStringLiteral("TIMESTAMP '2024-03-05 14:07:00'"));
    EXPECT_EQ(dateTimeLiteral(ErpDialect::Firebird, t, TimePrecision::Date), QStringLiteral("DATE '2024-03-05'"));
    EXPECT_THROW(dateTimeLiteral(ErpDialect::Firebird, QDateTime(), TimePrecision::Date), AdapterError);
    EXPECT_EQ(fixedSql(1234567.891, 4), QStringLiteral("1234567.8910"));
    // Rounding -0.0001 to two places leaves a negative zero, whose minus sign must not reach the
    // SQL text.
    EXPECT_EQ(fixedSql(-0.0001, 2), QStringLiteral("0.00"));
    EXPECT_EQ(fixedSql(29.1234567, 6), QStringLiteral("29.123457"));
    // Neither NaN nor infinity has a numeric literal in SQL, so they are refused before a script
    // is built.
    EXPECT_THROW(fixedSql(std::numeric_limits<double>::quiet_NaN(), 2), AdapterError);
    EXPECT_THROW(fixedSql(std::numeric_limits<double>::infinity(), 2), AdapterError);
}

TEST(SqlScript, TheTransactSqlWrapperIsExactlyThis)
{
    // Compared as a whole, line ends included. The script runs inside the TRY, so a failing
    // statement jumps to the CATCH, which rolls back first and then raises the error again with
    // its own message, severity and state; without the RAISERROR the caller would take the failure
    // for success.
    const QString golden = QStringLiteral("SET NOCOUNT ON\r\n"
                                          "DECLARE @EC INT = 0 BEGIN TRANSACTION\r\n"
                                          "BEGIN TRY\r\n"
                                          "SET DATEFORMAT DMY\r\n"
                                          "INSERT INTO T (A) VALUES (1)\r\n"
                                          "COMMIT TRAN\r\n"
                                          "END TRY\r\n"
                                          "BEGIN CATCH\r\n"
                                          "ROLLBACK TRAN\r\n"
                                          "DECLARE @Message varchar(MAX) = ERROR_MESSAGE(), @Severity int = "
                                          "ERROR_SEVERITY(), @State smallint = ERROR_STATE()\r\n"
                                          "RAISERROR(@Message, @Severity, @State)\r\n"
                                          "END CATCH");
    EXPECT_EQ(wrapTsqlTransaction(QStringLiteral("SET DATEFORMAT DMY\r\nINSERT INTO T (A) VALUES (1)")), golden);
}

TEST(SqlScript, SplitsFirebirdScriptsOutsideTextsAndComments)
{
    // Semicolons stand in a text, a line comment, a quoted name and a block comment, and none of
    // them may split. The lone semicolon and the closing comment make pieces without a statement,
    // which are dropped, so two statements remain.
    const QString script = QStringLiteral("INSERT INTO T (A) VALUES ('a;b''c');\r\n"
                                          "-- a comment; with a semicolon\r\n"
                                          "INSERT INTO \"T;2\" (A) VALUES (2) /* also; here */;\r\n"
                                          "   ;\r\n"
                                          "-- only a comment at the end");
    EXPECT_EQ(
        splitFirebirdScript(script),
        (QStringList{
            QStringLiteral("INSERT INTO T (A) VALUES ('a;b''c')"),
            QStringLiteral("-- a comment; with a semicolon\r\nINSERT INTO \"T;2\" (A) VALUES (2) /* also; here */")}));
    // The last statement needs no semicolon to be returned.
    EXPECT_EQ(splitFirebirdScript(QStringLiteral("SELECT 1 FROM RDB$DATABASE")),
              QStringList{QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
    EXPECT_TRUE(splitFirebirdScript(QStringLiteral(" ; -- nothing")).isEmpty());
}

TEST(QtErpConnection, OdbcConnectionStringEscapesEveryValue)
{
    // Braces keep a semicolon inside its value, and a closing brace within the value is doubled:
    // p;w}d=1 becomes {p;w}}d=1}. Otherwise the rest of the password would be read as further
    // settings.
    EXPECT_EQ(QtErpConnection::odbcConnectionString({QStringLiteral("erp\\SQLEXPRESS"), QStringLiteral("VELMORA"),
                                                     QStringLiteral("sa"), QStringLiteral("p;w}d=1")}),
              QStringLiteral("DRIVER={FreeTDS};SERVER={erp\\SQLEXPRESS};DATABASE={VELMORA};UID={sa};PWD={p;w}}d=1};"
                             "TDS_Version=7.4;ClientCharset=UTF-8"));
    // A port written after a comma in the server name moves to its own PORT entry without the
    // blank, and an empty password still gets its braces.
    EXPECT_EQ(QtErpConnection::odbcConnectionString(
                  {QStringLiteral("10.0.0.5, 1444"), QStringLiteral("DB"), QStringLiteral("u"), QString()}),
              QStringLiteral("DRIVER={FreeTDS};SERVER={10.0.0.5};PORT=1444;DATABASE={DB};UID={u};PWD={};"
                             "TDS_Version=7.4;ClientCharset=UTF-8"));
}

TEST(FileNames, ReducesNamesToPlainFileNames)
{
    EXPECT_EQ(plainFileName(QStringLiteral("DEPO1")), QStringLiteral("DEPO1"));
    // The leading dots and each separator become underscores, character for character: two dots
    // and a slash make three. Dots further inside may stay, since without separators they no
    // longer lead to a parent folder.
    EXPECT_EQ(plainFileName(QStringLiteral("../../etc/x")), QStringLiteral("___.._etc_x"));
    EXPECT_EQ(plainFileName(QStringLiteral(".profile")), QStringLiteral("_profile"));
    EXPECT_EQ(plainFileName(QStringLiteral("a\\b:c*d?e\"f<g>h|i")), QStringLiteral("a_b_c_d_e_f_g_h_i"));
    EXPECT_EQ(plainFileName(QStringLiteral("a\tb\nc") + QChar(0x7F)), QStringLiteral("a_b_c_"));
    EXPECT_EQ(plainFileName(QStringLiteral("Şube Sayımı")), QStringLiteral("Şube Sayımı"));
    // These three hold no usable name, so the result is empty and the caller has to decide what to
    // do.
    EXPECT_FALSE(plainFileName(QString()));
    EXPECT_FALSE(plainFileName(QStringLiteral(".")));
    EXPECT_FALSE(plainFileName(QStringLiteral("..")));
}

TEST(FileNames, NewFilesNeverReplaceOthers)
{
    QTemporaryDir dir;
    // Neither a nor b exists yet; writeNewFile has to create both levels.
    const QString sub = QDir(dir.path()).filePath(QStringLiteral("a/b"));
    const QString first = writeNewFile(sub, QStringLiteral("17_140509"), QStringLiteral(".SQL"), "one");
    const QString second = writeNewFile(sub, QStringLiteral("17_140509"), QStringLiteral(".SQL"), "two");
    // The same content as the second file still gets a number of its own, because reuse must be
    // asked for with the last argument.
    const QString third = writeNewFile(sub, QStringLiteral("17_140509"), QStringLiteral(".SQL"), "two");
    EXPECT_TRUE(first.endsWith(QStringLiteral("/17_140509.SQL")));
    EXPECT_TRUE(second.endsWith(QStringLiteral("/17_140509_2.SQL")));
    EXPECT_TRUE(third.endsWith(QStringLiteral("/17_140509_3.SQL")));
    EXPECT_EQ(fileBytes(first), "one");
    EXPECT_EQ(fileBytes(second), "two");
    // With reuse asked for, the search passes 17_140509.SQL, which holds "one", and stops at _2,
    // whose content matches.
    EXPECT_EQ(writeNewFile(sub, QStringLiteral("17_140509"), QStringLiteral(".SQL"), "two", true), second)
        << "the same content is already written";
}

TEST(FileNames, CutsNamesToTheirBytesAtACharacterBoundary)
{
    struct Case {
        QString name;
        qsizetype maxBytes;
        QString kept;
    };
    const QString accented = QStringLiteral("e") + QChar(0x0301) + QStringLiteral("x"); // é as e and its accent
    // The limit counts UTF-8 bytes. Three Ş take six, so five bytes hold two of them; the emoji
    // takes four and does not fit behind the a. An e with a combining accent takes three, and with
    // two bytes the bare e is dropped as well, since it would be a different letter.
    const Case cases[] = {
        {QStringLiteral("DEPO1"), 255, QStringLiteral("DEPO1")},
        {QStringLiteral("DEPO1"), 3, QStringLiteral("DEP")},
        {QStringLiteral("ŞŞŞ"), 5, QStringLiteral("ŞŞ")},
        {QStringLiteral("aŞ"), 2, QStringLiteral("a")},
        {QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b"), 4, QStringLiteral("a")},
        {accented, 2, QString()},
        {accented, 3, accented.first(2)},
        {QStringLiteral("x"), 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " in " + std::to_string(c.maxBytes));
        EXPECT_EQ(cutToBytes(c.name, c.maxBytes), c.kept);
    }
}

TEST(FileNames, AFileThatCannotBeWrittenIsNamedToTheDeviceWithoutItsFolder)
{
    QTemporaryDir dir;
    // A plain file stands where the first case needs a folder, so creating the folder below it
    // fails whatever rights the test runs with.
    const QString blocked = QDir(dir.path()).filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* name;
        QString dir;
        QString stem;
        const char* forDevice;
    };
    const Case cases[] = {
        {"folder in the way", blocked + QStringLiteral("/sub"), QStringLiteral("17_140509"),
         "cannot create the folder for the file 17_140509.SQL"},
        {"name too long", dir.path(), QString(300, QLatin1Char('a')), "cannot create the file aaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            writeNewFile(c.dir, c.stem, QStringLiteral(".SQL"), "x");
            ADD_FAILURE() << "written";
        } catch (const ServerFileError& e) {
            EXPECT_TRUE(e.forDevice().startsWith(QLatin1String(c.forDevice))) << e.forDevice().toStdString();
            // The device may learn which file failed but not where the server keeps it; the full
            // path belongs in message(), which goes to the log.
            EXPECT_FALSE(e.forDevice().contains(dir.path())) << e.forDevice().toStdString();
            EXPECT_TRUE(e.message().contains(c.dir)) << "the log has the folder";
        }
    }
}

TEST(SayimFileName, ANameTooLongIsCutAndMarkedSoItNeverMeetsAnother)
{
    const QDateTime at(QDate(2024, 3, 3), QTime(14, 5, 30));
    // The stem stops at the minute, so the 30 seconds are left out and two counts of one depot
    // within a minute share a stem.
    EXPECT_EQ(sayimFileName(QStringLiteral("DEPO1"), at).stem, QStringLiteral("DEPO1_03_03_2024_14_05"));
    EXPECT_FALSE(sayimFileName(QStringLiteral("DEPO1"), at).cut);
    // The longest name kept whole leaves room for the minute and writeNewFile's number.
    const QString longestWhole(255 - 17 - 7, QLatin1Char('a'));
    // 231 letters, 17 characters of date and minute and 7 for the number add up to 255.
    EXPECT_FALSE(sayimFileName(longestWhole, at).cut);

    const QString turkish(120, QChar(0x015E)); // 120 "Ş": 240 bytes
    const QString depo = QStringLiteral("Depo sayımı ") + QString(230, QLatin1Char('k'));
    // The first name is one letter over the limit. The second has just 120 letters but 240 bytes,
    // which shows that bytes are counted, and the third mixes letters of one and two bytes.
    for (const QString& name : {longestWhole + QLatin1Char('a'), turkish, depo}) {
        SCOPED_TRACE(name.toStdString());
        const SayimFileName file = sayimFileName(name, at);
        EXPECT_TRUE(file.cut);
        EXPECT_LE(file.stem.toUtf8().size() + kSayimFullNameSuffix.size(), kMostFileNameBytes - kNewFileNumberRoom);
        EXPECT_TRUE(file.stem.endsWith(QStringLiteral("_03_03_2024_14_05")));
        // What stands before the tilde must be a true beginning of the name. If the tilde were
        // missing, left(-1) would return the whole stem with its date, and the check would fail.
        EXPECT_TRUE(name.startsWith(file.stem.left(file.stem.indexOf(QLatin1Char('~')))));
        EXPECT_EQ(sayimFileName(name, at).stem, file.stem) << "a resend finds its file";
        // The added 2 lies beyond the cut, so both stems keep the same beginning and just the mark
        // after the tilde can tell them apart. It must therefore depend on the full name.
        EXPECT_NE(sayimFileName(name + QLatin1Char('2'), at).stem, file.stem) << "names alike meet no file";
    }
    // The same three names for which plainFileName has no result; here they end in an error, as a
    // count needs a file.
    for (const QString& refused : {QString(), QStringLiteral("."), QStringLiteral("..")})
        EXPECT_THROW(sayimFileName(refused, at), vl::records::WireError) << refused.toStdString();
}

TEST(AdminTextFile, ReadsUtf8OrWindows1254AndFindsNamesWithoutCase)
{
    // The three leading bytes are the UTF-8 byte order mark, which must not become part of the
    // first line.
    EXPECT_EQ(vl::decodeWindowsText(QByteArray("\xEF\xBB\xBFKRED\xC4\xB0 KARTI")), QStringLiteral("KREDİ KARTI"));
    // DD followed by a blank is not valid UTF-8, so the bytes are read as Windows-1254, where DD
    // is İ and 80 is the euro sign.
    EXPECT_EQ(vl::decodeWindowsText(QByteArray("KRED\xDD \xDE\xFE\xF0\xD0\xFD \x80")), QStringLiteral("KREDİ ŞşğĞı €"));
    EXPECT_EQ(vl::splitTextLines(QStringLiteral("27\r\n28\n29\r\n")), (QStringList{"27", "28", "29"}));
    // An empty line in the middle is kept, while the line end closing the text above adds none.
    EXPECT_EQ(vl::splitTextLines(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(vl::splitTextLines(QString()).isEmpty());

    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(QStringLiteral("bayrakkod.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Returns the name as it is on disk, not as asked for; on a case-sensitive file system the
    // requested spelling would not open.
    EXPECT_EQ(adminFilePath(dir.path(), QStringLiteral("BAYRAKKOD.TXT")), f.fileName());
    EXPECT_TRUE(adminFilePath(dir.path(), QStringLiteral("KARTLAR.TXT")).isEmpty());
}

TEST(AdminTextFile, TheDevicesCountTheFlagCodesOfTheFileAndThreeWithoutIt)
{
    QTemporaryDir dir;
    EXPECT_EQ(bayrakKodCount(dir.path()), 3);
    QFile f(QDir(dir.path()).filePath(QStringLiteral("Bayrakkod.TXT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("27\r\n28\r\n29\r\n30\r\n");
    f.close();
    // The final line end does not count as a fifth code.
    EXPECT_EQ(bayrakKodCount(dir.path()), 4);
    EXPECT_EQ(adminTextLines(dir.path(), QStringLiteral("BAYRAKKOD.TXT")), (QStringList{"27", "28", "29", "30"}));
}

TEST(ScriptFileNames, FollowTheDayAndTheTimeOfTheClock)
{
    QTemporaryDir dir;
    PlainAdapter a(dir.path());
    // The names carry the time to the second, so the clock has to stand still for the exact
    // comparisons below.
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9))));
    const QString root = QDir(dir.path()).absolutePath();
    EXPECT_EQ(a.getSaveFileName(QStringLiteral("17"), false), root + QStringLiteral("/SQL/RUN/20240303/17_140509"));
    // The flag chooses the folder, HATA instead of RUN; day folder and time are built alike for
    // both.
    EXPECT_EQ(a.getSaveFileName(QStringLiteral("EXEC"), true), root + QStringLiteral("/SQL/HATA/20240303/EXEC_140509"));
    // Asking for the name has already created the day's folder, before any script is saved.
    EXPECT_TRUE(QDir(root + QStringLiteral("/SQL/RUN/20240303")).exists());
    // The name passes the same reduction as in plainFileName, so ../x cannot climb out of the
    // day's folder.
    EXPECT_EQ(a.getSaveFileName(QStringLiteral("../x"), false), root + QStringLiteral("/SQL/RUN/20240303/___x_140509"));

    const QString path =
        a.saveScriptFile(a.getSaveFileName(QStringLiteral("17"), false), QStringLiteral(".SQL"), QStringLiteral("Şİ"));
    EXPECT_EQ(fileBytes(path), QStringLiteral("Şİ").toUtf8());
    // The clock is shared by the whole process, and later tests would otherwise run on the fixed
    // day. A failed EXPECT still reaches this line; an ASSERT above it would return too early.
    vl::Clock::setInstance(nullptr);
}
