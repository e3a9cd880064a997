#pragma once

// The platform's style under the touch sheet, with the icon keys inside an
// edit (its clear key, a password's show key) drawn whole and large enough
// for a finger. GUI thread only.

#include <QProxyStyle>

namespace vl::client {

class TouchStyle : public QProxyStyle {
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Makes TouchStyle the application's style, once per application.
void useTouchStyle();

} // namespace vl::client
