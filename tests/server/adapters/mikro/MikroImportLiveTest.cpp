// What the Mikro import batches do in Mikro's tables, which needs T-SQL
// itself: run only on a real SQL Server (VL_TEST_MSSQL), skipped on the
// double, which takes a batch as one statement.

#include "MikroWorldTest.h"
#include "SampleUploads.h"

#include "records/TextFields.h"
#include "records/UploadStreams.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vl::test;
using namespace vl::records;
using vl::server::QueryRows;
using vl::server::TDepoHareketTip;
using vl::server::TFaturaTip;

namespace {

// Sends whole uploads through a real adapter into a live SQL Server and reads the booked rows back
// with plain queries. A test fills a sample record, writes it to the upload's binary form and
// hands it to ReadFatura, ReadDepoHareket or ReadCariIslem; the tables then show what the batch
// computed. The settings must be in place before the adapter is made, since the adapter follows
// the schema form they name. Rows booked by one call stay for the next within a test, so later
// counts and numbers build on earlier ones.
class MikroImportLive : public MikroWorldTest {
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp only returns from that function, so IsSkipped has to be
        // asked before the world is used.
        MikroWorldTest::SetUp();
        if (IsSkipped())
            return;
        if (!server().isLive())
            GTEST_SKIP() << "T-SQL semantics: the double takes a batch as one statement";
        world().prepareImports();
        world().setSettings({{QStringLiteral("DATABASE/MIKRO16"), QStringLiteral("1")}});
        // All stock cards get the same four unit names, so the unit pointer a line ends up with
        // depends only on the name the upload carries.
        world().exec(QStringLiteral("UPDATE STOKLAR SET sto_birim1_ad = 'ADET', sto_birim2_ad = 'PAKET',"
                                    " sto_birim3_ad = 'KOLI', sto_birim4_ad = 'PALET'"));
        m_adapter = world().adapter();
    }
    QueryRows rows(const QString& sql) { return m_adapter->openQ(sql); }
    QVariant value(const QString& sql) { return m_adapter->GetDBValue(sql, QVariant()); }
    // Takes the same path as a device's document: the records are serialised first, so the adapter
    // has to parse them again. Orders go this way too, told apart by the kind alone.
    void send(TFaturaTip tip, const FaturaStream& f) { m_adapter->ReadFatura(tip, writeDocument(f.header, f.lines)); }
    // Only the total differs from the sample. It is one of the values in the duplicate log's
    // entry, so documents sent in one test are given different totals.
    FaturaStream document(double tutari)
    {
        FaturaStream f = sampleFatura();
        f.header.TUTARI = tutari;
        return f;
    }

    std::unique_ptr<TestMikro> m_adapter;
};

// Turns one column into text in the query's own row order, so callers need an ORDER BY when the
// order matters.
QStringList column(const QueryRows& rows, int index = 0)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.value(index).toString();
    return out;
}

} // namespace

TEST_P(MikroImportLive, InvoiceLinesFromZeroWaybillLinesFromOneAndUnitsByName)
{
    FaturaStream f = document(118);
    // Net is 118 - 18 + 5 + 2 = 107 and the discounts come to 7, which gives the percentage used
    // for the lines below.
    f.header.KDV = 18;
    f.header.ALTISKONTO1 = 5;
    f.header.ALTISKONTO2 = 0;
    f.header.SATIRISKONTOSU = 2;
    // KOLI is the third unit name set in SetUp, so the pointer is 3. KUTU is none of the four and
    // falls back to the first unit, 1.
    StrToShortWideArray(QStringLiteral("KOLI"), f.lines[0].BIRIMADI);
    StrToShortWideArray(QStringLiteral("KUTU"), f.lines[1].BIRIMADI);
    send(TFaturaTip::ftSatis, f);
    EXPECT_EQ(
        column(rows(QStringLiteral("SELECT sth_satirno, sth_birim_pntr FROM STOK_HAREKETLERI ORDER BY sth_satirno"))),
        (QStringList{"0", "1"}));
    EXPECT_EQ(column(rows(QStringLiteral("SELECT sth_birim_pntr FROM STOK_HAREKETLERI ORDER BY sth_satirno"))),
              (QStringList{"3", "1"}));
    // 2 × 120 at 7 / 107 = 6.5421 %.
    EXPECT_NEAR(value(QStringLiteral("SELECT sth_iskonto1 FROM STOK_HAREKETLERI WHERE sth_satirno = 0")).toDouble(),
                15.701, 0.0001);
    // The account row carries the document's full total, not the net of 107 that the discount
    // percentage is taken from.
    EXPECT_NEAR(value(QStringLiteral("SELECT cha_meblag FROM CARI_HESAP_HAREKETLERI")).toDouble(), 118, 0.0001);

    // Waybills book stock lines only, with no account row, and their lines count from 1 again for
    // each document.
    send(TFaturaTip::ftSatisIrsaliye, document(200));
    send(TFaturaTip::ftSatisIrsaliye, document(201));
    EXPECT_EQ(column(rows(QStringLiteral("SELECT sth_satirno FROM STOK_HAREKETLERI WHERE sth_evraktip = 1"
                                         " ORDER BY sth_evrakno_sira, sth_satirno"))),
              (QStringList{"1", "2", "1", "2"}));
    // The invoice took sequence 1 on the empty table, so the two waybills follow with 2 and 3.
    EXPECT_EQ(column(rows(QStringLiteral("SELECT DISTINCT sth_evrakno_sira FROM STOK_HAREKETLERI"
                                         " ORDER BY sth_evrakno_sira"))),
              (QStringList{"1", "2", "3"}))
        << "each waybill has a sequence of its own";
    // With the total, VAT and discounts at zero the net is zero as well, and the percentage must
    // not be divided by it.
    FaturaStream nothing = document(0);
    nothing.header.KDV = nothing.header.ALTISKONTO1 = nothing.header.SATIRISKONTOSU = 0;
    send(TFaturaTip::ftSatis, nothing);
    // The two rows are the first invoice and this one; the waybills between them added none.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CARI_HESAP_HAREKETLERI")).toInt(), 2)
        << "a document of nothing is written";
}

