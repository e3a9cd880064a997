#pragma once

// The print server's printers for tests: every print is recorded with its
// pages, and prints may be held until the test lets them go, so a test can
// see whether two ever run at once. Thread-safe.

#include "PrintOutput.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace vl::test {

class RecordingOutput : public print::PrintOutput {
public:
    struct Printed {
        QString printer;
        print::PreparedReport report;
    };

    explicit RecordingOutput(QString defaultPrinter = QStringLiteral("Ofis"), QStringList installed = {});

    QString defaultPrinterName() const override { return m_default; }
    QStringList printerNames() const override { return m_installed; }
    QString print(const print::PreparedReport& report, const QString& printer) override;

    std::vector<Printed> printed() const;
    // The most prints that were ever running at the same time.
    int mostAtOnce() const;

    // While held, every print waits inside print() until release().
    void hold();
    void release();
    // Waits until n prints have started; false after timeoutMs.
    bool waitForStarted(int n, int timeoutMs = 15000) const;
    int started() const;

private:
    QString m_default;
    QStringList m_installed;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::vector<Printed> m_printed;
    bool m_held = false;
    int m_running = 0;
    int m_mostAtOnce = 0;
    int m_started = 0;
};

} // namespace vl::test
