#include "client/core/ui/TouchStyle.h"

#include <QApplication>
#include <QPointer>

namespace vl::client {

namespace {

// An edit's icon key is this plus a few pixels: a fingertip, inside the
// edit's touch height.
constexpr int kEditIconSize = 36;

} // namespace

int TouchStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_LineEditIconSize)
        return kEditIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void useTouchStyle()
{
    static QPointer<QStyle> installed;
    if (installed)
        return;
    installed = new TouchStyle;
    QApplication::setStyle(installed);
}

} // namespace vl::client
