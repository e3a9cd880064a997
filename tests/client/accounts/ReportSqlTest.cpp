/*
 * Runs the composed report texts against a filled client database and compares the rows they give.
 * Each report has two queries, a summary (ozetSql) and a detail list (detaySql), and both go
 * through check, which compares the row count and the first and last row. The other tests cover
 * the activity and account movement reports, the buttons offered for each kind, and which codes
 * need a customer.
 */
#include "ReportWorld.h"

#include "client/accounts/ReportSql.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vl::client {
namespace {

using R = TReportType;

// Rows are compared as one text of NAME=value parts joined by "|", in the order of columns. Only
// the outer two rows are spelled out; count covers those between.
struct Expect {
    QStringList columns;
    int count;
    QString first;
    QString last;
};

struct Case {
    const char* name;
    R kind;
    int code;
    int customer;
    // Groups whose order the report leaves open are compared sorted.
    bool sorted;
    Expect ozet;
    Expect detay;
};

QStringList cols(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(','));
}

// With sorted set, rows are ordered as plain text by character code, not by Turkish rules: "NAKİT"
// comes before "ÇEK", and "SF10" before "SF9".
void check(test::ReportWorld& world, const QString& sql, const Expect& e, bool sorted)
{
    QStringList rows = world.rows(sql, e.columns);
    if (sorted)
        std::sort(rows.begin(), rows.end());
    // Stops this helper on a wrong count, so first and last are not taken from an empty list. It
    // returns only from the helper; the caller goes on with its next query.
    ASSERT_EQ(rows.size(), e.count) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows.first().toStdString(), e.first.toStdString());
    EXPECT_EQ(rows.last().toStdString(), e.last.toStdString());
}

