/*
 * Runs the engine on this thread and keeps its result for result().
 */
#include "client/core/download/TUpdateThread.h"

namespace vl::client {

TUpdateThread::TUpdateThread(DownloadEngine& engine, QObject* parent)
    : QThread(parent)
    , m_engine(engine)
{
}

void TUpdateThread::run()
{
    m_result = m_engine.run();
}

} // namespace vl::client
