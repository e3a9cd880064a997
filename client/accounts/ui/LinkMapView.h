#pragma once

// The map of the location view on a desktop without an embedded browser: the
// coordinates as a link that opens the map page in the system browser, or
// as plain text when no map service is set. GUI thread only.

#include "client/accounts/MapView.h"

#include <QLabel>

namespace vl::client {

class LinkMapView : public QLabel, public MapView {
    Q_OBJECT

public:
    explicit LinkMapView(QWidget* parent = nullptr);

    void showPosition(const QString& url, const QString& coordinates) override;
    // The page last shown; empty without a map service.
    const QString& url() const { return m_url; }

private:
    QString m_url;
};

} // namespace vl::client
