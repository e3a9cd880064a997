#pragma once

// Shared helpers of the client tests: a message sink that records what the
// user would see, a fresh client home folder with a real database file that
// records its messages there, and a fixed clock (ClockAt).

#include "ClockAt.h"
#include "TemporaryHome.h"
#include "client/core/db/TvlDM.h"
#include "client/core/messages/MessageSink.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace vl::test {

class RecordingSink : public vl::client::MessageSink {
public:
    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text) override;

    // "text" for a plain message, "title|text" for a box, in order.
    QStringList messages() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QStringList m_messages;
};

// A temporary home folder with a data module whose messages are recorded;
// withDatabase creates and opens VELMORA.DB with the whole schema.
class ClientHome : public TemporaryHome {
public:
    explicit ClientHome(bool withDatabase = true);

    RecordingSink& sink() { return *m_sink; }

private:
    ClientHome(std::shared_ptr<RecordingSink> sink, bool withDatabase);

    std::shared_ptr<RecordingSink> m_sink;
};

} // namespace vl::test
