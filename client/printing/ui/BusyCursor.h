#pragma once

// Shows the wait cursor while a page goes out, for the life of the object.
// GUI thread only.

#include <QApplication>

namespace vl::client {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace vl::client