TEST_P(MikroImportLive, OrderLinesCarryTheirAmountAndDiscount)
{
    FaturaStream f = document(118);
    f.header.KDV = 18;
    f.header.ALTISKONTO1 = 5;
    f.header.SATIRISKONTOSU = 2;
    // A copy of the first line makes the third, so both share a price and differ only in the
    // quantity set below.
    f.lines.push_back(f.lines.front());
    const double quantities[] = {2, 1, 5};
    for (std::size_t i = 0; i < 3; ++i)
        f.lines[i].MIKTARI = quantities[i];
    send(TFaturaTip::ftVerilenSiparis, f);
    const QueryRows r = rows(
        QStringLiteral("SELECT sip_satirno, sip_tutar, sip_iskonto_1, sip_tip FROM SIPARISLER ORDER BY sip_satirno"));
    ASSERT_EQ(r.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double amount = quantities[i] * f.lines[i].FIYATI;
        EXPECT_EQ(r[i].value(0).toInt(), static_cast<int>(i));
        EXPECT_NEAR(r[i].value(1).toDouble(), amount, 0.0001);
        // The percentage is rounded to four places before it is applied, then the amount is
        // rounded again. For 5 × 120 = 600 that gives 39.2526; the unrounded 7 / 107 would give
        // 39.2523, which the tolerance rejects.
        EXPECT_NEAR(r[i].value(2).toDouble(), std::round(amount * 6.5421 / 100 * 10000) / 10000, 0.0001);
        EXPECT_EQ(r[i].value(3).toInt(), 0);
    }
}

TEST_P(MikroImportLive, AMovementIsNumberedAfterTheWholeTableWithMikrosDepots)
{
    // The highest number in the table belongs to another series, yet the movement continues from
    // it: 1233 gives 1234.
    world().insert(QStringLiteral("STOK_HAREKETLERI"), {{"sth_evrakno_sira", 1233}, {"sth_evrakno_seri", "X"}});
    const DepoHareketStream d = sampleDepoHareket();
    m_adapter->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, writeDocument(d.header, d.lines));
    EXPECT_EQ(column(rows(QStringLiteral("SELECT sth_evrakno_seri, sth_belge_no, sth_cikis_depo_no, sth_giris_depo_no"
                                         " FROM STOK_HAREKETLERI WHERE sth_tip = 2"))),
              (QStringList{"VL1234", "VL1234"}));
    // The upload names its depots by VLID, 1 for the source and 2 for the target; the rows must
    // hold the dep_no of those depots, 3 and 5.
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(sth_cikis_depo_no) FROM STOK_HAREKETLERI WHERE sth_tip = 2")).toInt(),
              3);
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(sth_giris_depo_no) FROM STOK_HAREKETLERI WHERE sth_tip = 2")).toInt(),
              5);
}

