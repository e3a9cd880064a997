#pragma once

// Shared helpers of the client tests: a message sink that records what the
// user would see, a fresh client home folder with a real database file, and
// a fixed clock.

#include "client/core/MessageSink.h"
#include "client/core/TvlDM.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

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

// A temporary home folder with a data module; withDatabase creates and
// opens VELMORA.DB with the whole schema.
class ClientHome {
public:
    explicit ClientHome(bool withDatabase = true);
    ~ClientHome();

    QString folder() const { return m_dir.path(); }
    vl::client::TvlDM& dm() { return *m_dm; }
    RecordingSink& sink() { return *m_sink; }
    // Makes a fresh data module over the same folder (settings read again).
    void reopen();

    // Inserts one row; values bound as parameters.
    void insert(const QString& table, const QVariantMap& values);
    double number(const QString& sql);
    qint64 count(const QString& sql);

private:
    QTemporaryDir m_dir;
    std::shared_ptr<RecordingSink> m_sink;
    std::unique_ptr<vl::client::TvlDM> m_dm;
};

// Fixes vl::Clock at a moment for the life of the object.
class ClockAt {
public:
    explicit ClockAt(const QDateTime& at);
    ~ClockAt();
};

} // namespace vl::test
