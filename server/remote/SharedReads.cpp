#include "remote/SharedReads.h"

#include <exception>

namespace vl::server {

// The callers of one read.
struct SharedReads::Batch {
    bool finished = false;
    QByteArray reply;
    std::exception_ptr error;
};

struct SharedReads::Key {
    std::shared_ptr<Batch> running; // the read under way
    std::shared_ptr<Batch> waiting; // the callers that asked during it
};

QByteArray SharedReads::reply(const QString& key, const Read& read)
{
    std::unique_lock guard(m_lock);
    std::shared_ptr<Key>& slot = m_keys[key];
    if (!slot)
        slot = std::make_shared<Key>();
    const std::shared_ptr<Key> k = slot;
    std::shared_ptr<Batch> mine;
    if (!k->running) {
        mine = std::make_shared<Batch>();
    } else {
        if (!k->waiting)
            k->waiting = std::make_shared<Batch>();
        mine = k->waiting;
        // The first caller woken once the read under way ended reads for the
        // others of its batch.
        m_changed.wait(guard, [&] { return mine->finished || !k->running; });
        if (mine->finished) {
            if (mine->error)
                std::rethrow_exception(mine->error);
            return mine->reply;
        }
        k->waiting.reset();
    }
    k->running = mine;
    guard.unlock();

    QByteArray reply;
    std::exception_ptr error;
    try {
        reply = read();
    } catch (...) {
        error = std::current_exception();
    }

    guard.lock();
    mine->finished = true;
    mine->reply = reply;
    mine->error = error;
    k->running.reset();
    if (!k->waiting)
        m_keys.erase(key);
    m_changed.notify_all();
    guard.unlock();
    if (error)
        std::rethrow_exception(error);
    return reply;
}

} // namespace vl::server
