#include "client/core/download/DownloadProgress.h"

namespace vl::client {

void DownloadProgress::reset(int total)
{
    m_progress = 0;
    m_total = total;
}

std::optional<DownloadProgress::Display> DownloadProgress::inc()
{
    if (m_total <= 0)
        return std::nullopt;
    ++m_progress;
    if (m_progress % kDisplayEvery == 0) {
        // Single precision, as the percentage has always been computed.
        const float x = float(m_progress) * 100.0f / float(m_total);
        return Display{QStringLiteral("%") + QString::number(int(x)), -(360.0 / (100.0 / double(x)))};
    }
    if (m_progress == m_total)
        return Display{QStringLiteral("%100"), -360.0};
    return std::nullopt;
}

} // namespace vl::client
