#pragma once

// The real vlServer program, started headless in a temporary program folder
// (VLSERVER_HOME) for a test and stopped with SIGTERM at the end.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace vl::test {

class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();

    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& content) const;
    void writeSettings(const QByteArray& ini) const { writeFile(QStringLiteral("VELMORA.DAT"), ini); }
    // The program starts with at most this many open file handles.
    void limitOpenFiles(int handles);
    // For tests that bound the program's memory: AddressSanitizer keeps freed
    // blocks in a quarantine (256 MB) where they still count as resident;
    // this turns the program's quarantine off. Nothing changes without the
    // sanitizer. Call before start().
    void releaseFreedMemoryAtOnce();

    // Starts the program and waits until its log file exists (its signal
    // handling is in place by then; with a log left from before, wait for a
    // line of this run instead). false when it does not start.
    bool start(const QStringList& arguments = {});
    // Waits until a log line contains text; false when the program ended or
    // no such line came.
    bool waitForLog(const QString& text, int timeoutMs = 15000);
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // The running program's process id (0 when it is not running).
    qint64 processId() const { return m_process.processId(); }
    // A figure of the running program's /proc/<pid>/status in KiB ("VmRSS",
    // "VmHWM"); -1 when it cannot be read.
    qint64 memoryKiB(const char* figure) const;
    // Processor time the program has used so far (user and system), in clock ticks.
    qint64 cpuTicks() const;
    // SIGTERM, then waits for the end. The exit code, or -1 when it crashed
    // or would not end; other than 0, the program's error output is written
    // to this process's stderr.
    int terminate();
    // Waits for the program to end by itself; the exit code or -1.
    int waitForExit(int timeoutMs = 15000);

    QStringList logLines() const;
    QByteArray standardError() { return m_process.readAllStandardError(); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace vl::test
