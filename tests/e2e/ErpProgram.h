#pragma once

// The real vlServer program serving a 4M1A back office (embedded Firebird)
// from a temporary program folder, for the end-to-end tests and the upload
// benchmark: the settings file names the back office at databasePath(),
// which the caller fills before the first start (a copy of a generated one).
//
// The embedded engine lets one process at a time open a database, so the
// back office is read directly (rows, value) only while the program is
// stopped; those throw std::logic_error while it runs. start throws
// std::runtime_error when the program does not come up. Use it from one
// thread.

#include "ServerProcess.h"

#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <vector>

namespace vl::test {

class ErpProgram {
public:
    // Picks a free port pair; maxSendRecord is [GENEL] MAXSENDRECORD, genel
    // more lines of [GENEL] ("KEY=VALUE\r\n" each).
    explicit ErpProgram(int maxSendRecord = 128, const QByteArray& genel = {});

    QString programDir() const { return m_process.dir(); }
    QString databasePath() const;
    quint16 port() const { return m_port; }
    static QByteArray apiKey();

    // Starts the program ("-U" first when addExtraTables) and waits until it
    // answers on its port.
    void start(bool addExtraTables = false);
    // SIGTERM and the wait for the end: the program's exit code, -1 when it
    // crashed or would not end.
    int stop();
    // Sends sig (SIGKILL, SIGTERM, ...) and waits for the end: the exit code
    // as stop() gives it.
    int signal(int sig);
    bool isRunning() const { return m_process.isRunning(); }
    qint64 processId() const { return m_process.processId(); }

    // Import scripts under SQL/<kind>/<day>/ ("RUN" or "HATA").
    int scriptCount(const char* kind) const;
    QStringList logLines() const { return m_process.logLines(); }

    // Rows of a query on the back office, read directly.
    std::vector<QSqlRecord> rows(const QString& sql) const;
    // First column of the first row.
    QVariant value(const QString& sql) const;

private:
    ServerProcess m_process;
    quint16 m_port = 0;
};

} // namespace vl::test
