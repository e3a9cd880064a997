/*
 * Shows a position in a rich text label, as a link around the coordinates or as the coordinates
 * alone.
 */
#include "client/accounts/ui/LinkMapView.h"

namespace vl::client {

LinkMapView::LinkMapView(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setOpenExternalLinks(true);
    setTextFormat(Qt::RichText);
}

void LinkMapView::showPosition(const QString& url, const QString& coordinates)
{
    m_url = url;
    if (url.isEmpty()) {
        setText(coordinates.toHtmlEscaped());
        return;
    }
    // The two-argument arg() fills both places in one pass. Chained calls would take a %2 inside
    // the url, as in %2C, for the second place.
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), coordinates.toHtmlEscaped()));
}

} // namespace vl::client
