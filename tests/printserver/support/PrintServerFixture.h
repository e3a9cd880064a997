#pragma once

// An in-process print server for tests: a temporary program folder with the
// sample templates, settings written by the test, the recording printers,
// and the listener on a free loopback port. Blocking clients run on worker
// threads while the main thread keeps the listener's events going.

#include "RecordingOutput.h"

#include "PrintServer.h"
#include "core/ServerLog.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vl::test {

class PrintServerFixture {
public:
    PrintServerFixture();
    ~PrintServerFixture();

    QString dir() const; // ends with '/'
    void writeSettings(const QByteArray& ini) const;
    void writeFile(const QString& name, const QByteArray& content) const;
    // A sample template of printserver/templates.
    static QByteArray sampleTemplate(const QString& name);

    // Starts the server (after the settings are written).
    void start();
    void stop();
    quint16 port() const;
    print::PrintServer& server() { return *m_server; }
    RecordingOutput& output() { return m_output; }

    // Runs work on a worker thread while the main thread handles events;
    // returns when it is done.
    void runAside(const std::function<void()>& work);
    // Handles events until done() holds; false after timeoutMs.
    static bool processUntil(const std::function<bool()>& done, int timeoutMs = 15000);

    QStringList logLines() const;
    bool logContains(const QString& text) const;

private:
    QTemporaryDir m_dir;
    RecordingOutput m_output;
    std::unique_ptr<ServerLog> m_log;
    std::unique_ptr<print::PrintServer> m_server;
};

} // namespace vl::test
