// "-U" for real on an embedded Firebird database (the 4M1A adapter's engine).

#include "fixtures/TempFirebird.h"

#include "adapters/base/ExtraTableChecker.h"
#include "store/AdapterError.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace vl::server;

namespace {

// Runs the table check on a temporary embedded Firebird database and reads the outcome back from
// the RDB$ system tables. A test prepares the database, calls CheckTables() and then compares
// catalogue text, stored rows or the collected messages. The query helpers build on one another: a
// query becomes a string list, a single value is the first entry of such a list, and a schema is
// several lists joined. Order within a test matters, because generated keys and the schema
// snapshot depend on the statements that ran before them.
QStringList column(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    // A failed query marks the test as failed but does not end it; next() then finds no row, so
    // the caller gets an empty list.
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

QVariant value(QSqlDatabase& db, const QString& sql)
{
    const QStringList r = column(db, sql);
    // With no row the null QVariant reads as 0 or as an empty string, so an expected 0 is
    // meaningful only because a failing query has already been reported by column().
    return r.isEmpty() ? QVariant() : QVariant(r.first());
}

// Everything "-U" could change: columns with their types, generators, triggers, indexes.
QStringList schema(QSqlDatabase& db)
{
    // One text per column in the form TABLE.COLUMN type/characters/precision/scale/default. The
    // COALESCE calls matter: in SQL a single NULL would turn the whole concatenated text into
    // NULL. ORDER BY 1 makes two snapshots comparable as plain lists.
    QStringList s =
        column(db,
               QStringLiteral(
                   "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || F.RDB$FIELD_TYPE "
                   "|| '/' || COALESCE(F.RDB$CHARACTER_LENGTH, 0) || '/' || COALESCE(F.RDB$FIELD_PRECISION, 0) "
                   "|| '/' || F.RDB$FIELD_SCALE || '/' || COALESCE(CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(100)), '') "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                   "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    s << column(db,
                QStringLiteral("SELECT 'G ' || TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    s << column(db,
                QStringLiteral("SELECT 'T ' || TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    // The join gives one entry per index column, so an index over two columns appears twice. Names
    // starting with RDB$ are left out, which skips the indexes Firebird names itself for unnamed
    // keys.
    s << column(db,
                QStringLiteral("SELECT 'I ' || TRIM(I.RDB$INDEX_NAME) || ' ' || TRIM(I.RDB$RELATION_NAME) || ' ' "
                               "|| TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                               "WHERE I.RDB$INDEX_NAME NOT STARTING WITH 'RDB$' "
                               "AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    return s;
}

QString columnType(QSqlDatabase& db, const char* table, const char* columnName)
{
    // Builds type/characters/precision/scale from the catalogue: a DECIMAL(18, 4) column reads
    // 16/0/18/-4 and a VARCHAR(16) reads 37/16/0/0. A column that does not exist gives an empty
    // text, which equals none of the expected values.
    return value(
               db,
               QStringLiteral("SELECT F.RDB$FIELD_TYPE || '/' || COALESCE(F.RDB$CHARACTER_LENGTH, 0) || '/' "
                              "|| COALESCE(F.RDB$FIELD_PRECISION, 0) || '/' || F.RDB$FIELD_SCALE "
                              "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                              "WHERE RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                   .arg(QLatin1String(table), QLatin1String(columnName)))
        .toString();
}

} // namespace

TEST(ExtraTableCheckerFirebird, RunTwiceCreatesThenLeavesUnchanged)
{
    vl::test::TempFirebird fb;
    QStringList first;
    ExtraTableChecker(fb.db(), ErpDialect::Firebird, {}, [&](const QString& m) { first << m; }).CheckTables();
    EXPECT_EQ(first.filter(QStringLiteral("Created table")).size(), 29);
    EXPECT_TRUE(first.filter(QStringLiteral("Could not")).isEmpty()) << first.join(QLatin1Char('\n')).toStdString();

    // Keys come from the generators the 4M1A adapter names, or from the trigger.
    fb.exec(QStringLiteral("INSERT INTO TBLLOG (ISLEM, MODUL) VALUES (1, 12)"));
    // Takes its key from the generator directly, while the insert before it left the key to the
    // trigger. The keys 1 and 2 show that both share one generator and that the trigger keeps a
    // key already given; drawing again would have made this one 3.
    fb.exec(QStringLiteral("INSERT INTO TBLLOG (ID, ISLEM, MODUL) VALUES (GEN_ID(TBLLOG_ID, 1), 2, 12)"));
    fb.exec(QStringLiteral(
        "INSERT INTO TBLVLONLINEDATA (ID, MODUL, TUTAR) VALUES (GEN_ID(TBLVLONLINEDATA_GEN, 1), 9, 1234567.8912)"));
    // The Turkish letters are read back below, so a wrong character set on the column or the
    // connection would show.
    fb.exec(QStringLiteral("INSERT INTO TBLVLZIYARET (PERSONEL, ACIKLAMA) VALUES (3, 'Müşteri şikâyeti: İğdır')"));
    fb.exec(QStringLiteral("INSERT INTO TBLSUBELER (SUBEADI) VALUES ('Merkez')"));
    EXPECT_EQ(column(fb.db(), QStringLiteral("SELECT ID FROM TBLLOG ORDER BY ID")), (QStringList{"1", "2"}));
    EXPECT_EQ(value(fb.db(), QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE TARIH IS NOT NULL")).toInt(), 2)
        << "a date-time column defaults to the current time";
    EXPECT_EQ(value(fb.db(), QStringLiteral("SELECT ACIKLAMA FROM TBLVLZIYARET")).toString(),
              QStringLiteral("Müşteri şikâyeti: İğdır"));
    EXPECT_EQ(value(fb.db(), QStringLiteral("SELECT IND FROM TBLSUBELER")).toInt(), 1);
    EXPECT_EQ(columnType(fb.db(), "TBLVLONLINEDATA", "TUTAR"), QStringLiteral("16/0/18/-4"));
    EXPECT_EQ(columnType(fb.db(), "TBLGPSDATA", "ADRES"), QStringLiteral("37/255/0/0"));

    const QStringList before = schema(fb.db());
    // Guards the comparison further down: two nearly empty snapshots would also be equal. The
    // three entries after it show that the generator, trigger and index queries each found
    // something.
    EXPECT_GT(before.size(), 250);
    EXPECT_TRUE(before.contains(QStringLiteral("G TBLLOG_ID")));
    EXPECT_TRUE(before.contains(QStringLiteral("T TBLSUBELER_BI")));
    EXPECT_TRUE(before.contains(QStringLiteral("I TBLEFATURALOG_INDEX TBLEFATURALOG KARTNO")));
    QStringList second;
    ExtraTableChecker(fb.db(), ErpDialect::Firebird, {}, [&](const QString& m) { second << m; }).CheckTables();
    EXPECT_EQ(schema(fb.db()), before);
    // The pattern is anchored and tested against each message, so progress messages may still
    // appear on the second run, but none that starts by reporting a creation, a change or a
    // failure.
    EXPECT_TRUE(second.filter(QRegularExpression(QStringLiteral("^(Created|Changed|Could not)"))).isEmpty())
        << second.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value(fb.db(), QStringLiteral("SELECT COUNT(*) FROM TBLLOG")).toInt(), 2);
}

TEST(ExtraTableCheckerFirebird, TableWithMissingAndNarrowColumnsIsCompleted)
{
    vl::test::TempFirebird fb;
    // Differs from the wanted table in three ways: LATITUDE is absent, ADRES is shorter than 255
    // and LONGITUDE has 4 decimals.
    fb.exec(
        QStringLiteral("CREATE TABLE TBLGPSDATA (ID INTEGER NOT NULL PRIMARY KEY, TARIH TIMESTAMP, PLASIYER INTEGER, "
                       "CARIID INTEGER, LONGITUDE DECIMAL(18, 4), ADRES VARCHAR(100) CHARACTER SET UTF8)"));
    fb.exec(
        QStringLiteral("INSERT INTO TBLGPSDATA (ID, PLASIYER, LONGITUDE, ADRES) VALUES (41, 7, 29.0123, 'Kadıköy')"));
    // The ERP's own salesperson table: it keeps its columns and its narrower login.
    fb.exec(QStringLiteral("CREATE TABLE TBLPERSONEL (IND INTEGER, ADI VARCHAR(40), KULLANICIADI VARCHAR(16))"));

    QStringList messages;
    ExtraTableChecker(fb.db(), ErpDialect::Firebird, {}, [&](const QString& m) { messages << m; }).CheckTables();

    EXPECT_EQ(columnType(fb.db(), "TBLGPSDATA", "ADRES"), QStringLiteral("37/255/0/0"));
    EXPECT_EQ(columnType(fb.db(), "TBLGPSDATA", "LATITUDE"), QStringLiteral("16/0/18/-8")) << "added with 8 decimals";
    // Going from 4 to 8 decimals within 18 digits would cut the places before the point from 14 to
    // 10, so the column stays as it was.
    EXPECT_EQ(columnType(fb.db(), "TBLGPSDATA", "LONGITUDE"), QStringLiteral("16/0/18/-4")) << "never narrowed";
    EXPECT_EQ(
        value(fb.db(), QStringLiteral("SELECT ADRES || '|' || LONGITUDE FROM TBLGPSDATA WHERE ID = 41")).toString(),
        QStringLiteral("Kadıköy|29.0123"));
    // The new generator continues after the rows already there.
    fb.exec(
        QStringLiteral("INSERT INTO TBLGPSDATA (ID, PLASIYER) SELECT GEN_ID(TBLGPSDATA_GEN, 1), 8 FROM RDB$DATABASE"));
    // The highest existing key is 41, so the next one must be 42. A generator starting from zero
    // would hand out 1 and MAX(ID) would still be 41.
    EXPECT_EQ(value(fb.db(), QStringLiteral("SELECT MAX(ID) FROM TBLGPSDATA")).toInt(), 42);

    EXPECT_EQ(columnType(fb.db(), "TBLPERSONEL", "KULLANICIADI"), QStringLiteral("37/16/0/0"));
    EXPECT_EQ(columnType(fb.db(), "TBLPERSONEL", "ADI"), QStringLiteral("37/40/0/0"));
    // A column the existing table lacked is still added, here as an INTEGER, although its own
    // columns stay untouched.
    EXPECT_EQ(columnType(fb.db(), "TBLPERSONEL", "DEPOKARTNO"), QStringLiteral("8/0/0/0"));
    // The narrower login column is left alone but not silently: exactly one message names it.
    EXPECT_EQ(messages.filter(QStringLiteral("TBLPERSONEL.KULLANICIADI")).size(), 1);
}

TEST(ExtraTableCheckerFirebird, HostileOrOverlongNamesAreRefused)
{
    vl::test::TempFirebird fb;
    // In the second case both names are plain letters and digits; only the joined name, 10
    // characters of prefix plus 24 of table name, is too long.
    const ExtraTableChecker::Options bad[] = {
        {QString(), QStringLiteral("TBLSUBELER (X INTEGER); DROP TABLE RDB$DATABASE; --"), true},
        {QStringLiteral("F0001D0001"), QStringLiteral("TBLSUBELER"),
         true}, // F0001D0001TBLMAGAZAUYGULAMAHAREKET: 34 characters
    };
    for (const auto& options : bad) {
        try {
            ExtraTableChecker(fb.db(), ErpDialect::Firebird, options).CheckTables();
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << "expected AdapterError";
        } catch (const AdapterError& e) {
            // The text is compared because a statement failing in the engine could raise the same
            // exception type.
            EXPECT_TRUE(e.message().contains(QLatin1String("not a valid SQL identifier"))) << e.message().toStdString();
        }
    }
    // Both cases used this one database, so a count of 0 shows that neither got as far as creating
    // a table.
    EXPECT_EQ(
        value(fb.db(), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
            .toInt(),
        0);
}
