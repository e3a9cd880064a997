#pragma once

// Routes a remote call, whichever transport brought it, through the method
// catalogue: unknown method 404, wrong verb 405, a bad argument 400 (and the
// method is never run), an upload without adapter 503, an upload with more
// records than its method takes 413, a malformed stream 400, any other
// failure 500. Every refused or failed call is logged with
// one line; the caller gets the reply either way and the server goes on.
// A file of the server that failed is named to the caller without its
// folder (ServerFileError); the log has the path.
//
// Calls run on worker pools, never on the network thread: adapter-served
// methods on one pool, store-served ones on another, so a long adapter call
// never holds up a layout, region or protocol download.

#include "remote/RemoteCall.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class TvlServerMethods;

class RemoteDispatcher {
public:
    // methods and log must outlive the dispatcher.
    RemoteDispatcher(const TvlServerMethods& methods, ServerLog& log);
    // waitForDone()
    ~RemoteDispatcher();
    RemoteDispatcher(const RemoteDispatcher&) = delete;
    RemoteDispatcher& operator=(const RemoteDispatcher&) = delete;

    // Checks and runs the call on the calling thread, blocking until done.
    RemoteReply handle(const RemoteRequest& request) const;

    // handle() on the pool the method belongs to; convert turns the reply
    // into what the transport sends, still on the worker.
    template <class Convert>
    auto dispatch(RemoteRequest request, Convert convert)
    {
        QThreadPool* pool = poolFor(request.method);
        return QtConcurrent::run(pool, [this, request = std::move(request), convert = std::move(convert)] {
            return convert(handle(request));
        });
    }

    // Waits for every call started so far.
    void waitForDone();

private:
    QThreadPool* poolFor(const QString& method);

    const TvlServerMethods& m_methods;
    ServerLog& m_log;
    QThreadPool m_adapterCallers; // mostly waiting in the adapter queue
    QThreadPool m_storeCallers;   // store downloads and refusals
};

} // namespace vl::server
