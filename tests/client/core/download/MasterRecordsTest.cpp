// The rows of downloaded records in a real client database: every writer's
// columns exist in its local table, and each kind of value arrives as the
// local column must hold it.

#include "DownloadFixtures.h"

#include "client/core/ClientTestSupport.h"
#include "client/core/db/LocalSchema.h"
#include "client/core/db/Query.h"
#include "client/core/download/MasterRecords.h"

#include "records/DayNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace vl::client;
using namespace vl::records;
using vl::test::setText;

// The column check below runs over this list, so a writer that is not entered here is not compared
// with its local table there. The array keeps addresses, which needs accessors that return
// references to long-lived writers and not temporaries.
const RowWriter* const kWriters[] = {
    &MasterRecords::banka(),
    &MasterRecords::kodAd(),
    &MasterRecords::stokBirim(),
    &MasterRecords::cari(),
    &MasterRecords::depo(),
    &MasterRecords::doviz(),
    &MasterRecords::kasa(),
    &MasterRecords::personel(),
    &MasterRecords::stok(),
    &MasterRecords::muadilKod(),
    &MasterRecords::cariSube(),
    &MasterRecords::dizayn(),
    &MasterRecords::kartAnlasma(),
    &MasterRecords::urunKisitlama(),
    &MasterRecords::bekleyenSiparis(),
    &MasterRecords::envanter(),
    &MasterRecords::borcVadesi(),
    &MasterRecords::bolge(),
    &MasterRecords::bolgeCari(),
    &MasterRecords::protokolBaslik(),
    &MasterRecords::protokolCari(),
    &MasterRecords::protokolStok(),
    &MasterRecords::protokolKampanya(),
};

TEST(MasterRecords, EveryColumnIsAColumnOfItsLocalTable)
{
    // The trace names the table in each failure message, since one loop covers all the writers.
    for (const RowWriter* w : kWriters) {
        SCOPED_TRACE(w->table().toStdString());
        QStringList local;
        // Schema entries pass through LocalSchema::columnName before the comparison, because the
        // writers list bare column names.
        for (const LocalSchema::Table& t : LocalSchema::tables())
            if (t.name == w->table())
                for (const QString& c : t.columns)
                    local.append(LocalSchema::columnName(c));
        // An empty list means no schema table has the writer's table name. ASSERT leaves the whole
        // test here, so the writers after this one are not checked in that run.
        ASSERT_FALSE(local.isEmpty());
        for (const QString& c : w->columns())
            EXPECT_TRUE(local.contains(c)) << c.toStdString();
    }
}

TEST(MasterRecords, TheNamedWritersKeepTheirColumnCounts)
{
    // Zeroed records are enough, because the number of columns does not depend on what the fields
    // hold. A column added to or dropped from a writer must be changed here as well.
    const struct {
        RowInsert insert;
        int columns;
    } cases[] = {
        {InsertBankaRecord(QStringLiteral("TBLBANKALAR"), zeroed<TBankaRecord>()), 23},
        {InsertKodAdRecord(QStringLiteral("TBLBAYRAKKODLARI"), zeroed<TKodAdRecord>()), 2},
        {InsertStokBirimRecord(QStringLiteral("TBLBIRIMLEREX"), zeroed<TStokBirimRecord>()), 32},
        {InsertCariRecord(QStringLiteral("TBLCARI"), zeroed<TCariRecord>()), 40},
        {InsertDepoRecord(QStringLiteral("TBLDEPOLAR"), zeroed<TDepoRecord>()), 5},
        {InsertDovizRecord(QStringLiteral("TBLDOVIZLER"), zeroed<TDovizRecord>()), 5},
        {InsertKasaRecord(QStringLiteral("TBLKASALAR"), zeroed<TKasaRecord>()), 5},
        {InsertPersonelRecord(QStringLiteral("TBLPERSONEL"), zeroed<TPersonelRecord>()), 97},
        {InsertStokRecord(QStringLiteral("TBLSTOKLAR"), zeroed<TStokRecord>()), 25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.insert.values.size(), c.columns) << c.insert.sql.toStdString();
        // One placeholder per value keeps the binding aligned: the bank insert must show 23
        // question marks for its 23 values. The count covers the entire statement, so a literal
        // question mark anywhere in the SQL would upset it.
        EXPECT_EQ(c.insert.sql.count(QLatin1Char('?')), c.columns);
    }
}

