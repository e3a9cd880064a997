/*
 * Holds the report, the datasets and the functions that print jobs and the designers share. A
 * print job calls LoadReport() and then AddExtraFunc() under the report lock. The three designer
 * methods go through design(), which takes that lock itself, so they must not be called with it
 * held.
 */
#include "TDM.h"

#include "AmountInWords.h"
#include "JobDatasets.h"
#include "PrintServerSettings.h"
#include "TemplateDesign.h"

#include "core/ServerLog.h"
#include "report/ReportError.h"
#include "report/ReportTemplateText.h"
#include "settings/IniFile.h"

namespace vl::print {

namespace {

const QString kCategory = QStringLiteral("VELMORA");

// The label designer's sample values, in the order the variables are added.
std::vector<ReportVariable> etiketSamples()
{
    // The samples agree with each other: 12.5 plus 8 percent is 13.5, the value given for
    // KDVLIFIYAT.
    return {
        {QStringLiteral("STOKKODU"), QStringLiteral("STOKKODU")},
        {QStringLiteral("CINSI"), QStringLiteral("CİNSİ")},
        {QStringLiteral("BIRIMADI"), QStringLiteral("ADET")},
        {QStringLiteral("BARKOD"), QStringLiteral("8691234567890")},
        {QStringLiteral("FIYATI"), 12.5},
        {QStringLiteral("CARPAN"), 1.0},
        {QStringLiteral("KDV"), 8.0},
        {QStringLiteral("KDVLIFIYAT"), 13.5},
    };
}

// Runs while the TDM is still being constructed, so it takes the log as a parameter. Unreadable
// settings fall back to the program folder instead of stopping the construction.
QString readReportDir(const QString& programDir, ServerLog& log)
{
    try {
        return PrintServerSettings(programDir).reportDir();
    } catch (const IniError& e) {
        log.warning(QStringLiteral("The settings cannot be read (%1); templates are looked for in %2")
                        .arg(e.message(), programDir));
        return programDir;
    }
}

} // namespace

TDM::TDM(QString programDir, PrintOutput& output, ServerLog& log)
    : m_programDir(std::move(programDir))
    , m_reportDir(readReportDir(m_programDir, log))
    , m_output(output)
    , m_log(log)
{
    defineJobDatasets(m_data);
}

// A name that resolves to no file gives an empty template, not an error. A caller that must tell
// the difference resolves the name first, as PrintJobHandler::print() does.
void TDM::LoadReport(const QString& fileName)
{
    const QString path = resolver().resolve(fileName);
    m_report = path.isEmpty() ? ReportTemplate() : ReportTemplate::load(path);
}

void TDM::AddExtraFunc()
{
    // An amount that cannot be held is written as no words rather than wrong ones.
    m_data.addFunction(QStringLiteral("SayiYaziIle"), kCategory, [](const QVariant& b) {
        const std::optional<Currency> amount = Currency::fromDouble(b.toDouble());
        return amount ? SayiYaziIle(*amount) : QString();
    });
    m_data.addFunction(QStringLiteral("TLYaziIle"), kCategory, [](const QVariant& b) {
        const std::optional<Currency> amount = Currency::fromDouble(b.toDouble());
        return amount ? TLYaziIle(*amount) : QString();
    });
}

// prepare sets up m_report and returns the text to edit with its file path. It is called inside
// the lock and the try, so its template and settings errors end up in the log and in a message.
void TDM::design(const QString& title, const std::function<Opened()>& prepare)
{
    if (!m_windows) {
        m_log.warning(title + QStringLiteral(" needs a screen"));
        return;
    }
    QString failure;
    {
        const auto lock = lockReport();
        try {
            const Opened opened = prepare();
            TemplateDesign session(title, opened.xml, opened.filePath, m_data);
            // Print jobs wait for the lock as long as the designer is open.
            m_windows->design(session);
            return;
        } catch (const ReportError& e) {
            failure = e.message();
        } catch (const IniError& e) {
            failure = e.message();
        }
    }
    // Reported after the lock is released, so an open error message does not hold up printing.
    m_log.error(QStringLiteral("%1: %2").arg(title, failure));
    m_windows->showError(failure);
}

// Without a template file the samples go into an empty template and the path handed on is empty.
void TDM::EtiketDizayn()
{
    design(QStringLiteral("Etiket Dizayn"), [this] {
        const QString path = resolver().resolve(PrintServerSettings(m_programDir).etiket().templateName);
        // The samples go into the template's own text, so whatever else the
        // file holds is saved as it was.
        const QByteArray xml = ReportTemplateText::setVariables(
            path.isEmpty() ? ReportTemplate().toXml() : ReportTemplateText::read(path), etiketSamples());
        // Parsed from the same text the designer receives, so m_report and the edited template
        // start out equal.
        m_report = ReportTemplate::parse(xml);
        AddExtraFunc();
        return Opened{xml, path};
    });
}

// Starts from an empty template with no file path and does not read the FATURA settings.
void TDM::FaturaDizayn()
{
    design(QStringLiteral("Fatura Dizayn"), [this] {
        m_report = ReportTemplate();
        AddExtraFunc();
        return Opened{m_report.toXml(), QString()};
    });
}

// Like FaturaDizayn(), this opens an empty template, whatever DOSYAADI names.
void TDM::DepoHareketDizayn()
{
    design(QStringLiteral("Depo Hareket Dizayn"), [this] {
        m_report = ReportTemplate();
        AddExtraFunc();
        return Opened{m_report.toXml(), QString()};
    });
}

} // namespace vl::print
