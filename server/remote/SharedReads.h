#pragma once

// Whole downloads asked for by several devices at once, read once for all
// of them. A device's download must show what was committed before it
// asked, so a read already under way when it asks cannot serve it; but every
// device that asks while that read runs can wait for it to end and share the
// one read that then starts. Devices refreshing in the same minute thus
// make about two reads of each table, not one each, and none gets a reply
// read before it asked. Different keys (a method with its arguments) never
// wait for each other.
//
//   SharedReads reads;
//   const QByteArray reply = reads.reply(key, [&] { return readAndCompress(); });
//
// Threads: reply() from any number of threads at once; the read runs on
// the thread of one of the callers sharing it. Errors: what the read threw,
// to every caller that shared it; the next call reads anew.

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace vl::server {

class SharedReads {
public:
    using Read = std::function<QByteArray()>;

    // The reply of a read of key that started after this call.
    QByteArray reply(const QString& key, const Read& read);

private:
    struct Batch;
    struct Key;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<QString, std::shared_ptr<Key>> m_keys;
};

} // namespace vl::server
