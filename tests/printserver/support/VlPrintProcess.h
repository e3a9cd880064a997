#pragma once

// The real vlPrint program for tests: headless, in a temporary program
// folder that holds the sample templates and the settings a test gives,
// listening on a free loopback port. Stopped with SIGTERM by stop() or when
// the object goes. Waits are generous, for a loaded machine.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace vl::test {

class VlPrintProcess {
public:
    // programPath: the vlPrint executable.
    explicit VlPrintProcess(QString programPath);
    ~VlPrintProcess();
    VlPrintProcess(const VlPrintProcess&) = delete;
    VlPrintProcess& operator=(const VlPrintProcess&) = delete;

    QString home() const { return m_home.path(); }
    QString filePath(const QString& name) const { return m_home.filePath(name); }
    // Copies a sample template of printserver/templates into the folder.
    bool copyTemplate(const QString& name);
    // Writes VELMORA.DAT.
    bool writeSettings(const QByteArray& ini);

    // Starts the program; true once it accepts connections.
    bool start();
    quint16 port() const { return m_port; }
    // SIGTERM, then waits for the end; true when it ended.
    bool stop();
    QProcess& process() { return m_process; }

    // The PDFs in dir by name, once there are count of them (fewer when the
    // wait ran out).
    static QStringList waitForPdfs(const QString& dir, int count);
    // A PDF's text as pdftotext lays it out; empty when it cannot be read.
    static QString pdfText(const QString& path);
    static bool until(const std::function<bool()>& done, int timeoutMs = 30000);

private:
    QString m_program;
    QTemporaryDir m_home;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace vl::test
