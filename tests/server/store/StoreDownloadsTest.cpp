/*
 * Checks the three download streams against a temporary SQLite store: rows go in by SQL, a stream
 * function is called with the store's path, and its answer is compared with bytes laid out by hand
 * or read back through a page reader. The region and protocol streams also take an id and answer
 * with the next higher one, so passing back the last id received walks the store until an empty
 * answer ends it. The fixture gives each test its own folder, so rows never leak from one test to
 * another.
 */
#include "store/StoreDownloads.h"
#include "records/HeadPerCall.h"
#include "records/TextFields.h"
#include "store/AdapterError.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace vl::server;
using namespace vl::records;

namespace {

class StoreDownloads : public ::testing::Test {
protected:
    void SetUp() override { m_path = TsqliteDM::storeFile(m_dir.path()); }
    // The connection lives only for this one statement, so the test holds none when a download
    // opens the store by its path. Opening the store is also what provides the tables: no test
    // creates one.
    void run(const char* sql)
    {
        TsqliteDM dm(m_path);
        dm.conn().exec(sql);
    }

    QTemporaryDir m_dir;
    QString m_path;
};

// Wire bytes written by hand at the layouts' offsets, so the test does not
// trust the structs it checks.
template <class T>
void put(QByteArray& b, int offset, T v)
{
    // memcpy needs no alignment at the offset, but nothing checks the range: offset plus the size
    // of v must fit in b.
    std::memcpy(b.data() + offset, &v, sizeof v);
}
void putText(QByteArray& b, int offset, const QString& s)
{
    // Copies UTF-16 units without a terminator. The rest of the field stays zero because the
    // callers start from a zero-filled array.
    std::memcpy(b.data() + offset, s.utf16(), size_t(s.size()) * 2);
}

} // namespace

TEST_F(StoreDownloads, EmptyStoreAnswersEmptyAndIsCreated)
{
    EXPECT_TRUE(CreateDizaynStream(m_path).isEmpty());
    EXPECT_TRUE(CreateBolgeCarilerStream(m_path, 0).isEmpty());
    EXPECT_TRUE(CreateProtokolStream(m_path, -1).isEmpty());
    EXPECT_TRUE(QFile::exists(m_path));
}

TEST_F(StoreDownloads, LayoutsInRowOrder)
{
    // One character more than the text field keeps: the last record must carry 254 of these 255.
    const QString longText(255, QLatin1Char('x'));
    {
        TsqliteDM dm(m_path);
        dm.conn().exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (2, 11, 'İkinci'), (0, 5, 'Ön'), "
                       "(2, 3, NULL)");
        SQLite::Statement q(dm.conn(), "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (999, 1, ?)");
        q.bind(1, longText.toStdString());
        q.exec();
    }
    const QByteArray s = CreateDizaynStream(m_path);
    // A record is 520 bytes: two 32-bit numbers, then 512 bytes of text (256 UTF-16 units). The
    // four start at 0, 520, 1040 and 1560. Their PRNTYPE values 2, 0, 2, 999 show that rows come
    // in insertion order, not sorted by type.
    ASSERT_EQ(s.size(), 4 * 520);
    QByteArray expected(4 * 520, '\0');
    put<qint32>(expected, 0, 2);
    put<qint32>(expected, 4, 11);
    putText(expected, 8, QStringLiteral("İkinci"));
    put<qint32>(expected, 520, 0);
    put<qint32>(expected, 524, 5);
    putText(expected, 528, QStringLiteral("Ön"));
    // This row's PRNDATA is NULL, so no text is put and its 512 bytes must stay zero.
    put<qint32>(expected, 1040, 2);
    put<qint32>(expected, 1044, 3);
    put<qint32>(expected, 1560, 999);
    put<qint32>(expected, 1564, 1);
    putText(expected, 1568, longText.left(254)); // cut to the field, never sent blank
    EXPECT_EQ(s, expected);
}

