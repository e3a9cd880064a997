#pragma once

// Messages meant for the administrator at the machine: a message box where
// the server has a screen, a log line where it runs headless. Callable from
// any thread; a windowed implementation shows its boxes on the GUI thread.

#include <QString>

namespace vl::server {

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void information(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
};

} // namespace vl::server
