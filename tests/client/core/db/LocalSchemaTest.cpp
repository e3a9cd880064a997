/*
 * Checks the client's SQLite schema from the outside, by querying SQLite's own catalogue and by
 * putting rows under the views. One group of tests creates a database, replaces one, or opens an
 * older file and expects it to be completed. The other group inserts documents and reads the
 * totals that the views derive from them. Each test works in a temporary home of its own, so no
 * rows or files pass between them. The helpers return names in stored order, because several
 * checks depend on positions.
 */
#include "client/core/ClientTestSupport.h"

#include "client/core/db/DbError.h"
#include "client/core/db/LocalSchema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using vl::client::DbError;
using vl::client::LocalSchema;
using vl::client::Query;
using vl::test::ClientHome;

namespace {

// Lists tables, indexes or views in rowid order, which in a fresh database is the order of their
// creation. SQLite's own objects, such as sqlite_sequence and the automatic indexes, are left out,
// as they would upset the counts.
QStringList objects(vl::client::TvlDM& dm, const char* type)
{
    Query q;
    dm.openQ(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = :T AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
        &q, {{QStringLiteral("T"), QString::fromLatin1(type)}});
    QStringList names;
    for (; !q.eof(); q.next())
        names.append(q.asString(QStringLiteral("name")));
    return names;
}

// name -> declared type, in column order.
QList<QPair<QString, QString>> columns(vl::client::TvlDM& dm, const QString& table)
{
    Query q;
    dm.openQ(QStringLiteral("PRAGMA table_info(%1)").arg(table), &q);
    QList<QPair<QString, QString>> out;
    for (; !q.eof(); q.next())
        out.append({q.asString(QStringLiteral("name")), q.asString(QStringLiteral("type"))});
    return out;
}

// Only the names, in column order, so that neighbours can be compared through indexOf.
QStringList columnNames(vl::client::TvlDM& dm, const QString& table)
{
    QStringList names;
    for (const auto& c : columns(dm, table))
        names.append(c.first);
    return names;
}

} // namespace

TEST(LocalSchema, NewDatabaseHoldsEveryTableIndexAndViewAndNoRows)
{
    ClientHome home;
    auto& dm = home.dm();

    const QStringList tables = objects(dm, "table");
    // Stops here on a wrong count, since the positions read next rely on it. A table added to the
    // schema changes this number and those in the upgrade test below.
    ASSERT_EQ(tables.size(), 63);
    EXPECT_EQ(tables.first(), QStringLiteral("TBLBORCVADESI"));
    EXPECT_EQ(tables.at(15), QStringLiteral("TBLMENDILSIPARIS"));
    EXPECT_EQ(tables.last(), QStringLiteral("TBLDEPOENVANTER"));
    EXPECT_EQ(objects(dm, "index").size(), 42);
    EXPECT_EQ(objects(dm, "view"), (QStringList{"FAALIYET", "STOKHAREKET", "BEKLEYENSIPARIS"}));
    // A new database has no starting rows at all, so each table is counted and not just a sample.
    for (const QString& t : tables)
        EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 0) << t.toStdString();

    // Journaling stays on, and new files keep their text in UTF-16.
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("PRAGMA journal_mode"), QString()).toString(), QStringLiteral("wal"));
    // SQLite fixes the encoding when a database gets its first content. It has to be chosen before
    // the first table is created and cannot be changed afterwards.
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("PRAGMA encoding"), QString()).toString(), QStringLiteral("UTF-16le"));
}

