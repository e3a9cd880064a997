#include "TDM.h"

#include "AmountInWords.h"
#include "JobDatasets.h"
#include "PrintServerSettings.h"
#include "TemplateDesign.h"

#include "core/ServerLog.h"
#include "report/ReportError.h"
#include "settings/IniFile.h"

namespace vl::print {

namespace {

const QString kCategory = QStringLiteral("VELMORA");

// The label designer's sample values, in the order the variables are added.
struct Sample {
    const char* name;
    QVariant value;
};
const Sample kEtiketSamples[] = {
    {"STOKKODU", QStringLiteral("STOKKODU")},
    {"CINSI", QStringLiteral("CİNSİ")},
    {"BIRIMADI", QStringLiteral("ADET")},
    {"BARKOD", QStringLiteral("8691234567890")},
    {"FIYATI", 12.5},
    {"CARPAN", 1.0},
    {"KDV", 8.0},
    {"KDVLIFIYAT", 13.5},
};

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

void TDM::LoadReport(const QString& fileName)
{
    const QString path = resolver().resolve(fileName);
    m_report = path.isEmpty() ? ReportTemplate() : ReportTemplate::load(path);
}

void TDM::AddExtraFunc()
{
    m_data.addFunction(QStringLiteral("SayiYaziIle"), kCategory,
                       [](const QVariant& b) { return SayiYaziIle(Currency::fromDouble(b.toDouble())); });
    m_data.addFunction(QStringLiteral("TLYaziIle"), kCategory,
                       [](const QVariant& b) { return TLYaziIle(Currency::fromDouble(b.toDouble())); });
}

void TDM::design(const QString& title, const std::function<QString()>& prepare)
{
    if (!m_windows) {
        m_log.warning(title + QStringLiteral(" needs a screen"));
        return;
    }
    QString failure;
    {
        const auto lock = lockReport();
        try {
            const QString filePath = prepare();
            TemplateDesign session(title, m_report, filePath, m_data);
            m_windows->design(session);
            return;
        } catch (const ReportError& e) {
            failure = e.message();
        } catch (const IniError& e) {
            failure = e.message();
        }
    }
    m_log.error(QStringLiteral("%1: %2").arg(title, failure));
    m_windows->showError(failure);
}

void TDM::EtiketDizayn()
{
    design(QStringLiteral("Etiket Dizayn"), [this] {
        const QString name = resolver().resolve(PrintServerSettings(m_programDir).etiket().templateName);
        LoadReport(name);
        AddExtraFunc();
        if (!m_report.variable(QStringLiteral("STOKKODU")))
            for (const Sample& s : kEtiketSamples)
                m_report.setVariable(QString::fromLatin1(s.name), QVariant());
        for (const Sample& s : kEtiketSamples)
            m_report.setVariable(QString::fromLatin1(s.name), s.value);
        return name;
    });
}

void TDM::FaturaDizayn()
{
    design(QStringLiteral("Fatura Dizayn"), [this] {
        m_report = ReportTemplate();
        AddExtraFunc();
        return QString();
    });
}

void TDM::DepoHareketDizayn()
{
    design(QStringLiteral("Depo Hareket Dizayn"), [this] {
        m_report = ReportTemplate();
        AddExtraFunc();
        return QString();
    });
}

} // namespace vl::print
