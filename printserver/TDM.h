#pragma once

// The print server's data module: the one report object (a template), the
// six datasets the templates read, the two report functions, and the
// designers. Lives as long as the program and is made before the listener
// opens.
//
// Jobs (on their connection threads), the test label and the designers (on
// the main thread) use the report strictly one at a time: each holds
// lockReport() while it loads, fills, lays out and prints or shows it. The
// members below marked "lock held" may be used only that way.

#include "ReportWindows.h"
#include "TemplateResolver.h"

#include "report/ReportData.h"
#include "report/ReportTemplate.h"

#include <QString>

#include <functional>
#include <mutex>

namespace vl {
class ServerLog;
}

namespace vl::print {

class PrintOutput;

class TDM {
public:
    // programDir ends with '/'. The report folder is read from the settings
    // here, once. output and log must outlive the module.
    TDM(QString programDir, PrintOutput& output, ServerLog& log);

    const QString& programDir() const { return m_programDir; }
    // The report folder ([GENEL] RAPORDIZINI, else the program folder), ending with '/'.
    const QString& FReportDir() const { return m_reportDir; }
    TemplateResolver resolver() const { return TemplateResolver(m_reportDir); }
    PrintOutput& output() const { return m_output; }
    ServerLog& log() const { return m_log; }

    // The preview and designer windows; none when headless. Set once before use.
    void setWindows(ReportWindows* windows) { m_windows = windows; }
    ReportWindows* windows() const { return m_windows; }

    [[nodiscard]] std::unique_lock<std::mutex> lockReport() { return std::unique_lock(m_reportLock); }

    // Lock held. Loads the template a name stands for (see TemplateResolver),
    // or clears the report to an empty one when there is no such file.
    // Throws ReportError for a damaged template.
    void LoadReport(const QString& fileName);
    // Lock held. Registers SayiYaziIle and TLYaziIle under "VELMORA"; a
    // second registration adds nothing.
    void AddExtraFunc();
    ReportTemplate& report() { return m_report; }
    ReportData& data() { return m_data; }

    // The designers (main thread; they take the lock and return when the
    // designer closes). Without windows they log that they need a screen; a
    // template or settings file that cannot be read is logged and shown.
    void EtiketDizayn();
    void FaturaDizayn();
    void DepoHareketDizayn();

private:
    // What a designer opens: the template's text and its file (none for a new one).
    struct Opened {
        QByteArray xml;
        QString filePath;
    };
    // Runs prepare (which readies the report) and opens the designer on
    // what it gives, all under the lock.
    void design(const QString& title, const std::function<Opened()>& prepare);

    QString m_programDir;
    QString m_reportDir;
    PrintOutput& m_output;
    ServerLog& m_log;
    ReportWindows* m_windows = nullptr;
    std::mutex m_reportLock;
    ReportTemplate m_report;
    ReportData m_data;
};

} // namespace vl::print
