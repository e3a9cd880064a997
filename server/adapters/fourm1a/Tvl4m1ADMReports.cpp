// Commission listing and payment, and the list texts of the 4M1A adapter.

#include "Tvl4m1ADM.h"

#include "FourM1aReportSql.h"

#include "core/Clock.h"

namespace vl::server {

// Like the other list methods here, only makes the SELECT text with month and year in it; running
// it is left to the caller.
QString Tvl4m1ADM::primListSQL(qint32 Ay, qint32 Yil)
{
    return FourM1aReportSql::primList(Ay, Yil);
}

void Tvl4m1ADM::primOdeme(qint32 Plasiyer, qint32 ay, qint32 yil, double Tutar)
{
    // The movement's key is reserved before the text is made, so it is used up even if the payment
    // then fails. Both rows go to the database in a single ExecQuery call; splitting it would
    // allow a payment without its movement.
    ExecQuery(FourM1aReportSql::primOdeme(extraTable(QStringLiteral("TBLPRIMODEME"), true, true), Plasiyer, ay, yil,
                                          Tutar, nextKey("CARIHAREKETLER_GEN"), vl::Clock::now()),
              false);
}

QString Tvl4m1ADM::SelectPersonelPrimSQL()
{
    return FourM1aReportSql::personelPrim(extraTable(QStringLiteral("TBLPRIMODEME"), true, true));
}

QString Tvl4m1ADM::SelectDepoSQL()
{
    return FourM1aReportSql::depolar();
}

QString Tvl4m1ADM::SelectKasaSQL()
{
    return FourM1aReportSql::kasalar();
}

QString Tvl4m1ADM::ziyaretSQL()
{
    return FourM1aReportSql::ziyaretler(extraTable(QStringLiteral("TBLVLZIYARET"), true, true));
}

QString Tvl4m1ADM::GPSDataSQL()
{
    return FourM1aReportSql::gpsData(extraTable(QStringLiteral("TBLGPSDATA"), true, false));
}

QString Tvl4m1ADM::LOGDataSQL()
{
    return FourM1aReportSql::logData(extraTable(QStringLiteral("TBLLOG"), true, true));
}

} // namespace vl::server
