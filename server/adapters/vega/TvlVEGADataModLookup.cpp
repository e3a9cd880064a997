// The ERP look-up of the duplicate and day-end checks: whether VEGA's own
// header table of a module holds the document.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaModules.h"
#include "vega/VegaSql.h"

#include "adapters/base/SqlScript.h"

namespace vl::server {

bool TvlVEGADataMod::checkVLBelgeExist(qint32 modul, qint32, qint32 Cari, const QDateTime& Tarih, double Tutar)
{
    const auto header = VegaModules::headerTable(modul);
    if (!header)
        throw AdapterError(QStringLiteral("VEGA keeps no documents of module %1").arg(modul));
    const qint32 cari = header->withoutCustomer ? 0 : (Cari > 0 ? Cari : 1);
    // Style 100 renders a time to the minute: CREDATE holds the device's
    // record time, and only its minute must agree.
    const QString sql = QStringLiteral("SET DATEFORMAT DMY") + kScriptLineBreak + QStringLiteral("Declare @T DateTime")
        + kScriptLineBreak + QStringLiteral("Set @T = ") + VegaSql::minute(Tarih) + kScriptLineBreak
        + QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ISNULL(IPTAL, 0) = 0%2 AND ISNULL(FIRMANO, 0) = %3"
                         " AND ROUND(TUTAR, 2) = ROUND(%4, 2) AND CONVERT(VARCHAR, CREDATE, 100) ="
                         " CONVERT(VARCHAR, @T, 100)")
              .arg(tables().period(QStringLiteral("TBL") + header->stem + QStringLiteral("BASLIK")), header->condition,
                   QString::number(cari), VegaSql::shortest(Tutar));
    return GetDBValue(sql, 0).toInt() > 0;
}

qint32 TvlVEGADataMod::GunSOnuToModul(qint32 G)
{
    return VegaModules::gunSonuModul(G);
}

} // namespace vl::server
