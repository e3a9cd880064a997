#pragma once

// Shows the wait cursor for the life of the object: while a page goes out,
// a list fills or a screen waits on the device.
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
