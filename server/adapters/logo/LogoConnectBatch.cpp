/*
 * Writes one batch that looks up the firm first, because the period is searched by the firm's
 * number; an unknown firm therefore leaves both numbers NULL.
 */
#include "logo/LogoConnectBatch.h"

#include "logo/LogoValues.h"

namespace vl::server {

QString LogoConnectBatch::build(const QString& firmaAdi, const QString& donemAdi)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the firm name stays
    // text.
    return QStringLiteral("Set DateFormat DMY  Declare @Firma VarChar(256), @Donem VarChar(8), @FirmaID Int,"
                          " @DonemID Int  Set @Firma = %1 Set @Donem = %2"
                          " Set @FirmaID = (Select NR From L_CAPIFIRM WHERE NAME = @Firma) "
                          " Set @DonemID = (Select TOP 1 NR From L_CAPIPERIOD WHERE FIRMNR = @FirmaID"
                          " AND BEGDATE >= '01.01.' + @Donem ORDER BY BEGDATE) "
                          " Select @Firma As FIRMA, @Donem AS DONEM, @FirmaID AS FIRMAID, @DonemID AS DONEMID")
        .arg(LogoValues::text(firmaAdi), LogoValues::text(donemAdi));
}

} // namespace vl::server
