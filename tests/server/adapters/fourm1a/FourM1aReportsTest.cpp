// The commission operations and list texts of the 4M1A adapter, run on its
// connection as a caller would run them.

#include "FourM1aUploads.h"

#include "adapters/fourm1a/Tvl4m1ADM.h"
#include "core/Clock.h"
#include "demoerp/FirebirdConnection.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace vl::test;
using vl::server::QueryRows;
using vl::server::Tvl4m1ADM;
using vl::server::TvlUniversalDataMod;

namespace {

// An adapter over a copy of the back office with the extra tables, made and
// used on the test's thread; rows a test needs are added first.
class ReportsAdapter {
public:
    explicit ReportsAdapter(const QStringList& rows = {})
    {
        const QString path = m_dir.filePath(QStringLiteral("4M1A.FDB"));
        FourM1aTestServer::copyGeneratedWithExtraTables(path);
        {
            vl::tools::FirebirdConnection connection(path);
            for (const QString& sql : rows) {
                QSqlQuery q(connection.db());
                EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            }
        }
        QFile f(m_dir.filePath(QStringLiteral("VELMORA.DAT")));
        if (f.open(QIODevice::WriteOnly))
            f.write("[GENEL]\r\nERP=4M1A\r\n[DATABASE]\r\nUSER=SYSDBA\r\nDATABASE=" + path.toUtf8() + "\r\n");
        f.close();
        adapter = TvlUniversalDataMod::create<Tvl4m1ADM>(m_dir.path());
        adapter->ConnectToDB();
    }

    QueryRows rows(const QString& sql) { return adapter->openQ(sql); }

    std::unique_ptr<Tvl4m1ADM> adapter;

private:
    QTemporaryDir m_dir;
};

// A movement of salesperson `plasiyer` on `tarih` carrying a commission percent.
QString primliHareket(qint32 key, qint32 plasiyer, const char* tarih, double prim, double borc)
{
    return QStringLiteral("INSERT INTO CARIHAREKETLER (IDCARIHAREKET, IDFIRMA, IDISLEM, BELGENO, ALACAK, BORC, PRIM, "
                          "TARIH, IDPLASIYER, KASAHAREKET) VALUES (%1, %2, 4, 'P-%1', 0, %3, %4, '%5', %6, 0)")
        .arg(key)
        .arg(BackOffice::get().cariler[0])
        .arg(borc)
        .arg(prim)
        .arg(QLatin1String(tarih))
        .arg(plasiyer);
}

} // namespace

TEST(FourM1aReports, CommissionListsOneMonthAndPaymentsAreBooked)
{
    const BackOffice& b = BackOffice::get();
    ReportsAdapter a({primliHareket(900001, b.personel, "2021-05-10", 2, 200),
                      primliHareket(900002, b.personel, "2021-05-31", 5, 40),
                      primliHareket(900003, b.personel, "2021-06-01", 2, 1000),
                      primliHareket(900004, b.personel, "2021-05-12", 0, 70)});

    // The caller binds the salesperson.
    QString list = a.adapter->primListSQL(5, 2021);
    ASSERT_TRUE(list.contains(QStringLiteral(":KARTNO")));
    const QueryRows all = a.rows(list.replace(QStringLiteral(":KARTNO"), QString::number(b.personel)));
    ASSERT_EQ(all.size(), 2u) << "May 2021, movements with a commission only";
    EXPECT_EQ(text(all[0], "BELGENO"), QStringLiteral("P-900001"));
    EXPECT_DOUBLE_EQ(number(all[0], "PRIMTUTARI"), 4);
    EXPECT_EQ(text(all[0], "ISLEM"), QStringLiteral("Satış Faturası"));
    EXPECT_DOUBLE_EQ(number(all[1], "TUTAR"), 40);
    EXPECT_DOUBLE_EQ(number(all[1], "PRIMTUTARI"), 2);

    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(17, 45, 10))));
    a.adapter->primOdeme(b.personel, 5, 2021, 12.5);
    vl::Clock::setInstance(nullptr);
    const QueryRows odeme = a.rows(QStringLiteral("SELECT * FROM TBLPRIMODEME"));
    ASSERT_EQ(odeme.size(), 1u);
    EXPECT_DOUBLE_EQ(number(odeme.front(), "ODEME"), 12.5);
    EXPECT_EQ(integer(odeme.front(), "AY"), 5);
    const QueryRows booked = a.rows(QStringLiteral("SELECT * FROM CARIHAREKETLER WHERE OZELKOD5 = 'VELMORA PRİM'"));
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_DOUBLE_EQ(number(booked.front(), "BORC"), 12.5);
    EXPECT_EQ(integer(booked.front(), "IDFIRMA"), -1);
    EXPECT_EQ(integer(booked.front(), "IDPLASIYER"), b.personel);
    EXPECT_EQ(integer(booked.front(), "KASAHAREKET"), 1);
    EXPECT_EQ(text(booked.front(), "OZELKOD1"), QStringLiteral("PRİM ÖDEME"));
    EXPECT_EQ(text(booked.front(), "OZELKOD2"), b.personelAdi);
    EXPECT_EQ(text(booked.front(), "SAAT"), QStringLiteral("17:45"));
    EXPECT_EQ(text(booked.front(), "TARIH"), QStringLiteral("2024-03-05"));

    bool found = false;
    for (const QSqlRecord& r : a.rows(a.adapter->SelectPersonelPrimSQL())) {
        if (integer(r, "KARTNO") != b.personel)
            continue;
        found = true;
        EXPECT_EQ(text(r, "ADSOYAD"), b.personelAdi);
        EXPECT_DOUBLE_EQ(number(r, "PRIMTUTARI"), 4 + 2 + 20);
        EXPECT_DOUBLE_EQ(number(r, "PRIMODENEN"), 12.5);
    }
    EXPECT_TRUE(found);
}

