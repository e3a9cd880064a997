#pragma once

// The headless Notifier: every message box becomes a log line.

#include "Notifier.h"

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class LogNotifier : public Notifier {
public:
    // log must outlive the notifier.
    explicit LogNotifier(ServerLog& log);
    void information(const QString& text) override;
    void error(const QString& text) override;

private:
    ServerLog& m_log;
};

} // namespace vl::server