TEST(LocalSchema, ColumnsKeepTheirDeclaredTypesAndOrder)
{
    ClientHome home;
    auto& dm = home.dm();
    struct Case {
        const char* table;
        const char* column;
        const char* type;
    };
    // The spelling counts, down to case and blanks: "VARCHAR(32)" beside "VarChar(64)", and
    // "DECIMAL(18, 4)" beside "DECIMAL(18,4)".
    const Case cases[] = {
        {"TBLCARI", "BAKIYE", "Extended"},
        {"TBLCARI", "SATISISKONTO", "VARCHAR(32)"},
        {"TBLCEKGIRIS", "TUTARI", "int"},
        {"TBLDOVIZLER", "SATISKUR", "DECIMAL(18, 4)"},
        {"TBLPERSONEL", "KULLANICIADI", "VARCHAR(64) COLLATE NOCASE"},
        {"TBLSTOKLAR", "RESIM", "blob"},
        {"TBLBANKALAR", "ADRES", "ntext"},
        {"TBLURUNKISITLAMA", "FILTREDEGERI", "VarChar(64)"},
        {"TBLLOG", "MIKTAR", "DECIMAL(18,4)"},
        {"TBLDEPOHAREKETBASLIK", "ENTEGRE", "integer DEFAULT 0"},
    };
    // The declared type as written: SQLite reports standard type names in
    // capitals, so the CREATE statement it keeps is the witness.
    for (const Case& c : cases) {
        const QString sql = dm.GetDBValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = :N"), QString(),
                                          {{QStringLiteral("N"), QString::fromLatin1(c.table)}})
                                .toString();
        // The leading blank keeps a column from matching the tail of a longer name. The comma or
        // bracket required after it keeps a type from matching the start of a longer one: " TUTARI
        // int," is not found in " TUTARI integer,".
        const QString definition = QStringLiteral(" %1 %2").arg(QLatin1String(c.column), QLatin1String(c.type));
        EXPECT_TRUE(sql.contains(definition + QLatin1Char(',')) || sql.contains(definition + QLatin1Char(')')))
            << c.table << '.' << c.column;
    }

    // The layouts' variations.
    const QStringList satfat = columnNames(dm, QStringLiteral("TBLSATFATBASLIK"));
    // These comparisons also fail when a column is missing, because indexOf then gives -1. With
    // both columns gone the check would be -1 against -1 + 1 = 0.
    EXPECT_EQ(satfat.indexOf(QStringLiteral("SUBEID")), satfat.indexOf(QStringLiteral("NOTLAR")) + 1);
    EXPECT_EQ(satfat.indexOf(QStringLiteral("OTVTUTARI")), satfat.indexOf(QStringLiteral("SUBEID")) + 1);
    EXPECT_FALSE(columnNames(dm, QStringLiteral("TBLALFATBASLIK")).contains(QStringLiteral("SUBEID")));
    EXPECT_TRUE(columnNames(dm, QStringLiteral("TBLSTOKCIKISBASLIK")).contains(QStringLiteral("SUBEID")));
    // The two line tables hold the same pair in opposite order: ACIKLAMA before OKUMASAYISI here,
    // OKUMASAYISI before ACIKLAMA in TBLSATFATHAREKET. One shared column list in a single order
    // would break one of them.
    const QStringList satirs = columnNames(dm, QStringLiteral("TBLSATIRSHAREKET"));
    EXPECT_EQ(satirs.indexOf(QStringLiteral("OKUMASAYISI")), satirs.indexOf(QStringLiteral("ACIKLAMA")) + 1);
    const QStringList satfatLines = columnNames(dm, QStringLiteral("TBLSATFATHAREKET"));
    EXPECT_EQ(satfatLines.indexOf(QStringLiteral("ACIKLAMA")), satfatLines.indexOf(QStringLiteral("OKUMASAYISI")) + 1);
    // Tables of similar layout are checked in pairs, the column present in one and absent from the
    // other, so that a layout merged by mistake shows up.
    EXPECT_TRUE(columnNames(dm, QStringLiteral("TBLDEPOHAREKETBASLIK")).contains(QStringLiteral("ISTIYOR")));
    EXPECT_FALSE(columnNames(dm, QStringLiteral("TBLDEPOKABULBASLIK")).contains(QStringLiteral("ISTIYOR")));
    EXPECT_TRUE(columnNames(dm, QStringLiteral("TBLDEPOHAREKETHAREKET")).contains(QStringLiteral("OKUMASAYISI")));
    EXPECT_FALSE(columnNames(dm, QStringLiteral("TBLSTOKHAREKETHAREKET")).contains(QStringLiteral("OKUMASAYISI")));
    // Names and order must agree between these two tables; their declared types are not compared
    // here.
    EXPECT_EQ(columnNames(dm, QStringLiteral("TBLFATURATEMP")), columnNames(dm, QStringLiteral("TBLALFATHAREKET")));
    EXPECT_EQ(columnNames(dm, QStringLiteral("TBLCARI")).size(), 41);
    EXPECT_EQ(columnNames(dm, QStringLiteral("TBLPERSONEL")).size(), 99);

    // Indexes under the names and on the columns the schema gives them, where
    // a name differs from its table or column too.
    EXPECT_EQ(
        dm.GetDBValue(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE name = 'TBLCTOKCIKISBASLIK_KARTNO'"),
                      QString())
            .toString(),
        QStringLiteral("TBLSTOKCIKISBASLIK"));
    // The index called after GRUPADI really stands on ETKENMADDE. A correction of either name in
    // the schema would fail here.
    EXPECT_EQ(
        dm.GetDBValue(QStringLiteral("SELECT name FROM pragma_index_info('TBLSTOKLAR_GRUPADI')"), QString()).toString(),
        QStringLiteral("ETKENMADDE"));
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("SELECT name FROM pragma_index_info('TBLBOLGELERDETAY_CARIID')"), QString())
                  .toString(),
              QStringLiteral("CARIID"));
}

