#pragma once

// The windowed Notifier: a message box on the GUI thread (queued there when
// called from another thread), opened without blocking, and a log line.
// Create it on the GUI thread.

#include "Notifier.h"

#include <QObject>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class MessageBoxNotifier : public QObject, public Notifier {
    Q_OBJECT
public:
    // log must outlive the notifier.
    explicit MessageBoxNotifier(ServerLog& log, QObject* parent = nullptr);
    void information(const QString& text) override;
    void error(const QString& text) override;

private:
    void show(bool isError, const QString& text);

    ServerLog& m_log;
};

} // namespace vl::server