TEST(FourM1aReports, ActivityListsNameModulesAndKeepRowsWithoutCards)
{
    const BackOffice& b = BackOffice::get();
    ReportsAdapter a(
        {QStringLiteral("INSERT INTO TBLLOG (ID, TARIH, ISLEM, MODUL, PLASIYER, CARIID, ISLEMTUTARI) VALUES "
                        "(1, '2024-03-05 10:00:00', 1, 1, %1, %2, 5)")
             .arg(b.personel)
             .arg(b.cariler[0]),
         QStringLiteral("INSERT INTO TBLLOG (ID, TARIH, ISLEM, MODUL, PLASIYER, CARIID) VALUES "
                        "(2, '2024-03-05 11:00:00', 1, 14, 999999, 0)"),
         QStringLiteral("INSERT INTO TBLLOG (ID, TARIH, ISLEM, MODUL, PLASIYER, CARIID) VALUES "
                        "(3, '2024-03-05 12:00:00', 1, 15, %1, 0)")
             .arg(b.personel),
         QStringLiteral("INSERT INTO TBLVLZIYARET (ID, TARIH, PERSONEL, CARIID, ACIKLAMA) VALUES "
                        "(1, '2024-03-05 09:15:00', 999999, 999999, 'Not')"),
         QStringLiteral("INSERT INTO TBLGPSDATA (ID, TARIH, PLASIYER, CARIID, LONGITUDE, LATITUDE) VALUES "
                        "(1, '2024-03-05 09:16:00', %1, %2, 29.1, 41)")
             .arg(b.personel)
             .arg(b.cariler[0])});

    QMap<qint64, QString> names;
    for (const QSqlRecord& r : a.rows(a.adapter->LOGDataSQL()))
        names.insert(integer(r, "ID"), text(r, "ISLEMADI"));
    EXPECT_EQ(names.value(1), QStringLiteral("SATIŞ"));
    EXPECT_EQ(names.value(2), QStringLiteral("ZİYARET"));
    EXPECT_EQ(names.value(3), QStringLiteral("BİLİNMİYOR"));

    const QueryRows visits = a.rows(a.adapter->ziyaretSQL());
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(text(visits.front(), "ADSOYAD"), QString());
    EXPECT_EQ(text(visits.front(), "FIRMAADI"), QString());
    EXPECT_EQ(visits.front().value(QStringLiteral("SAAT")).toTime(), QTime(9, 15));
    EXPECT_EQ(visits.front().value(QStringLiteral("TARIH")).toDate(), QDate(2024, 3, 5));
    const QueryRows points = a.rows(a.adapter->GPSDataSQL());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(text(points.front(), "ADSOYAD"), b.personelAdi);
    EXPECT_FALSE(text(points.front(), "FIRMAADI").isEmpty());

    EXPECT_EQ(a.rows(a.adapter->SelectDepoSQL()).size(), size_t(FourM1aTestServer::generated().depots));
    const QueryRows kasalar = a.rows(a.adapter->SelectKasaSQL());
    ASSERT_EQ(kasalar.size(), size_t(FourM1aTestServer::generated().cashBoxes));
    EXPECT_EQ(text(kasalar.front(), "SUBEADI"), QStringLiteral("K01"));
}