TEST(LocalSchema, CreateDatabaseReplacesAnOldFileAndKeepsNothing)
{
    ClientHome home;
    auto& dm = home.dm();
    // This row is the witness: it must be gone once the file has been replaced.
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 1}});
    // CreateDatabase leaves the data module disconnected, so the new file has to be opened with
    // ConnectToDB before it can be queried.
    dm.CreateDatabase(dm.databasePath(), true);
    EXPECT_FALSE(dm.isConnected());
    dm.ConnectToDB(dm.databasePath());
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARI")), 0);
    EXPECT_TRUE(dm.activeUser().FBinaIci);
}

TEST(LocalSchema, OlderDatabaseIsCompletedWhenOpened)
{
    // The home starts without a database, which leaves the path free for the file made by hand
    // below.
    ClientHome home(false);
    const QString path = home.dm().databasePath();
    {
        // An older file: TBLCARI without columns added later, no protocol
        // tables, no indexes, a FAALIYET view of an older form.
        SQLite::Database old(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Four columns of the present 41. The connection lives in a block of its own, so it is
        // closed before the data module opens the same file.
        old.exec(
            "CREATE TABLE TBLCARI (ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, KARTNO int, FIRMAADI VARCHAR(128), "
            "BAKIYE Extended)");
        // A row with data, to show that the upgrade adds to the table and does not rebuild it
        // empty.
        old.exec("INSERT INTO TBLCARI (KARTNO, FIRMAADI, BAKIYE) VALUES (7, 'ECZANE', 12.5)");
        // The name is already taken by a view with other contents, so creating only the missing
        // views would leave this one in place. It has to be replaced.
        old.exec("CREATE VIEW FAALIYET AS SELECT 1 AS TIP");
    }
    auto& dm = home.dm();
    // Opening the file is all it takes; the test calls no separate upgrade step.
    dm.ConnectToDB(path);

    // The same counts as in a new database: after opening, old and new files must hold the same
    // objects.
    EXPECT_EQ(objects(dm, "table").size(), 63);
    EXPECT_EQ(objects(dm, "index").size(), 42);
    EXPECT_EQ(columnNames(dm, QStringLiteral("TBLCARI")).size(), 41);
    for (const auto& c : columns(dm, QStringLiteral("TBLCARI"))) {
        if (c.first == QLatin1String("SATISISKONTO")) {
            EXPECT_EQ(c.second, QStringLiteral("VARCHAR(32)"));
        }
    }
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("SELECT FIRMAADI FROM TBLCARI WHERE KARTNO = 7"), QString()).toString(),
              QStringLiteral("ECZANE"));
    const QString faaliyet =
        dm.GetDBValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'FAALIYET'"), QString()).toString();
    // The stored statement is compared with the schema's own text, so even a difference in blanks
    // would count. FAALIYET is the first in the schema's list of views.
    EXPECT_EQ(faaliyet, LocalSchema::views().first().sql);

    // Opening again finds nothing to add.
    dm.ConnectToDB(path);
    // The second opening must neither add an object nor tell the user anything. The message list
    // covers both openings, so the upgrade itself has to be silent too.
    EXPECT_EQ(objects(dm, "table").size(), 63);
    EXPECT_TRUE(home.sink().messages().isEmpty()) << home.sink().messages().join('\n').toStdString();
}

TEST(LocalSchema, AnUndeletableOldFileEndsCreationWithAMessage)
{
    ClientHome home(false);
    auto& dm = home.dm();
    // A folder in the way of the file cannot be deleted as a file.
    const QString blocked = QDir(home.folder()).filePath(QStringLiteral("BLOCKED.DB"));
    // The inner folder makes the blocking one non-empty, so it could not be removed as an empty
    // directory either.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inner")));
    try {
        dm.CreateDatabase(blocked, false);
        // Reached only when nothing was thrown, which would mean that the folder did not stop the
        // creation.
        FAIL() << "creation over a folder succeeded";
    } catch (const DbError& e) {
        // A reported error has already been shown to the user, so a caller need not show it again.
        // The sink must therefore hold the message box.
        EXPECT_TRUE(e.reported());
    }
    // The sink joins title and text with a bar, so this checks for a box titled "Hata" whatever
    // its text says.
    EXPECT_TRUE(home.sink().messages().last().startsWith(QStringLiteral("Hata|")));
}

