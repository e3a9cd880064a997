// The lists of the administration windows and the operations without a
// caller in the server: what they send, and that nothing from outside can
// change a statement or bring a password back.

#include "SampleUploads.h"
#include "SqliteErpServer.h"
#include "TsqlToSqlite.h"
#include "VelmoraWorld.h"

#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "velmora/UygulamaCondition.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSqlRecord>

#include <cstring>
#include <functional>

using namespace vl::test;
using vl::server::AdapterError;
using vl::server::UygulamaCondition;

namespace {

// Checks the statements the adapter builds and, where the result matters, what it makes of the
// rows that come back. Methods that return SQL are compared as text or run through openQ; the
// others are called directly and judged by sent() or by their return value. For the statements a
// test needs, m_server is told to answer with a prepared query, to run them unchanged, or to
// translate them for SQLite first. These instructions have to be given before the call that sends
// the statement.
class VelmoraOperations : public ::testing::Test {
protected:
    // Making the adapter may send statements of its own. Clearing the log afterwards lets a test
    // claim that nothing was sent, or that exactly one statement was.
    VelmoraOperations()
        : m_world(m_server)
        , m_adapter(m_world.adapter())
    {
        m_server.clearLog();
    }

    QStringList sent() const { return m_server.statementsOn(m_world.period()); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The world is built on the server and the adapter comes from the world, so neither
    // outlives what it was made from.
    SqliteErpServer m_server;
    VelmoraWorld m_world;
    std::unique_ptr<TestVelmora> m_adapter;
};

} // namespace

TEST_F(VelmoraOperations, TheWindowsListsTakeOnlyKeys)
{
    TestVelmora& a = *m_adapter;
    const QString cari = QStringLiteral(
        "SELECT 0 AS KARTNO, 0 AS ISSEL, N'PEŞİN' AS FIRMAKODU, N'PEŞİN' AS FIRMAADI, N'PEŞİN' AS FIRMAUNVANI, N'' AS "
        "KOD1,"
        " N'' AS KOD2, N'' AS KOD3, N'' AS KOD4, N'' AS KOD5, 0 AS BAKIYE, N'' AS TELEFON UNION ALL SELECT KARTNO,"
        " 0 AS ISSEL, FIRMAKODU, FIRMAADI, FIRMAUNVANI, KOD1, KOD2, KOD3, KOD4, KOD5, ROUND(BAKIYE, 2) AS BAKIYE,"
        " TELEFON1 FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0");
    // With no keys there is no filter at all, rather than an empty IN (), which SQL Server would
    // refuse.
    EXPECT_EQ(a.SelectCariSQL(QString(), true), cari);
    // The flag picks the direction: true leaves the listed customers out, false shows just those.
    // The keys are written anew from the numbers read, which is why the stray blanks are gone.
    EXPECT_EQ(a.SelectCariSQL(QStringLiteral(" 12, 15 "), true), cari + QStringLiteral(" AND KARTNO NOT IN (12, 15)"));
    EXPECT_EQ(a.SelectCariSQL(QStringLiteral("7"), false), cari + QStringLiteral(" AND KARTNO IN (7)"));
    // The filter stands outside the whole UNION. Appended at the end, as in SelectCariSQL, it
    // would bind to the TBLCARI half alone and the cash row with key 0 would come back for any
    // list.
    EXPECT_EQ(a.ReadCariSQL(QStringLiteral("3,-4")),
              QStringLiteral("SELECT X.KARTNO, X.FIRMAKODU, X.FIRMAADI, X.FIRMAUNVANI FROM (") + cari
                  + QStringLiteral(") X WHERE X.KARTNO IN (3, -4)"));
    EXPECT_EQ(a.ReadStokSQL(QString()),
              QStringLiteral("SELECT KARTNO, STOKKODU, CINSI FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0"));
    EXPECT_EQ(
        a.SelectPersonelSQL(),
        QStringLiteral("SELECT KARTNO, AD + ' ' + SOYAD AS ADSOYAD FROM TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0"));
    // A warehouse of -1 means the total stock, GIREN less CIKAN of the card; a real key such as 3
    // sums DEPOSTOKDURUMU for that warehouse instead.
    EXPECT_EQ(a.SelectStokSQL(-1),
              QStringLiteral("SELECT S.KARTNO, S.ANABIRIM, S.STOKKODU, S.CINSI, S.GIREN - S.CIKAN AS"
                             " DEPO FROM TBLSTOKLAR S WHERE ISNULL(S.DELETED, 0) = 0"));
    EXPECT_TRUE(a.SelectStokSQL(3).contains(QStringLiteral(
        "(SELECT SUM(D.DEPO) FROM DEPOSTOKDURUMU D WHERE D.STOKID = S.KARTNO AND D.DEPOID = 3) AS DEPO")));
    // Besides text that is no number, the list has a value too large for 32 bits and an empty
    // entry between two commas. A bad entry refuses the whole list and is not skipped.
    for (const char* bad : {"12,x", "12) OR (1=1", "1;DROP TABLE TBLCARI", "99999999999", "1,,2"}) {
        EXPECT_THROW(a.SelectCariSQL(QString::fromLatin1(bad), true), AdapterError) << bad;
        EXPECT_THROW(a.ReadStokSQL(QString::fromLatin1(bad)), AdapterError) << bad;
    }
}

// The region editor stores what the person ticked in the picker by reading
// those keys back: every customer the picker offers, the cash-sales row
// included, must come back.
TEST_F(VelmoraOperations, EveryCustomerThePickerOffersIsReadBack)
{
    // Runs the SELECTs for real after translation, because this test compares rows and not text.
    m_server.runTranslated(m_world.period(),
                           QRegularExpression(QStringLiteral("^SELECT\\b"), QRegularExpression::CaseInsensitiveOption),
                           tsqlToSqlite);
    // Customer 8 is marked as deleted, so the picker must not offer it.
    for (const auto& [kartNo, deleted] : {std::pair{7, 0}, std::pair{8, 1}, std::pair{9, 0}})
        m_world.insert(QStringLiteral("TBLCARI"),
                       {{"KARTNO", kartNo},
                        {"FIRMAKODU", QStringLiteral("C%1").arg(kartNo)},
                        {"FIRMAADI", QStringLiteral("Firma %1").arg(kartNo)},
                        {"FIRMAUNVANI", QStringLiteral("Ünvan %1").arg(kartNo)},
                        {"DELETED", deleted}});
    QMap<int, QString> offered;
    for (const QSqlRecord& r : m_adapter->openQ(m_adapter->SelectCariSQL(QString(), true)))
        offered.insert(r.value(QStringLiteral("KARTNO")).toInt(), r.value(QStringLiteral("FIRMAKODU")).toString());
    // Key 0 is the cash row, which has no record in TBLCARI. Ending the test here keeps the
    // comparison below from passing on two empty maps.
    ASSERT_EQ(offered.keys(), (QList<int>{0, 7, 9}));
    QStringList ticked;
    for (int key : offered.keys())
        ticked.append(QString::number(key));
    QMap<int, QString> read;
    // The ticked keys go in as "0,7,9". Comparing the whole maps checks the codes as well as the
    // keys, and that no further customer slips in.
    for (const QSqlRecord& r : m_adapter->openQ(m_adapter->ReadCariSQL(ticked.join(QLatin1Char(',')))))
        read.insert(r.value(QStringLiteral("KARTNO")).toInt(), r.value(QStringLiteral("FIRMAKODU")).toString());
    EXPECT_EQ(read, offered);
}

TEST_F(VelmoraOperations, NoOperationReturnsAPassword)
{
    TestVelmora& a = *m_adapter;
    const QString texts[] = {a.SubeUserNamesSQL(QString()),
                             a.SubeUserNamesSQL(QStringLiteral("Merkez")),
                             a.UserNamesSQL(),
                             a.SelectSubeSQL(1),
                             a.SubePersonelAyarSQL(17, 1),
                             a.SelectSubePersonelYetkiSQL(17),
                             a.SelectSubeSendPersonelSQL(),
                             a.SelectSubePersonelSQL()};
    // These columns may stay in a result as long as they carry NULL. The \b makes the match go on
    // to the full name, so NULL AS PASSWORD is not cut down to a leftover WORD.
    static const QRegularExpression nullColumn(QStringLiteral("NULL AS (PASS|PASSWORD|SQLPASS|YONETICISIFRESI)\\b"));
    for (const QString& t : texts) {
        QString rest = t;
        // The harmless NULL columns are taken out first, so whatever still mentions PASS or SIFRE
        // would be a real password column.
        rest.remove(nullColumn);
        EXPECT_FALSE(rest.contains(QStringLiteral("PASS"))) << t.toStdString();
        EXPECT_FALSE(rest.contains(QStringLiteral("SIFRE"))) << t.toStdString();
        // S.* would return the password columns without naming them, and the two checks above
        // would miss it.
        EXPECT_FALSE(rest.contains(QStringLiteral("S.*"))) << t.toStdString();
    }
    // The catalogue's users, from the catalogue the settings name.
    EXPECT_EQ(a.UserNamesSQL(),
              QStringLiteral("SELECT ID, USERNAME, NULL AS PASS, FULLNAME FROM [KATALOG].dbo.TBLKULLANICILAR"));
    // The setting changes after the adapter was made and still takes effect, so the catalogue name
    // is read when the statement is built. In a bracketed name a closing bracket is doubled:
    // KAT]ALOG becomes KAT]]ALOG.
    m_world.setSettings({{QStringLiteral("DATABASE/DATABASE"), QStringLiteral("KAT]ALOG 2")}});
    EXPECT_EQ(a.firmaNameSQL(), QStringLiteral("SELECT ID, FIRMAADI FROM [KAT]]ALOG 2].dbo.TBLFIRMALAR"));
}

TEST_F(VelmoraOperations, WorkTablesMustBeTemporaryTables)
{
    TestVelmora& a = *m_adapter;
    EXPECT_EQ(
        a.checkEFaturaEmptySQL(QStringLiteral("#GELEN"), QStringLiteral("#GELENDETAY")),
        QStringLiteral("SELECT (SELECT COUNT(DISTINCT VERGINO) FROM #GELEN WHERE FIRMAID IS NULL OR CAST(FIRMAID AS"
                       " NVARCHAR(64)) = N'') AS CARIID, (SELECT COUNT(DISTINCT KODU) FROM #GELENDETAY D WHERE NOT"
                       " EXISTS (SELECT 1 FROM TBLEFATURASTOK E WHERE E.CINSI = D.KODU)) AS STOKID"));
    // Each entry passes the name under test in one argument and a valid value in the others, so a
    // refusal can come from that name alone.
    const std::function<void(const QString&)> uses[] = {
        [&a](const QString& t) { a.checkEFaturaEmptySQL(t, QStringLiteral("#D")); },
        [&a](const QString& t) { a.updateEFatura(QStringLiteral("#T"), t); },
        [&a](const QString& t) { a.saveStok(t); },
        [&a](const QString& t) { a.PCPOSVISAFiyatDegistir(t, 1); },
    };
    for (const auto& use : uses)
        for (const char* bad : {"TBLCARI", "#T; DROP TABLE TBLCARI", "##GLOBAL", "#", "[#T]", ""})
            EXPECT_THROW(use(QString::fromLatin1(bad)), AdapterError) << bad;
    // Here the table name is valid and the number is not, so the range check has to work on its
    // own.
    EXPECT_THROW(a.PCPOSVISAFiyatDegistir(QStringLiteral("#SEPET"), 5), AdapterError) << "price group 5";
    EXPECT_THROW(a.stokBirimFiyat(4, 0), AdapterError);
    EXPECT_THROW(a.listFaturaDetaySQL(1, 6), AdapterError);
    EXPECT_TRUE(sent().isEmpty()) << "nothing reached the database";
}

// Needs no server, since toSql turns text into text. An accepted condition is rebuilt from its
// parts, so what reaches a statement is not the caller's own text.
TEST(UygulamaCondition, ConditionsAreReadAndWrittenAnew)
{
    struct Case {
        const char* condition;
        const char* sql; // nullptr: refused
    };
    // The accepted cases show the rewriting: names in capitals, != as <>, strings with the N
    // prefix and even spacing. Two dashes inside a string are data and stay, while the same dashes
    // after a value are refused. OR, a subquery, a semicolon, an unclosed string and a comparison
    // without a column are refused too.
    const Case cases[] = {
        {"", ""},
        {"  ", ""},
        {"CARIID = 5", "CARIID = 5"},
        {"cariid=5 and tip <> 1", "CARIID = 5 AND TIP <> 1"},
        {"TUTAR >= 12.5 AND ISLEM != 1", "TUTAR >= 12.5 AND ISLEM <> 1"},
        {"BARKOD = 'A''B -- x'", "BARKOD = N'A''B -- x'"},
        {"BARKOD = N'ÇĞ'", "BARKOD = N'ÇĞ'"},
        {"ID IN (1, 2,3)", "ID IN (1, 2, 3)"},
        {"SONKULLANMA > '03.03.2024'", "SONKULLANMA > N'03.03.2024'"},
        {"CARIID = 5 OR 1 = 1", nullptr},
        {"CARIID = 5; DROP TABLE TBLCARI", nullptr},
        {"CARIID = (SELECT 1)", nullptr},
        {"PASSWORD = 'x'", nullptr},
        {"BARKOD = 'open", nullptr},
        {"CARIID = 5 --", nullptr},
        {"ID IN (1, x)", nullptr},
        {"1 = 1", nullptr},
    };
    for (const Case& c : cases) {
        if (c.sql) {
            // The table holds Turkish letters as UTF-8, so both sides are decoded as UTF-8 before
            // they are compared.
            EXPECT_EQ(UygulamaCondition::toSql(QString::fromUtf8(c.condition)), QString::fromUtf8(c.sql))
                << c.condition;
        } else {
            EXPECT_THROW(UygulamaCondition::toSql(QString::fromUtf8(c.condition)), AdapterError) << c.condition;
        }
    }
}

TEST_F(VelmoraOperations, CampaignOperationsUseTheConditionAsRead)
{
    TestVelmora& a = *m_adapter;
    // The sum is a prepared 42.5; what is tested is that the value is passed on and that the
    // statement holds the rewritten condition.
    m_server.answer(m_world.period(), QStringLiteral("SELECT ISNULL(SUM(TUTAR), 0)"), QStringLiteral("SELECT 42.5"));
    EXPECT_DOUBLE_EQ(a.uygulamaTutar(QStringLiteral("cariid = 5")), 42.5);
    // The condition sits in its own parentheses, so it cannot loosen the ISLEM = 0 in front of it.
    EXPECT_EQ(sent().last(),
              QStringLiteral("SELECT ISNULL(SUM(TUTAR), 0) FROM TBLMAGAZAUYGULAMAHAREKET WHERE ISLEM = 0"
                             " AND (CARIID = 5)"));
    EXPECT_THROW(a.uygulamaTutar(QStringLiteral("1=1) OR (1=1")), AdapterError);
    EXPECT_THROW(a.uygulmaKullan(QStringLiteral("3) OR (1=1")), AdapterError);
    // Drops the uygulamaTutar statement, so the size check below counts uygulmaKullan alone.
    m_server.clearLog();
    a.uygulmaKullan(QStringLiteral("3, 4"));
    ASSERT_EQ(sent().size(), 1);
    EXPECT_TRUE(sent().front().contains(QStringLiteral("FROM TBLMAGAZAUYGULAMAHAREKET WHERE ID IN (3, 4)")));
    // The last argument, 10, is taken off the remaining sum within the SQL itself, written with
    // four decimals.
    EXPECT_TRUE(a.uygulamaKalanSQL(5, 2, QStringLiteral("BARKOD = 'X'"), true, 10)
                    .startsWith(QStringLiteral("SELECT ISNULL(SUM(A.KALAN), 0) - 10.0000 AS KALAN FROM (SELECT")));

    // The new campaign number is the one the insert gave.
    m_server.answer(m_world.period(), QStringLiteral("OUTPUT INSERTED.UYGULAMABELGENO INTO @Yeni"),
                    QStringLiteral("SELECT 17"));
    EXPECT_EQ(a.saveuygulama(1, 5, 2, QStringLiteral("O'B"), 25, QDateTime(QDate(2024, 12, 31), QTime())),
              QStringLiteral("17"));
    // The quote in O'B is doubled inside the literal, and the next number is worked out within the
    // same insert as the highest one plus 1.
    EXPECT_TRUE(sent().last().contains(QStringLiteral("SELECT 0, 5, 1, 2, N'O''B', '31.12.2024', 25.0000,"
                                                      " ISNULL(MAX(UYGULAMABELGENO), 0) + 1, GETDATE()")));
    EXPECT_EQ(a.saveuygulama(1, 5, 2, QString(), 0, QDateTime()), QString()) << "no amount, no campaign row";
}

TEST_F(VelmoraOperations, ScaleBarcodesGiveTheItemAndItsWeight)
{
    TestVelmora& a = *m_adapter;
    // Registers 27 as the one flag that marks a scale barcode.
    m_world.insert(QStringLiteral("TBLBAYRAKKODLARI"), {{"KOD", 27}});
    m_world.insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 3}, {"DELETED", 0}});
    m_world.insert(QStringLiteral("TBLBIRIMLEREX"),
                   {{"KARTNO", 4}, {"STOKID", 3}, {"BARKOD", QStringLiteral("12345")}});
    // The flag look-up is plain enough for SQLite and runs on the row inserted above, so 27 and 28
    // get real answers.
    m_server.runAsIs(m_world.period(), QStringLiteral("SELECT COUNT(*) FROM TBLBAYRAKKODLARI WHERE KOD = "));
    // The barcode is caught from the statement by the group named code and bound to :code. The
    // prepared query returns the unit and then the stock card, with IFNULL where T-SQL has ISNULL.
    m_server.answer(
        m_world.period(), QRegularExpression(QStringLiteral("AND B\\.BARKOD = N'(?<code>[^']*)' UNION ALL")),
        QStringLiteral("SELECT B.KARTNO, S.KARTNO FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S ON S.KARTNO ="
                       " B.STOKID WHERE IFNULL(S.DELETED, 0) = 0 AND B.BARKOD = :code"));
    struct Case {
        const char* barcode;
        qint32 birim;
        double miktar;
    };
    const Case cases[] = {
        {"271234501250", 4, 1.25}, // flag 27: item 12345, 01.250 kg
        {"281234501250", -1, 1.0}, // 28 is no flag: the whole code is unknown
        {"12345", 4, 1.0},         // a plain barcode
        {"27123", -1, 1.0},        // a flag and a short code: no weight
    };
    for (const Case& c : cases) {
        qint32 stok = 0;
        // FindBirimKartNo changes the quantity just for a scale barcode. The 1.0 set here must
        // survive a plain code and an unknown one.
        double miktar = 1.0;
        EXPECT_EQ(a.FindBirimKartNo(QString::fromLatin1(c.barcode), stok, miktar), c.birim) << c.barcode;
        EXPECT_DOUBLE_EQ(miktar, c.miktar) << c.barcode;
        if (c.birim > 0) {
            EXPECT_EQ(stok, 3) << c.barcode;
        }
    }
}

