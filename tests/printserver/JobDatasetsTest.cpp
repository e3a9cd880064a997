// How the records of a job fill the report's datasets.

#include "JobDatasets.h"

#include "records/PrintBlocks.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace vl;
using namespace vl::print;
using namespace vl::records;

namespace {

// Fills report datasets from wire records built in memory and reads the rows back. Each test first
// defines the datasets on an empty ReportData, since the Read and Fill functions put their rows
// into those definitions, then looks at derived amounts, skipped entries, dates and text lengths.
// The helpers start from a zeroed record, so a field a test does not set counts as zero or empty.
TSFaturaDetay line(float fiyati, float miktari, float kdv)
{
    TSFaturaDetay d = zeroed<TSFaturaDetay>();
    StrToShortWideArray(QStringLiteral("Çay"), d.Cinsi);
    d.FIYATI = fiyati;
    d.MIKTARI = miktari;
    d.KDV = kdv;
    return d;
}

TSKDVMatrahlari vat(float matrah, float kdv, float tutar)
{
    TSKDVMatrahlari k = zeroed<TSKDVMatrahlari>();
    k.Matrah = matrah;
    k.KDV = kdv;
    k.KDVTutari = tutar;
    return k;
}

} // namespace

TEST(JobDatasets, DerivedLineAmounts)
{
    ReportData d;
    defineJobDatasets(d);
    ReadFaturaDetay(d, {line(10, 3, 18), line(2.5f, 4, 8)});
    const auto& rows = d.rows(dataset::ftFaturaDetay);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("TUTARI")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("KDVDAHILFIYAT")).toDouble(), 11.8);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("KDVDAHILTUTAR")).toDouble(), 35.4);
    EXPECT_DOUBLE_EQ(rows[1].value(QStringLiteral("TUTARI")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows[1].value(QStringLiteral("KDVDAHILFIYAT")).toDouble(), 2.7);
    EXPECT_EQ(rows[0].value(QStringLiteral("CINSI")).toString(), QStringLiteral("Çay"));

    ReadFaturaDetay(d, {});
    EXPECT_TRUE(d.rows(dataset::ftFaturaDetay).empty()) << "every job refills its datasets";
}

TEST(JobDatasets, VatEntriesWithABaseOnly)
{
    ReportData d;
    defineJobDatasets(d);
    // The block holds five entries whether used or not; those without a base give no row, so five
    // blank ones leave the dataset empty.
    ReadKdvMatrah(d, std::vector<TSKDVMatrahlari>(5, zeroed<TSKDVMatrahlari>()));
    EXPECT_TRUE(d.rows(dataset::kdvMatrah).empty());

    ReadKdvMatrah(d, {vat(100, 18, 18), vat(0.1f, 8, 0.008f), vat(0, 0, 0), vat(0, 0, 0), vat(0, 0, 0)});
    const auto& rows = d.rows(dataset::kdvMatrah);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("KDVTUTARI")), QVariant(QStringLiteral("18")));
    // The tax amount is stored as text, in the shortest form of the Single; widened to a double
    // first, it would show stray digits.
    EXPECT_EQ(rows[1].value(QStringLiteral("KDVTUTARI")), QVariant(QStringLiteral("0.008")));
    EXPECT_FLOAT_EQ(float(rows[1].value(QStringLiteral("MATRAH")).toDouble()), 0.1f);
}

TEST(JobDatasets, HeaderCustomerAndMovement)
{
    ReportData d;
    defineJobDatasets(d);
    TSFatura f = zeroed<TSFatura>();
    // Singles a hair off their kuruş, as the device writes them.
    f.KDVT = 325.31f;
    f.OTVT = 10.2f;
    f.Tutari = 4494.82f;
    // The whole part counts days from 30.12.1899 and the fraction is the time of day: 45000 is
    // 15.03.2023 and .5 is noon.
    f.Tarih = 45000.5;
    StrToShortWideArray(QStringLiteral("A-17"), f.BelgeNo);
    ReadFaturaBaslik(d, f);
    const auto& baslik = d.rows(dataset::ftFaturaBaslik).at(0);
    // As a double, the Single 4494.82f is not 4494.82, so this comparison holds only if the amount
    // is rounded to its kuruş on the way in. The total is then 4494.82 + 325.31 + 10.20 = 4830.33.
    EXPECT_DOUBLE_EQ(baslik.value(QStringLiteral("ARATOPLAM")).toDouble(), 4494.82);
    EXPECT_DOUBLE_EQ(baslik.value(QStringLiteral("KDVT")).toDouble(), 325.31);
    EXPECT_DOUBLE_EQ(baslik.value(QStringLiteral("OTVT")).toDouble(), 10.2);
    EXPECT_DOUBLE_EQ(baslik.value(QStringLiteral("TUTARI")).toDouble(), 4830.33) << "the net with both taxes";
    EXPECT_EQ(baslik.value(QStringLiteral("TARIH")).toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
              QStringLiteral("15.03.2023 12:00"));
    EXPECT_FALSE(baslik.value(QStringLiteral("SAAT")).isValid()) << "day 0 is no date";

    TSCariKart c = zeroed<TSCariKart>();
    StrToWideArray(QString(254, QLatin1Char('a')), c.Adres);
    StrToShortWideArray(QString(63, QLatin1Char('1')), c.TCKimlikNo);
    ReadCariBlock(d, c);
    const auto& cari = d.rows(dataset::ftCari).at(0);
    EXPECT_EQ(cari.value(QStringLiteral("ADRES")).toString().size(), 254);
    EXPECT_EQ(cari.value(QStringLiteral("TCKIMLIKNO")).toString().size(), 60) << "cut to the field's 60";

    TSDepoHareketDetay m = zeroed<TSDepoHareketDetay>();
    m.MIKTARI = 4;
    QByteArray block;
    appendRecord(block, m);
    appendRecord(block, m);
    // Four bytes are too few for a third record, so they must add no row.
    block.append("tail");
    FillDepoHareket(d, QStringLiteral("Merkez"), QStringLiteral("Araç"), block, QString(200, QChar(u'Ş')));
    EXPECT_EQ(d.rows(dataset::dhDetay).size(), 2u);
    EXPECT_EQ(d.rows(dataset::dhBaslik).at(0).value(QStringLiteral("PERSONEL")).toString().size(), 128);
}

TEST(JobDatasets, ShortestTextOfASingle)
{
    EXPECT_EQ(shortestText(18.0f), QStringLiteral("18"));
    // 0.1f widened to a double would print as 0.10000000149; the shortest text that still names
    // the same Single is 0.1.
    EXPECT_EQ(shortestText(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(shortestText(1234.56f), QStringLiteral("1234.56"));
    EXPECT_EQ(shortestText(-2.5f), QStringLiteral("-2.5"));
}
