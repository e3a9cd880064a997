/*
 * Fills the upload records that need more than a copy by column name. Each function runs
 * fillFromRow first and then overwrites single fields; in the other order the copy could put the
 * row's own values back.
 */
#include "client/core/upload/UploadFillers.h"

#include "client/core/texts/CardNumber.h"

#include "records/TextFields.h"

namespace vl::client {

using namespace records;

void FillFaturaBaslikRecord(const Query& Q, TFaturaBaslikRecord& R)
{
    fillFromRow(Q, R);
    R.SUBEID = 0;
    R.ISTIYOR = 0;
    R.SIPARISID = 0;
}

void FillFaturaSatirRecord(const Query& Q, TFaturaSatirRecord& R)
{
    fillFromRow(Q, R);
    R.SATIRID = 0;
}

void FillVisaGirisRecord(const Query& Q, TVisaGirisRecord& R)
{
    fillFromRow(Q, R);
    StrToWideArray(MaskCardNumber(Q.asString(QStringLiteral("KARTNOSU"))), R.KARTNOSU);
}

void FillLogRecord(const Query& Q, TLogRecord& R)
{
    fillFromRow(Q, R);
    R.TOPLAMMIKTAR = Q.asDouble(QStringLiteral("MIKTAR"));
}

void FillYeniStokRecord(const Query& Q, TYeniStokRecord& R)
{
    fillFromRow(Q, R);
    // A stored 2, for instance, becomes 0.
    R.KDVDAHIL = Q.asInteger(QStringLiteral("KDVDAHIL")) == 1 ? 1 : 0;
}

} // namespace vl::client
