#pragma once

// One row of a touch list: a key, a bold first line and a smaller second
// line.

#include <QString>

namespace vl::client {

struct ListItem {
    int key = 0;
    QString title;
    QString detail;
};

} // namespace vl::client