TEST_F(StoreDownloads, RegionsOnePerCallInIdOrder)
{
    // The ids go in as 9, 3, 7, so an answer in insertion order would fail the checks below.
    run("INSERT INTO TBLBOLGELER (ID, PERSONEL, ACIKLAMA) VALUES (9, 4, 'C'), (3, 2, 'A'), (7, 3, 'B')");
    run("INSERT INTO TBLBOLGELERDETAY (BOLGEID, GUN, CARIID) VALUES (3, 1, 100), (3, 2, 101), (9, 0, 200), "
        "(3, 1, 102), (3, 1, 103), (9, 0, 201)");

    const auto first = readRegionPage(CreateBolgeCarilerStream(m_path, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->region.ID, 3);
    EXPECT_EQ(first->region.PERSONEL, 2);
    struct Row {
        qint32 cari, gun;
        // SIRANO restarts for each weekday: customers 100, 102 and 103 share day 1 and get 1, 2,
        // 3, while 101 is alone on day 2 and gets 1. Region 9's row stored between them does not
        // count.
        double sira;
    } rows[] = {{100, 1, 1}, {101, 2, 1}, {102, 1, 2}, {103, 1, 3}};
    ASSERT_EQ(first->customers.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first->customers[i].CARIID, rows[i].cari) << i;
        EXPECT_EQ(first->customers[i].GUN, rows[i].gun) << i;
        EXPECT_EQ(first->customers[i].SIRANO, rows[i].sira) << "position within region and weekday, row " << i;
    }
    EXPECT_EQ(CreateBolgeCarilerStream(m_path, -1), CreateBolgeCarilerStream(m_path, 0));

    // Region 7 has no customers: 8 bytes, and the region after it is still served.
    const QByteArray bare = CreateBolgeCarilerStream(m_path, 3);
    QByteArray expected(8, '\0');
    put<qint32>(expected, 0, 7);
    put<qint32>(expected, 4, 3);
    EXPECT_EQ(bare, expected);

    const QByteArray last = CreateBolgeCarilerStream(m_path, 7);
    // An 8-byte region head, then 16 bytes per customer: CARIID, GUN and SIRANO as a double. The
    // second customer therefore starts at 8 + 16 = 24.
    QByteArray expectedLast(8 + 2 * 16, '\0');
    put<qint32>(expectedLast, 0, 9);
    put<qint32>(expectedLast, 4, 4);
    put<qint32>(expectedLast, 8, 200);
    put<qint32>(expectedLast, 12, 0);
    put<double>(expectedLast, 16, 1.0);
    put<qint32>(expectedLast, 24, 201);
    put<qint32>(expectedLast, 28, 0);
    put<double>(expectedLast, 32, 2.0);
    EXPECT_EQ(last, expectedLast);

    EXPECT_TRUE(CreateBolgeCarilerStream(m_path, 9).isEmpty());
}