TEST_P(MikroImportLive, CollectionsRoundToCentsAndNumberTheirPapersPerPrefix)
{
    CollectionStream cash = sampleCollection(CollectionKind::Nakit);
    cash.items[0].TUTAR = 150.255;
    cash.header.TUTARI = 150.255;
    m_adapter->ReadCariIslem(0, writeCollection(cash));
    // The half cent goes up, and the tolerance is tight enough to reject a stored 150.255.
    EXPECT_NEAR(value(QStringLiteral("SELECT cha_meblag FROM CARI_HESAP_HAREKETLERI")).toDouble(), 150.26, 0.00001);
    EXPECT_EQ(value(QStringLiteral("SELECT cha_kasa_hizkod FROM CARI_HESAP_HAREKETLERI")).toString(),
              QStringLiteral("K02"));
    // No cash box has key 99, so the code falls back to 1 and the collection is still booked. The
    // amount of 10 tells this row from the first.
    cash.header.KASA = 99;
    cash.header.TUTARI = cash.items[0].TUTAR = 10;
    m_adapter->ReadCariIslem(0, writeCollection(cash));
    EXPECT_EQ(
        value(QStringLiteral("SELECT cha_kasa_hizkod FROM CARI_HESAP_HAREKETLERI WHERE cha_meblag = 10")).toString(),
        QStringLiteral("1"))
        << "an unknown cash box";

    // An older paper under the MC prefix: the next cheque takes 42 although the year in the
    // reference changes, while the card's MK prefix has no paper yet and starts at 1.
    world().insert(QStringLiteral("CARI_HESAP_HAREKETLERI"), {{"cha_trefno", "MC-000-000-2021-00000041"}});
    CollectionStream c = sampleCollection(CollectionKind::Cek);
    StrToWideArray(QStringLiteral("Kesideyeri Uzun Ad"), c.cekler[0].KESIDEYERI);
    const CollectionStream kart = sampleCollection(CollectionKind::Kart);
    c.items.push_back(kart.items.front());
    c.kartlar = kart.kartlar;
    // The header's count and total are brought into step with the added card item.
    c.header.HAREKETSAYISI = 2;
    c.header.TUTARI += kart.header.TUTARI;
    m_adapter->ReadCariIslem(0, writeCollection(c));
    // Kinds 1 and 19 are the cheque and the card, which leaves out the cash rows booked above. The
    // line number is selected for the order; the reference is column 1.
    EXPECT_EQ(column(rows(QStringLiteral("SELECT cha_satir_no, cha_trefno FROM CARI_HESAP_HAREKETLERI"
                                         " WHERE cha_cinsi IN (1, 19) ORDER BY cha_satir_no")),
                     1),
              (QStringList{"MC-000-000-2024-00000042", "MK-000-000-2024-00000001"}));
    EXPECT_EQ(column(rows(QStringLiteral("SELECT sck_tip FROM ODEME_EMIRLERI ORDER BY sck_tip"))),
              (QStringList{"0", "6"}));
    // The drawer's place is cut to 14 characters, so the 18 sent lose their last four.
    EXPECT_EQ(value(QStringLiteral("SELECT sck_kesideyeri FROM ODEME_EMIRLERI WHERE sck_tip = 0")).toString(),
              QStringLiteral("Kesideyeri Uzu"));
}

TEST_P(MikroImportLive, TheOlderFormPostsToTheKeySchemesCustomerAndStockCard)
{
    world().setSettings({{QStringLiteral("DATABASE/MIKRO16"), QStringLiteral("0")}});
    // Record keys that differ from the devices' keys.
    world().exec(QStringLiteral("UPDATE CARI_HESAPLAR SET cari_RECid_RECno = 99"));
    world().exec(QStringLiteral("UPDATE STOKLAR SET sto_RECid_RECno = sto_plu_no + 100"));
    // The adapter from SetUp was made for the version-16 form, so the changed setting needs a new
    // one.
    m_adapter = world().adapter();
    send(TFaturaTip::ftSatis, sampleFatura());
    EXPECT_EQ(value(QStringLiteral("SELECT cha_kod FROM CARI_HESAP_HAREKETLERI")).toString(), QStringLiteral("120.01"));
    EXPECT_EQ(column(rows(QStringLiteral("SELECT sth_stok_kod FROM STOK_HAREKETLERI ORDER BY sth_satirno"))),
              (QStringList{"S3", "S6"}));
}

// SetUp skips these, so a run without a live server reports the tests as skipped.
INSTANTIATE_TEST_SUITE_P(OnDouble, MikroImportLive, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, MikroImportLive, ::testing::Values(ErpServerKind::Live));