// Writes single rows into a real client database and reads them back through SQL, so the checks
// see what the database holds and not what the writer handed over.
class MasterRecordsInDatabase : public ::testing::Test {
protected:
    // ExecBatch takes a list of rows; the braces make a batch of one.
    void write(const RowInsert& insert) { m_home.dm().ExecBatch(insert.sql, {insert.values}); }
    QVariant value(const QString& sql) { return m_home.dm().GetDBValue(sql, QVariant()); }

    vl::test::ClientHome m_home;
};

TEST_F(MasterRecordsInDatabase, ValuesArriveAsTheirColumnsHoldThem)
{
    auto cari = zeroed<TCariRecord>();
    // A name that fills its whole array without a terminating zero.
    for (char16_t& u : cari.FIRMAADI.u)
        u = u'Ş';
    cari.KARTNO = 7;
    // The sum is 0.30000000000000004, one step away from the double 0.3. The comparison further
    // down allows four such steps, so it accepts either.
    cari.BAKIYE = 0.1 + 0.2;
    cari.RISKLIMITI = 0.000001;
    // NaN has no column value of its own and must arrive as NULL; the query asks for IS NULL and
    // expects 1.
    cari.TLBAKIYE = std::numeric_limits<double>::quiet_NaN();
    // Two seconds before midnight at the year's end: an error in turning the day fraction back
    // into a time would show as a wrong second, or even a wrong day and year.
    cari.KAYITTARIHI = toDayNumber(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::UTC));
    setText(cari.SATISISKONTO, QStringLiteral("10+5"));
    write(InsertCariRecord(QStringLiteral("TBLCARI"), cari));

    auto stok = zeroed<TStokRecord>();
    stok.KARTNO = 3;
    stok.MALIYET = 1234.5;
    setText(stok.GRUPADI, QStringLiteral("Alt"));
    write(InsertStokRecord(QStringLiteral("TBLSTOKLAR"), stok));

    // Some fields land in columns of another name: here ID goes to EXTERNALID and ALISKURU to
    // ALISKUR, and in the staff record below KAPASITE goes to ARACKAPASITE and THSILATNO to
    // TAHSILATNO.
    auto doviz = zeroed<TDovizRecord>();
    doviz.ID = 44;
    doviz.ALISKURU = 1.5;
    doviz.SATISKURU = 1.75;
    write(InsertDovizRecord(QStringLiteral("TBLDOVIZLER"), doviz));

    auto personel = zeroed<TPersonelRecord>();
    personel.KARTNO = 9;
    personel.KAPASITE = 850.25;
    personel.THSILATNO = 12;
    personel.FATURANO = 34;
    setText(personel.PASSWORD, QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$stored-as-it-came"));
    write(InsertPersonelRecord(QStringLiteral("TBLPERSONEL"), personel));

    // The selects have no WHERE and rely on the single row written to each table above. LENGTH
    // counts characters, so 256 means the full name arrived, though each letter takes two bytes in
    // UTF-8. SUBSTR counts from 1, so position 256 is the last letter. TYPEOF is asked separately
    // because a text '12' would also pass the numeric comparison.
    const struct {
        const char* sql;
        QVariant expected;
    } cases[] = {
        {"SELECT LENGTH(FIRMAADI) FROM TBLCARI", 256},
        {"SELECT SUBSTR(FIRMAADI, 256, 1) FROM TBLCARI", QStringLiteral("Ş")},
        {"SELECT BAKIYE FROM TBLCARI", 0.3},
        {"SELECT RISKLIMITI FROM TBLCARI", 0.000001},
        {"SELECT TLBAKIYE IS NULL FROM TBLCARI", 1},
        {"SELECT KAYITTARIHI FROM TBLCARI", QStringLiteral("2023-12-31 23:59:58")},
        {"SELECT SATISISKONTO FROM TBLCARI", QStringLiteral("10+5")},
        {"SELECT MALIYET FROM TBLSTOKLAR", 1234.5},
        {"SELECT GRUPADI FROM TBLSTOKLAR", QStringLiteral("Alt")},
        {"SELECT EXTERNALID FROM TBLDOVIZLER", 44},
        {"SELECT ALISKUR FROM TBLDOVIZLER", 1.5},
        {"SELECT SATISKUR FROM TBLDOVIZLER", 1.75},
        {"SELECT ARACKAPASITE FROM TBLPERSONEL", 850.25},
        {"SELECT TAHSILATNO FROM TBLPERSONEL", 12},
        {"SELECT FATURANO FROM TBLPERSONEL", 34},
        {"SELECT TYPEOF(TAHSILATNO) FROM TBLPERSONEL", QStringLiteral("integer")},
        {"SELECT PASSWORD FROM TBLPERSONEL", QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$stored-as-it-came")},
    };
    // The type of the expected value picks the comparison: doubles with a small tolerance, ints
    // widened to 64 bits because SQLite integers come back that wide, and the rest as equal
    // variants.
    for (const auto& c : cases) {
        const QVariant got = value(QString::fromUtf8(c.sql));
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(Query::toDouble(got), c.expected.toDouble()) << c.sql;
        else if (c.expected.typeId() == QMetaType::Int)
            EXPECT_EQ(got.toLongLong(), c.expected.toLongLong()) << c.sql;
        else
            EXPECT_EQ(got, c.expected) << c.sql;
    }
}

TEST(RowWriter, RoundsHalvesAwayFromZeroAndWritesDatesOnly)
{
    auto r = zeroed<TBorcVadesiRecord>();
    r.CARIID = 1;
    // 18:00 gives the day number a fraction of 0.75, which must be dropped and not rounded up to 1
    // March.
    r.VADE = toDayNumber(QDateTime(QDate(2024, 2, 29), QTime(18, 0), Qt::UTC));
    const struct {
        double borc;
        // The halves are decimal ones: 1.005 is stored in binary as slightly less than 1.005, so
        // multiplying by 100 and rounding would give 1.00. The expected 1.01 needs rounding on the
        // decimal value. 150.554 is below a half and goes down to 150.55.
        double stored;
    } cases[] = {{1.005, 1.01}, {-1.005, -1.01}, {2.675, 2.68}, {150.554, 150.55}, {0, 0}};
    for (const auto& c : cases) {
        r.BORC = c.borc;
        const QVariantList v = MasterRecords::borcVadesi().valuesOf(r);
        EXPECT_EQ(v.at(1), QVariant(QStringLiteral("2024-02-29")));
        EXPECT_DOUBLE_EQ(v.at(2).toDouble(), c.stored) << c.borc;
    }
    // A day number outside the calendar must become NULL and not some made-up date.
    r.VADE = 1e300; // no calendar date
    EXPECT_TRUE(MasterRecords::borcVadesi().valuesOf(r).at(1).isNull());
}

TEST(RowWriter, AColumnWithoutItsFieldIsRefused)
{
    // The wrong name is found while the writer is being built, before it sees a record, so a
    // misspelt field cannot go on to write an empty column.
    EXPECT_THROW(RowWriter::of<TKasaRecord>(QStringLiteral("TBLKASALAR"), {{"KASAADI"}, {"NOSUCHFIELD"}}),
                 std::logic_error);
}

} // namespace