TEST(LocalSchemaViews, StokHareketGivesStockOnHandPerWarehouse)
{
    ClientHome home;
    // Unit 100: a box of 12 of stock 5.
    home.insert(QStringLiteral("TBLBIRIMLEREX"),
                {{QStringLiteral("KARTNO"), 100}, {QStringLiteral("STOKID"), 5}, {QStringLiteral("CARPAN"), 12}});
    // Opening stock comes from this table: 100 pieces in warehouse 1, and -4 in warehouse 2 to see
    // how a negative count is taken.
    home.insert(QStringLiteral("TBLDEPOENVANTER"),
                {{QStringLiteral("DEPOID"), 1}, {QStringLiteral("STOKID"), 5}, {QStringLiteral("ENVANTER"), 100}});
    home.insert(QStringLiteral("TBLDEPOENVANTER"),
                {{QStringLiteral("DEPOID"), 2}, {QStringLiteral("STOKID"), 5}, {QStringLiteral("ENVANTER"), -4}});
    // Sold 3 boxes from warehouse 1.
    home.insert(QStringLiteral("TBLSATFATBASLIK"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("DEPOID"), 1}});
    // The line finds its header through FATURAID = KARTNO, and the header gives the warehouse.
    // Three boxes of 12 make 36 pieces going out.
    home.insert(QStringLiteral("TBLSATFATHAREKET"),
                {{QStringLiteral("FATURAID"), 1},
                 {QStringLiteral("STOKID"), 5},
                 {QStringLiteral("BIRIMID"), 100},
                 {QStringLiteral("MIKTARI"), 3}});
    // Moved 2 boxes from warehouse 1 to warehouse 2.
    home.insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("DEPOID"), 1}, {QStringLiteral("GIRDEPOID"), 2}});
    // One transfer line has to count twice: 2 * 12 = 24 pieces out of DEPOID 1 and the same 24
    // into GIRDEPOID 2.
    home.insert(QStringLiteral("TBLDEPOHAREKETHAREKET"),
                {{QStringLiteral("FATURAID"), 1},
                 {QStringLiteral("STOKID"), 5},
                 {QStringLiteral("BIRIMID"), 100},
                 {QStringLiteral("MIKTARI"), 2}});
    // A waybill line moves no stock in the view.
    home.insert(QStringLiteral("TBLSATIRSBASLIK"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("DEPOID"), 1}});
    // Had this line counted, warehouse 1 would be short by another 7 * 12 = 84 pieces.
    home.insert(QStringLiteral("TBLSATIRSHAREKET"),
                {{QStringLiteral("FATURAID"), 1},
                 {QStringLiteral("STOKID"), 5},
                 {QStringLiteral("BIRIMID"), 100},
                 {QStringLiteral("MIKTARI"), 7}});

    const QString onHand =
        QStringLiteral("SELECT SUM(GIREN - CIKAN) FROM STOKHAREKET WHERE STOKID = 5 AND DEPOID = %1");
    // Warehouse 1 ends at 100 - 36 - 24 = 40 pieces, and warehouse 2 at -4 + 24 = 20.
    EXPECT_DOUBLE_EQ(home.number(onHand.arg(1)), 100 - 36 - 24);
    EXPECT_DOUBLE_EQ(home.number(onHand.arg(2)), -4 + 24);
    // The single movements are checked as well, since a right total could also come from wrong
    // rows.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE DEPOID = 1 AND CIKAN = 36")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE DEPOID = 1 AND CIKAN = 24")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE DEPOID = 2 AND GIREN = 24")), 1);
    // A negative opening stock appears as a positive 4 going out and not as -4 coming in.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET WHERE DEPOID = 2 AND CIKAN = 4")), 1);
}

