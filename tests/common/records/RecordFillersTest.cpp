// Fillers read query rows made by a real SQLite database through Qt Sql.

#include "records/RecordFillers.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace vl::records;

namespace {

// Gives each test its own empty in-memory SQLite database. Rows come from SELECTs of literals, so
// the fillers see the value types that the real driver hands back, without needing any tables.
class RecordFillers : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fillers"));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(m_db.open()) << m_db.lastError().text().toStdString();
    }
    void TearDown() override
    {
        m_db.close();
        // The fixture's own handle must be dropped first, because Qt expects no QSqlDatabase to
        // refer to a connection when removeDatabase is called. The next test opens a connection
        // under the same name.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fillers"));
    }
    // Runs the query and returns its first row as a QSqlRecord, which stays usable after the query
    // object is gone. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QSqlRecord row(const QString& select)
    {
        QSqlQuery q(m_db);
        EXPECT_TRUE(q.exec(select)) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        return q.record();
    }
    QSqlDatabase m_db;
};

} // namespace

TEST_F(RecordFillers, ColumnsByNameWithNumbersAsTextAndLongTexts)
{
    const QString longAddress(80, QLatin1Char('A'));
    const QSqlRecord r = row(
        QStringLiteral(
            "SELECT 'M-001' AS FIRMAKODU, 'Çağrı Gıda' AS FIRMAADI, NULL AS FIRMAUNVANI, '' AS YETKILI, "
            "'3' AS FIRMATIPI, '2024-03-05 14:07:09' AS KAYITTARIHI, 0 AS DELETED, '-1250.75' AS BAKIYE, "
            "NULL AS VERGIDAIRESI, '1234567890' AS VERGINO, 'A' AS KOD1, 'B' AS KOD2, 'C' AS KOD3, 'D' AS KOD4, 'E' AS "
            "KOD5, "
            "'x@y.tr' AS EMAIL, NULL AS URL, '0212' AS TELEFON1, NULL AS TELEFON2, NULL AS TELEFON3, NULL AS FAKS, "
            "5000 AS RISKLIMITI, 1 AS DOVIZID, '5' AS SATISISKONTO, 12.5 AS TLBAKIYE, NULL AS VADEFARKI, 0 AS "
            "SATISYAPILMASIN, "
            "17 AS KARTNO, 30.0 AS OPSIYONGUN, 'İSTANBUL' AS SEHIR, 'Market' AS GRUPADI, 'Kadıköy' AS ILCE, 0 AS "
            "ANAHESAP, "
            "NULL AS BARKOD, 2 AS FIYATGRUBU, NULL AS ALISISKONTO, 'TR' AS ULKE, '34000' AS POSTAKODU, '%1' AS ADRES, "
            "1 AS EFATURACARI")
            .arg(longAddress));
    TCariRecord rec;
    FillCariRecord(r, rec);
    EXPECT_EQ(ShortWideArrayToStr(rec.FIRMAKODU), QStringLiteral("M-001"));
    EXPECT_EQ(WideArrayToStr(rec.FIRMAADI), QStringLiteral("Çağrı Gıda"));
    EXPECT_EQ(WideArrayToStr(rec.FIRMAUNVANI), QString());
    // The column holds the text '3', and BAKIYE below the text '-1250.75', so numbers stored as
    // text must be converted.
    EXPECT_EQ(rec.FIRMATIPI, 3);
    EXPECT_EQ(fromDayNumber(rec.KAYITTARIHI), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(rec.BAKIYE, -1250.75);
    EXPECT_EQ(rec.KARTNO, 17);
    // The query yields the real number 30.0, which has to land in an integer field.
    EXPECT_EQ(rec.OPSIYONGUN, 30);
    // A NULL number reads as zero, just as the NULL text above reads as an empty string.
    EXPECT_EQ(rec.VADEFARKI, 0.0);
    EXPECT_EQ(ShortWideArrayToStr(rec.SEHIR), QStringLiteral("İSTANBUL"));
    EXPECT_EQ(ShortWideArrayToStr(rec.ADRES), longAddress.left(63)) << "a long address is cut, not lost";
}

TEST_F(RecordFillers, NullRowGivesAnAllZeroRecord)
{
    const QSqlRecord r = row(QStringLiteral("SELECT NULL AS KOD, NULL AS BIRIMADI"));
    TKodAdRecord rec;
    // Dirties every byte first, so anything the filler leaves unwritten shows up as 0x55 in the
    // comparison of the whole record.
    std::memset(&rec, 0x55, sizeof rec);
    FillKodAdRecord(r, rec);
    const QByteArray bytes(reinterpret_cast<const char*>(&rec), sizeof rec);
    EXPECT_EQ(bytes, QByteArray(sizeof rec, '\0'));
}

TEST_F(RecordFillers, MissingColumnOrBadValueIsAnError)
{
    TCariSubeRecord sube;
    try {
        // The row has no ADRESI column. The error must name both that column and the record being
        // filled.
        FillCariSubeRecord(row(QStringLiteral("SELECT 1 AS CARIID, 2 AS ID, 'Merkez' AS SUBEADI")), sube);
        FAIL() << "a missing column must end the download";
    } catch (const WireError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ADRESI")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("TCariSubeRecord")));
    }
    TKodAdRecord kod;
    EXPECT_THROW(FillKodAdRecord(row(QStringLiteral("SELECT 'abc' AS KOD, 'x' AS BIRIMADI")), kod), WireError);
    // 4294967296 is 2^32, whose low 32 bits are all zero, so a plain narrowing would turn it into
    // key 0.
    EXPECT_THROW(FillKodAdRecord(row(QStringLiteral("SELECT 4294967296 AS KOD, 'x' AS BIRIMADI")), kod), WireError)
        << "a key that does not fit 32 bits must not wrap";
}