TEST_F(StoreDownloads, ProtocolWithTwoCustomerRulesOneStockRuleNoCampaignByteExact)
{
    run("INSERT INTO TBLPROTOKOLBASLIK (ID, KOD, BASLAMA, BITIS, KDVDAHIL) VALUES "
        "(5, 'P5', '2024-01-01 00:00:00', '2024-12-31 12:00:00', 1), (8, 'P8', '2024-02-01 00:00:00', "
        "'2024-02-29 00:00:00', 0)");
    // Rows of protocols 5 and 8 are interleaved, so each download has to pick out its own and
    // still keep their stored order.
    run("INSERT INTO TBLPROTOKOLCARI (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE) VALUES "
        "(5, 4, 2, 'İstanbul'), (8, 1, 1, 'başka'), (5, 0, 1, 'M-')");
    run("INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE, FIYATTIP, FIYAT, ISKONTO1, ISKONTO2, "
        "ISKONTO3, ISKONTO4) VALUES (5, 2, 3, 'ÇAY', 1, 12.5, 5, 2.5, 0, 0)");
    run("INSERT INTO TBLPROTOKOLKAMPANYA (PROTOKOLID, STOKID, MIKTAR, FIATTIP, FIAT, ISKONTO1, ISKONTO2, ISKONTO3, "
        "ISKONTO4, OPSIYONGUN, FIELDNAME, HEDEFSTOK, HEDEFMIKTAR) VALUES (8, 77, 10, 1, 3, 1, 2, 3, 4, 30, 0, 78, 1)");

    const QByteArray s = CreateProtokolStream(m_path, 0);
    // A 40-byte header, two customer rules of 520 bytes and one stock rule of 568 make 1648. Bytes
    // that get no put below, such as 4 to 7 before the first double, must arrive as zero.
    QByteArray expected(40 + 2 * 520 + 568, '\0');
    ASSERT_EQ(expected.size(), 1648);
    put<qint32>(expected, 0, 5);
    // Dates travel as days since 1899-12-30 with the time as a fraction, so noon adds 0.5.
    put<double>(expected, 8, 45292.0);  // 2024-01-01
    put<double>(expected, 16, 45657.5); // 2024-12-31 12:00
    put<qint32>(expected, 24, 2);
    put<qint32>(expected, 28, 1);
    put<qint32>(expected, 32, 0);
    put<qint32>(expected, 36, 1);
    put<qint32>(expected, 40, 4);
    put<qint32>(expected, 44, 2);
    putText(expected, 48, QStringLiteral("İstanbul"));
    // The second customer rule starts at 40 + 520 = 560. Its OPERAND 0 comes after the first
    // rule's 4, so the rules are not sorted by it.
    put<qint32>(expected, 560, 0);
    put<qint32>(expected, 564, 1);
    putText(expected, 568, QStringLiteral("M-"));
    // The stock rule follows both customer rules: 40 + 2 * 520. Its text ends at 12 + 512 = 524,
    // and four zero bytes bring the first double to 528, a multiple of eight. ISKONTO3 and
    // ISKONTO4 are 0 and need no put.
    const int stok = 1080;
    put<qint32>(expected, stok + 0, 2);
    put<qint32>(expected, stok + 4, 3);
    put<qint32>(expected, stok + 8, 1);
    putText(expected, stok + 12, QStringLiteral("ÇAY"));
    put<double>(expected, stok + 528, 12.5);
    put<double>(expected, stok + 536, 5.0);
    put<double>(expected, stok + 544, 2.5);
    EXPECT_EQ(s, expected);

    // The next protocol carries only its own rows.
    const auto next = readProtocolPage(CreateProtokolStream(m_path, 5));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->header.ID, 8);
    EXPECT_EQ(next->header.KDVDAHIL, 0);
    ASSERT_EQ(next->cariler.size(), 1u);
    EXPECT_EQ(WideArrayToStr(next->cariler[0].FLDVALUE), QStringLiteral("başka"));
    EXPECT_TRUE(next->stoklar.empty());
    ASSERT_EQ(next->kampanyalar.size(), 1u);
    const auto& k = next->kampanyalar[0];
    EXPECT_EQ(k.STOKID, 77);
    EXPECT_EQ(k.MIKTAR, 10.0);
    EXPECT_EQ(k.FIATTIP, 1);
    EXPECT_EQ(k.FIAT, 3.0);
    EXPECT_EQ(k.ISKONTO4, 4.0);
    EXPECT_EQ(k.OPSIYONGUN, 30);
    EXPECT_EQ(k.HEDEFSTOK, 78);
    EXPECT_EQ(k.HEDEFMIKTAR, 1.0);

    EXPECT_TRUE(CreateProtokolStream(m_path, 8).isEmpty());
}

TEST_F(StoreDownloads, ValueTheLayoutCannotHoldIsAnError)
{
    // SQLite stores text that is not a number even in an integer column, so the insert succeeds
    // and the error has to come from the download.
    run("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES ('fatura', 1, 'x')");
    try {
        CreateDizaynStream(m_path);
        FAIL() << "expected AdapterError";
    } catch (const AdapterError& e) {
        // The message must name the column, so that the bad value can be found in the store.
        EXPECT_TRUE(e.message().contains(QLatin1String("PRNTYPE"))) << e.message().toStdString();
    }
}