TEST(LocalSchemaViews, BekleyenSiparisSumsDispatchedQuantities)
{
    ClientHome home;
    const QVariantMap line1 = {{QStringLiteral("CARIID"), 1},    {QStringLiteral("SIPARISID"), 10},
                               {QStringLiteral("SATIRID"), 1},   {QStringLiteral("STOKID"), 5},
                               {QStringLiteral("BIRIMID"), 100}, {QStringLiteral("MIKTAR"), 9}};
    QVariantMap line2 = line1;
    // The second line differs from the first in SATIRID alone, so dispatches have to be matched by
    // line and not just by order and item.
    line2[QStringLiteral("SATIRID")] = 2;
    home.insert(QStringLiteral("TBLBEKLEYENSIPARIS"), line1);
    home.insert(QStringLiteral("TBLBEKLEYENSIPARIS"), line2);
    QVariantMap sevk = line1;
    sevk[QStringLiteral("MIKTAR")] = 2;
    home.insert(QStringLiteral("TBLSIPARISSEVK"), sevk);
    sevk[QStringLiteral("MIKTAR")] = 3;
    home.insert(QStringLiteral("TBLSIPARISSEVK"), sevk);
    // A dispatch of another customer does not count.
    sevk[QStringLiteral("CARIID")] = 2;
    // With this row counted the sum would be 5 + 3 = 8.
    home.insert(QStringLiteral("TBLSIPARISSEVK"), sevk);

    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT SEVK FROM BEKLEYENSIPARIS WHERE SATIRID = 1")), 5);
    // A line without any dispatch must stay in the view, with nothing sent and its full 9 still
    // ordered.
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT SEVK FROM BEKLEYENSIPARIS WHERE SATIRID = 2")), 0);
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT MIKTAR FROM BEKLEYENSIPARIS WHERE SATIRID = 2")), 9);
}

TEST(LocalSchemaViews, FaaliyetListsDocumentsWithTheirOwnKinds)
{
    ClientHome home;
    // The borc flag tells which of the columns BORC and ALACAK must carry the amount; the other
    // one must be 0.
    struct Case {
        const char* table;
        int tip;
        const char* label;
        bool borc;
    };
    // The order of this list is the order expected from the view, which puts kind 10 straight
    // after kind 1. A case moved here without the view changing would fail.
    const Case cases[] = {
        {"TBLSATFATBASLIK", 1, "SAT.FAT", true},       {"TBLSTOKCIKISBASLIK", 10, "STK.ÇIK", true},
        {"TBLSATFATIADEBASLIK", 2, "ST.FT.İA", false}, {"TBLSATIRSBASLIK", 3, "SAT.IRS", true},
        {"TBLALFATBASLIK", 4, "AL.FAT", false},        {"TBLALFATIADEBASLIK", 5, "AL.FT.İA", true},
        {"TBLALIRSBASLIK", 6, "AL.IRS", false},        {"TBLALSIPBASLIK", 7, "AL.SİP", true},
        {"TBLVERSIPBASLIK", 8, "VER.SİP", false},      {"TBLCARIGIRIS", 9, "THSLT", false},
    };
    int kartNo = 1;
    // The amount 10.006 has a third decimal on purpose: the view must give it as 10.01, rounded to
    // two places.
    for (const Case& c : cases)
        home.insert(QString::fromLatin1(c.table),
                    {{QStringLiteral("KARTNO"), kartNo++},
                     {QStringLiteral("CARIID"), 3},
                     {QStringLiteral("TUTARI"), 10.006},
                     {QStringLiteral("ENTEGRE"), 0}});
    Query q;
    // There is no ORDER BY, so the view itself has to yield its rows in the order of the cases.
    home.dm().openQ(QStringLiteral("SELECT * FROM FAALIYET"), &q);
    EXPECT_EQ(q.fieldNames(),
              (QStringList{"TIP", "ISLEMADI", "KARTNO", "CARIID", "TARIH", "TUTARI", "BELGENO", "ENTEGRE", "OZELKOD1",
                           "OZELKOD2", "KAYITTARIHI", "BORC", "ALACAK"}));
    // Stops on a wrong count, because the loop steps through the rows in parallel with the cases.
    ASSERT_EQ(q.recordCount(), 10);
    for (const Case& c : cases) {
        EXPECT_EQ(q.asInteger(QStringLiteral("TIP")), c.tip);
        EXPECT_EQ(q.asString(QStringLiteral("ISLEMADI")), QString::fromUtf8(c.label));
        EXPECT_DOUBLE_EQ(q.asDouble(c.borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK")), 10.01) << c.label;
        EXPECT_DOUBLE_EQ(q.asDouble(c.borc ? QStringLiteral("ALACAK") : QStringLiteral("BORC")), 0) << c.label;
        q.next();
    }
}
