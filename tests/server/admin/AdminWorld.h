#pragma once

// The administration windows' world: a program folder with VELMORA.DAT and
// the server store, the real 4M1A adapter on a copy of the generated back
// office behind a real AdapterHost (or no adapter at all), and a notifier
// that records what the windows report. Construct on the test's main
// thread; wait() turns the event loop until a condition holds.

#include "Notifier.h"
#include "admin/ui/AdminContext.h"
#include "remote/AdapterHost.h"

#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace vl::test {

struct RecordingNotifier : server::Notifier {
    QStringList infos;
    QStringList errors;
    void information(const QString& text) override { infos.append(text); }
    void error(const QString& text) override { errors.append(text); }
};

class AdminWorld {
public:
    // withAdapter false: a program folder without an ERP.
    explicit AdminWorld(bool withAdapter = true);
    ~AdminWorld();

    server::AdminContext context() { return {m_dir.path(), m_adapter.get(), &m_notifier}; }
    server::AdapterHost* adapter() { return m_adapter.get(); }
    RecordingNotifier& notifier() { return m_notifier; }
    QString storeFile() const;
    QString programDir() const { return m_dir.path(); }

    // Rows of the back office the adapter serves, read directly.
    std::vector<QSqlRecord> erpRows(const QString& sql);
    // One statement on the back office, committed (before or while the adapter serves it).
    void erpExec(const QString& sql);

    // Turns the event loop until done() holds; false after a generous timeout.
    static bool wait(const std::function<bool()>& done);

private:
    QTemporaryDir m_dir;
    QString m_database;
    RecordingNotifier m_notifier;
    std::unique_ptr<server::AdapterHost> m_adapter;
};

} // namespace vl::test
