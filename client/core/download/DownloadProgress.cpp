/*
 * Turns a running record count into the percent text and arc angle; reset must set the total
 * first, as IncProgress counts nothing without one.
 */
#include "client/core/download/DownloadProgress.h"

namespace vl::client {

void DownloadProgress::reset(int total)
{
    FProgress = 0;
    FTotalRec = total;
}

std::optional<DownloadProgress::Display> DownloadProgress::IncProgress()
{
    if (FTotalRec <= 0)
        return std::nullopt;
    ++FProgress;
    if (FProgress % kDisplayEvery == 0) {
        // Single precision, as the percentage has always been computed.
        const float x = float(FProgress) * 100.0f / float(FTotalRec);
        // Record 128 of 1000 gives x = 12.8: the text is cut to %12, the angle is about -46.08.
        return Display{QStringLiteral("%") + QString::number(int(x)), -(360.0 / (100.0 / double(x)))};
    }
    if (FProgress == FTotalRec)
        return Display{QStringLiteral("%100"), -360.0};
    return std::nullopt;
}

} // namespace vl::client