TEST_F(VelmoraOperations, DocumentNumbersAndBarcodes)
{
    TestVelmora& a = *m_adapter;
    // The prefix S_F contains an underscore, which LIKE reads as a wildcard for one character. The
    // pattern therefore has S[_]F, so that numbers such as SAF0000001 do not match.
    m_server.answer(m_world.period(), QStringLiteral("SELECT BASLIK FROM TBLBELGEBASLIKLARI WHERE MODULID = 12"),
                    QStringLiteral("SELECT 'S_F'"));
    m_server.answer(m_world.period(), QStringLiteral("LIKE N'S[_]F00%'"), QStringLiteral("SELECT 20"));
    // The highest number is 20, so the next is 21, filled up to seven digits. The result is a
    // finished SQL literal with its N and quotes, not a bare number.
    EXPECT_EQ(a.YeniSatisBelgeNo(), QStringLiteral("N'S_F0000021'"));
    EXPECT_TRUE(
        sent().last().contains(QStringLiteral(" FROM TBLSATFATBASLIK WHERE BELGENO LIKE N'S[_]F00%' UNION ALL")))
        << sent().last().toStdString();
    // Numbers that are reserved but not yet stored in a document are looked at too, so two open
    // documents do not get the same one.
    EXPECT_TRUE(
        sent().last().contains(QStringLiteral(" FROM IDRESERV WHERE MODULID = 12 AND BELGENO LIKE N'S[_]F00%'")));
    EXPECT_EQ(a.YeniCariGirisBelgeNo(), QStringLiteral("N'B0000001'")) << "no prefix and no number yet";

    // FB00000013X counts as 13, since its digits run up to the letter, and leads to 14. FB12A4
    // must not be read as 124, which would give 125, and FBXYZ has no number to offer.
    for (const char* b : {"FB00000012", "FB00000013X", "FBXYZ", "FB12A4"})
        m_world.insert(QStringLiteral("TBLSATFATBASLIK"), {{"KARTNO", 1}, {"BARKOD", QString::fromLatin1(b)}});
    // The pattern is caught from the statement and bound to :p, so one instruction serves both the
    // FB and the YOK call.
    m_server.answer(m_world.period(),
                    QRegularExpression(QStringLiteral("^SELECT BARKOD FROM TBLSATFATBASLIK WHERE BARKOD"
                                                      " LIKE N'(?<p>[^']*)'$")),
                    QStringLiteral("SELECT BARKOD FROM TBLSATFATBASLIK WHERE BARKOD LIKE :p"));
    EXPECT_EQ(a.generateFaturaBarkod(QStringLiteral("FB")), QStringLiteral("FB00000014"));
    // No barcode starts with YOK, so the numbering begins at 1, filled up to eight digits.
    EXPECT_EQ(a.generateFaturaBarkod(QStringLiteral("YOK")), QStringLiteral("YOK00000001"));
    EXPECT_THROW(a.SonBelgeKartNo(44, 10), AdapterError);
}

