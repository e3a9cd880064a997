#pragma once

// The download worker: runs one DownloadEngine on a thread of its own, so
// neither the remote calls nor the database work ever wait on the screen.
// The engine must outlive the thread; result() is valid once finished() has
// been emitted. One thread per download.

#include "client/core/download/DownloadEngine.h"

#include <QThread>

namespace vl::client {

class TUpdateThread : public QThread {
    Q_OBJECT
public:
    explicit TUpdateThread(DownloadEngine& engine, QObject* parent = nullptr);

    const DownloadEngine::Result& result() const { return m_result; }

protected:
    void run() override;

private:
    DownloadEngine& m_engine;
    DownloadEngine::Result m_result;
};

} // namespace vl::client
