// The Mikro adapter's SELECT texts for the administration windows, and those
// no window of this server opens yet.

#include "mikro/TvlMikroDataMod.h"

#include "mikro/MikroListSql.h"

#include "adapters/base/SqlText.h"

namespace vl::server {

QString TvlMikroDataMod::SelectCariSQL(const QString& EID, bool)
{
    // The region editor asks for the customers not yet in the region; the
    // flag that could say otherwise is not consulted.
    return MikroListSql::cariler(sqlKeyList(EID, QStringLiteral("customer")));
}

QString TvlMikroDataMod::ReadCariSQL(const QString& EID)
{
    return MikroListSql::cariSecimi(sqlKeyList(EID, QStringLiteral("customer")));
}

QString TvlMikroDataMod::SelectPersonelSQL()
{
    return MikroListSql::personeller();
}

QString TvlMikroDataMod::SelectDepoSQL()
{
    return MikroListSql::depolar();
}

QString TvlMikroDataMod::SelectKasaSQL()
{
    return MikroListSql::kasalar();
}

QString TvlMikroDataMod::talepBaslikSQL()
{
    return MikroListSql::talepBasliklari(extraTable(QStringLiteral("TBLTALEPBASLIK"), false, false));
}

QString TvlMikroDataMod::talepDetaySQL()
{
    return MikroListSql::talepDetaylari(extraTable(QStringLiteral("TBLTALEPDETAY"), false, false));
}

QString TvlMikroDataMod::ziyaretSQL()
{
    return MikroListSql::ziyaretler(extraTable(QStringLiteral("TBLVLZIYARET"), false, false));
}

QString TvlMikroDataMod::GPSDataSQL()
{
    return MikroListSql::gpsNoktalari(extraTable(QStringLiteral("TBLGPSDATA"), false, false));
}

QString TvlMikroDataMod::LOGDataSQL()
{
    return MikroListSql::logKayitlari(extraTable(QStringLiteral("TBLLOG"), false, false));
}

} // namespace vl::server
