#pragma once

// The log file of vlServer and vlPrint: one line per entry, appended and
// flushed at once, so that earlier runs' entries stay and a crash loses at
// most the line being written. Line format (the same for both programs, so one
// reader serves either log):
//   "[" time "]" severity ">" title with '>' doubled ">" message CR LF
// where time and title are the entry's local date and time as text. UTF-8.
//
// Thread-safe: remote calls and print jobs log from their worker threads. Control
// characters in a message become spaces, so an entry never spans two lines.

#include <QFile>
#include <QString>

#include <functional>
#include <mutex>

namespace vl {

class ServerLog {
public:
    enum class Severity { Information, Warning, Error };

    // Opens (or creates) the file for appending; a file that cannot be
    // opened leaves the log writing to the echo only.
    explicit ServerLog(const QString& filePath);
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    const QString& filePath() const { return m_path; }

    void add(const QString& message, Severity severity = Severity::Information);
    void warning(const QString& message) { add(message, Severity::Warning); }
    void error(const QString& message) { add(message, Severity::Error); }

    // Every line is also handed to echo (headless runs print it to stderr).
    void setEcho(std::function<void(const QString& line)> echo);

    static QString formatLine(const QDateTime& at, Severity severity, const QString& message);

private:
    QString m_path;
    std::mutex m_lock;
    QFile m_file;
    std::function<void(const QString&)> m_echo;
};

} // namespace vl