TEST_F(VelmoraOperations, CodeListsAsRecords)
{
    TestVelmora& a = *m_adapter;
    // The test creates this table itself, unlike TBLSTOKHAREKETTANIMLAR, which it fills without
    // creating.
    m_world.exec(QStringLiteral("CREATE TABLE TBLRENKLER (ID INT, KOD NVARCHAR(64), ACIKLAMA NVARCHAR(64))"));
    m_world.insert(QStringLiteral("TBLRENKLER"),
                   {{"ID", 7}, {"KOD", QStringLiteral("KRM")}, {"ACIKLAMA", QStringLiteral("Kırmızı")}});
    m_world.insert(QStringLiteral("TBLSTOKHAREKETTANIMLAR"),
                   {{"ID", 3}, {"ACIKLAMA", QStringLiteral("Fire")}, {"GIRIS", 0}});
    m_server.runAsIs(m_world.period(), QStringLiteral("SELECT ID, KOD, ACIKLAMA FROM TBLRENKLER"));
    m_server.runAsIs(m_world.period(), QStringLiteral("SELECT ID, ACIKLAMA, GIRIS FROM TBLSTOKHAREKETTANIMLAR"));
    // Copies the bytes into a record of its own, because an offset such as 134 need not be aligned
    // for a direct cast.
    const auto text = [](const QByteArray& b, int offset) {
        vl::records::TString64 t;
        std::memcpy(&t, b.constData() + offset, sizeof t);
        return vl::records::ShortWideArrayToStr(t);
    };
    const auto int32 = [](const QByteArray& b, int offset) {
        qint32 v;
        std::memcpy(&v, b.constData() + offset, sizeof v);
        return v;
    };
    QByteArray renk;
    a.CreateRenkStream(renk);
    // One record is an ID of 4 bytes and two texts of 130 bytes each: 4 + 130 + 130 = 264, so the
    // texts start at 4 and 134. The size is asserted first because the reads below do not check
    // their offsets.
    ASSERT_EQ(renk.size(), 264);
    EXPECT_EQ(int32(renk, 0), 7);
    EXPECT_EQ(text(renk, 4), QStringLiteral("KRM"));
    EXPECT_EQ(text(renk, 134), QStringLiteral("Kırmızı"));
    QByteArray tanim;
    a.CreateStokHareketTanimStream(tanim);
    // The text ends at 134 and a 4-byte integer has to start on a multiple of 4, so two bytes of
    // padding put GIRIS at 136 and make the record 140 bytes long.
    ASSERT_EQ(tanim.size(), 140);
    EXPECT_EQ(int32(tanim, 0), 3);
    EXPECT_EQ(text(tanim, 4), QStringLiteral("Fire"));
    EXPECT_EQ(int32(tanim, 136), 0);
}

TEST_F(VelmoraOperations, AnEInvoiceIsLoggedUnderTheKeyItsImportUsed)
{
    TestVelmora& a = *m_adapter;
    const vl::records::FaturaStream f = sampleFatura();
    const QByteArray doc = vl::records::writeDocument(f.header, f.lines);
    a.ReadEFatura(vl::server::TFaturaTip::ftSatis, doc, QStringLiteral("ettn-1"));
    // The log row names module 12 and key 1, the key under which the import stored the invoice, so
    // the ETTN leads back to the right document.
    EXPECT_EQ(sent()
                  .filter(QStringLiteral("INSERT INTO TBLEFATURALOG(MODULID, KARTNO, ETTN, TARIH) VALUES(12, 1,"
                                         " N'ettn-1', GETDATE())"))
                  .size(),
              1);
    // Without this the row written by the first import would still be in the log and the check for
    // an empty result would fail.
    m_server.clearLog();
    a.ReadEFatura(vl::server::TFaturaTip::ftSatis, doc, QStringLiteral("ettn-1"));
    EXPECT_TRUE(sent().filter(QStringLiteral("TBLEFATURALOG")).isEmpty()) << "a resend is not logged again";
}
