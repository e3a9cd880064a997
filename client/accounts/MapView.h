#pragma once

// Where the location view shows the device's position on a web map: the
// map page's address (empty when no map service is set) and the
// coordinates as text. The desktop form is a link for the system browser.

#include <QString>

namespace vl::client {

class MapView {
public:
    virtual ~MapView() = default;
    virtual void showPosition(const QString& url, const QString& coordinates) = 0;
};

} // namespace vl::client