TEST(ReportSql, EveryReportRunsOnTheDeviceAndGivesItsRows)
{
    test::ReportWorld world;
    // Handed to compose as the day of the report. The case of counts dated today expects this very
    // date in its rows.
    const QString today = QStringLiteral("02.05.2024");
    // Firma n buys n ADET of Çay and one KOLI of Şeker, which is 6 main units. Firma 12 therefore
    // has 12 + 6 = 18 and Firma 01 has 7. Over all twelve, Çay makes 1 + 2 + ... + 12 = 78 and
    // Şeker 12 x 6 = 72, or 12 where the report keeps the sold unit. In the profit report Çay
    // brings 312 / 78 = 4 and Şeker 1440 / 72 = 20 a unit, so Firma 12 comes to 12 x 4 + 6 x 20 =
    // 168.
    const Case cases[] = {
        {"all sales",
         R::rtSatis,
         0,
         0,
         false,
         {cols("BASLIK,TUTAR"), 12, "BASLIK=Firma 01|TUTAR=30.25", "BASLIK=Firma 12|TUTAR=140.25"},
         {cols("ACIKLAMA,KARTNO,BELGETARIH,TARIH,ENTEGRE,GIREN,TUTARI,OZELKOD1"), 12,
          "ACIKLAMA=Firma 01|KARTNO=101|BELGETARIH=01.04.2024|TARIH=01.04.2024\\\\SF1|ENTEGRE=1|GIREN=30.25|"
          "TUTARI=30.25|OZELKOD1=O1",
          "ACIKLAMA=Firma 12|KARTNO=112|BELGETARIH=12.04.2024|TARIH=12.04.2024\\\\SF12|ENTEGRE=0|GIREN=140.25|"
          "TUTARI=140.25|OZELKOD1=O1"}},
        {"sales of one customer",
         R::rtSatis,
         1,
         3,
         false,
         {cols("BASLIK,TUTAR"), 1, "BASLIK=Firma 03|TUTAR=50.25", "BASLIK=Firma 03|TUTAR=50.25"},
         {cols("KARTNO,BELGENO"), 1, "KARTNO=103|BELGENO=SF3", "KARTNO=103|BELGENO=SF3"}},
        {"ten best: quantities in main units, largest first, cut at ten",
         R::rtSatis,
         2,
         0,
         false,
         {cols("BASLIK,TUTAR"), 10, "BASLIK=Firma 12|TUTAR=18", "BASLIK=Firma 03|TUTAR=9"},
         {cols("ACIKLAMA,TARIH,TUTARI,KARTNO"), 2, "ACIKLAMA=Çay|TARIH=S1|TUTARI=78|KARTNO=-1",
          "ACIKLAMA=Şeker|TARIH=S2|TUTARI=72|KARTNO=-1"}},
        {"ten least",
         R::rtSatis,
         3,
         0,
         false,
         {cols("BASLIK,TUTAR"), 10, "BASLIK=Firma 01|TUTAR=7", "BASLIK=Firma 10|TUTAR=16"},
         {cols("ACIKLAMA,TUTARI"), 2, "ACIKLAMA=Şeker|TUTARI=72", "ACIKLAMA=Çay|TUTARI=78"}},
        {"profit: a stock without cost counts its whole price",
         R::rtSatis,
         6,
         0,
         false,
         {cols("BASLIK,TUTAR"), 12, "BASLIK=Firma 12|TUTAR=168", "BASLIK=Firma 01|TUTAR=124"},
         {cols("ACIKLAMA,TUTARI,GIREN"), 2, "ACIKLAMA=Şeker|TUTARI=1440|GIREN=1440.00",
          "ACIKLAMA=Çay|TUTARI=312|GIREN=312.00"}},
        {"stock detail of one customer: prices with VAT",
         R::rtSatis,
         7,
         3,
         true,
         {cols("BASLIK,TUTAR,OZELKOD1"), 2, "BASLIK=Çay|TUTAR=3|OZELKOD1=ADET", "BASLIK=Şeker|TUTAR=1|OZELKOD1=KOLI"},
         {cols("ACIKLAMA,BELGENO,TARIH,TUTARI,GIREN"), 2,
          "ACIKLAMA=Çay|BELGENO=SF3|TARIH=3 ADET x 11.8 TL|TUTARI=35.40|GIREN=35.40",
          "ACIKLAMA=Şeker|BELGENO=SF3|TARIH=1 KOLI x 21.6 TL|TUTARI=21.60|GIREN=21.60"}},
        {"stock detail of every customer",
         R::rtSatis,
         8,
         0,
         true,
         {cols("BASLIK,TUTAR"), 2, "BASLIK=Çay|TUTAR=78", "BASLIK=Şeker|TUTAR=12"},
         {cols("BELGENO,ACIKLAMA"), 24, "BELGENO=SF10|ACIKLAMA=Çay", "BELGENO=SF9|ACIKLAMA=Şeker"}},
        {"collections by kind and by bank",
         R::rtTahsilat,
         0,
         0,
         true,
         {cols("BASLIK,ACIKLAMA,TUTAR"), 4, "BASLIK=NAKİT|ACIKLAMA=|TUTAR=125.00", "BASLIK=ÇEK|ACIKLAMA=|TUTAR=200.00"},
         {cols("KARTNO,ACIKLAMA,BELGETARIH,TUTARI,ENTEGRE"), 2,
          "KARTNO=1|ACIKLAMA=Firma 01|BELGETARIH=20.04.2024|TUTARI=450.00|ENTEGRE=0",
          "KARTNO=2|ACIKLAMA=Firma 02|BELGETARIH=21.04.2024|TUTARI=75.00|ENTEGRE=0"}},
        {"collections of one customer",
         R::rtTahsilat,
         1,
         1,
         true,
         {cols("BASLIK,TUTAR"), 3, "BASLIK=NAKİT|TUTAR=100", "BASLIK=ÇEK|TUTAR=200"},
         {cols("KARTNO,BELGETARIH"), 1, "KARTNO=1|BELGETARIH=2024-04-20", "KARTNO=1|BELGETARIH=2024-04-20"}},
        {"transfers with their exit and entry depots",
         R::rtDepoHareket,
         4,
         0,
         false,
         {cols("BASLIK,TUTAR"), 1, "BASLIK=Merkez|TUTAR=9", "BASLIK=Merkez|TUTAR=9"},
         {cols("KARTNO,ACIKLAMA,TARIH,BELGETARIH,TUTARI,OZELKOD1,OZELKOD2"), 1,
          "KARTNO=7|ACIKLAMA=Merkez|TARIH=30.04.2024\\\\Araç|BELGETARIH=30.04.2024|TUTARI=9|OZELKOD1=Giriş Deposu: "
          "ARC|OZELKOD2=X",
          "KARTNO=7|ACIKLAMA=Merkez|TARIH=30.04.2024\\\\Araç|BELGETARIH=30.04.2024|TUTARI=9|OZELKOD1=Giriş Deposu: "
          "ARC|OZELKOD2=X"}},
        {"counts dated today",
         R::rtSayim,
         4,
         0,
         false,
         {cols("BASLIK,TUTAR"), 2, "BASLIK=Depo|TUTAR=9", "BASLIK=Raf A|TUTAR=7"},
         {cols("ACIKLAMA,KARTNO,TARIH,BELGETARIH,TUTARI,ENTEGRE"), 2,
          "ACIKLAMA=Depo|KARTNO=-1|TARIH=02-05-2024|BELGETARIH=02.05.2024|TUTARI=9|ENTEGRE=0",
          "ACIKLAMA=Raf A|KARTNO=-1|TARIH=02-05-2024|BELGETARIH=02.05.2024|TUTARI=7|ENTEGRE=1"}},
        {"requests with the salesperson's name",
         R::rtTalep,
         4,
         0,
         false,
         {cols("BASLIK,TUTAR"), 1, "BASLIK=Ali Veli|TUTAR=5", "BASLIK=Ali Veli|TUTAR=5"},
         {cols("KARTNO,ACIKLAMA,BELGETARIH,TUTARI"), 1, "KARTNO=3|ACIKLAMA=Çay|BELGETARIH=29.04.2024|TUTARI=5",
          "KARTNO=3|ACIKLAMA=Çay|BELGETARIH=29.04.2024|TUTARI=5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = ReportSql::compose(c.kind, c.code, c.customer, QStringLiteral("Firma"),
                                          QDate::fromString(today, QStringLiteral("dd.MM.yyyy")));
        // compose gives no value for a code the kind does not have, so this must hold before r is
        // read.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->reportType, c.kind);
        check(world, r->ozetSql, c.ozet, c.sorted);
        check(world, r->detaySql, c.detay, c.sorted);
    }
}

TEST(ReportSql, ActivityAndAccountMovementsRunOnTheView)
{
    test::ReportWorld world;
    const ReportViewRequest f = ReportSql::faaliyet();
    EXPECT_EQ(f.reportType, R::rtFaaliyet);
    EXPECT_TRUE(f.onlyListPrint);
    // The 525 is the sum of the two collections, 450 and 75. Row order is not part of this check,
    // so it only looks for the row.
    EXPECT_TRUE(world.rows(f.ozetSql, cols("BASLIK,TUTAR")).contains(QStringLiteral("BASLIK=THSLT|TUTAR=525.00")));
    const QStringList detail = world.rows(f.detaySql, cols("KARTNO,ACIKLAMA,TARIH,ISLEM,CIKAN"));
    // The twelve sales and the two collections make 14 rows.
    EXPECT_EQ(detail.size(), 14);
    EXPECT_TRUE(detail.contains(
        QStringLiteral("KARTNO=1|ACIKLAMA=Firma 01|TARIH=THSLT\\\\20.04.2024\\\\T1|ISLEM=THSLT|CIKAN=450.00")));

    // Needs only the customer's number. It carries the kind rtSayim, so code that goes by
    // reportType alone cannot tell it from a count report; the title and the hidden tool bar
    // differ.
    const ReportViewRequest h = ReportSql::hesapHareketleri(1);
    EXPECT_EQ(h.title, QStringLiteral("Hesap Hareketleri"));
    EXPECT_EQ(h.reportType, R::rtSayim);
    EXPECT_FALSE(h.toolBarVisible);
    QStringList summary = world.rows(h.ozetSql, cols("BASLIK,TUTAR"));
    // The summary promises no order of its groups, so they are sorted before comparing.
    std::sort(summary.begin(), summary.end());
    EXPECT_EQ(summary,
              (QStringList{QStringLiteral("BASLIK=SAT.FAT|TUTAR=30.25"), QStringLiteral("BASLIK=TAHSİLAT|TUTAR=450")}));
    EXPECT_TRUE(world.rows(h.detaySql, cols("ACIKLAMA,TARIH"))
                    .contains(QStringLiteral("ACIKLAMA=SAT.FAT|TARIH=01-04-2024\\\\SF1")));
}

TEST(ReportSql, ButtonsOfEachKind)
{
    struct Case {
        R kind;
        bool karlilik;
        QList<int> codes;
    };
    // The lists are in button order, not sorted by code. Code 6, the profit report, needs the
    // right and also a kind that has it: rtAlis goes without it even when the right is given. The
    // three depot buttons share code 4, so a code does not always identify one button.
    const Case cases[] = {
        {R::rtSatis, true, {0, 1, 6, 7, 8, 2, 3}},
        {R::rtSatis, false, {0, 1, 7, 8, 2, 3}},
        {R::rtStokCikis, true, {0, 1, 6, 7, 8, 2, 3}},
        {R::rtAlis, true, {0, 1, 7, 8, 2, 3}},
        {R::rtTahsilat, true, {0, 1}},
        {R::rtDepoHareket, false, {4, 4, 4}},
        {R::rtSayim, false, {4}},
        {R::rtTalep, false, {4}},
        {R::rtFaaliyet, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        QList<int> codes;
        for (const auto& b : ReportSql::buttons(c.kind, c.karlilik))
            codes.append(b.code);
        EXPECT_EQ(codes, c.codes);
    }
    EXPECT_EQ(ReportSql::buttons(R::rtAlisIAde, false).first().text, QStringLiteral("Tüm Alım İadeleri"));
    // Codes 1 and 7 are reports on one customer and need the picker first; 8 is the stock detail
    // over all customers and does not.
    EXPECT_TRUE(ReportSql::asksCustomer(R::rtSatis, 7));
    EXPECT_TRUE(ReportSql::asksCustomer(R::rtTahsilat, 1));
    EXPECT_FALSE(ReportSql::asksCustomer(R::rtSatis, 8));
    // Code 4 belongs to the depot, count and request kinds; asked for sales, it must give no
    // report instead of some other one.
    EXPECT_FALSE(ReportSql::compose(R::rtSatis, 4, 0, {}, {}).has_value());
    EXPECT_EQ(ReportSql::compose(R::rtSatis, 1, 3, QStringLiteral("Firma 03"), {})->title,
              QStringLiteral("Firma 03 Satışlar"));
}

} // namespace
} // namespace vl::client
