#include "TemplateDesign.h"

#include "report/ReportError.h"
#include "report/ReportLayout.h"

#include <QFile>
#include <QSaveFile>

namespace vl::print {

TemplateDesign::TemplateDesign(QString title, const ReportTemplate& report, QString filePath, const ReportData& data)
    : m_title(std::move(title))
    , m_xml(report.toXml())
    , m_filePath(std::move(filePath))
    , m_data(data)
{
    for (const ReportVariable& v : report.variables)
        m_variables.append(v.name);
}

QStringList TemplateDesign::fieldTags() const
{
    QStringList tags;
    for (const QString& dataset : m_data.datasets())
        for (const QString& field : m_data.fields(dataset))
            tags.append(QLatin1Char('[') + dataset + QLatin1Char('.') + field + QLatin1Char(']'));
    return tags;
}

QStringList TemplateDesign::variableTags() const
{
    QStringList tags;
    for (const QString& name : m_variables)
        tags.append(QLatin1Char('[') + name + QLatin1Char(']'));
    return tags;
}

QStringList TemplateDesign::functionTags() const
{
    QStringList tags;
    for (const ReportData::FunctionInfo& f : m_data.functions())
        tags.append(f.category + QStringLiteral(": [") + f.name + QStringLiteral("(...)]"));
    return tags;
}

PreparedReport TemplateDesign::preview(const QByteArray& xml) const
{
    PreparedReport r;
    r.title = m_title;
    r.report = ReportTemplate::parse(xml);
    r.pages = layoutReport(r.report, m_data);
    r.copies = 1;
    return r;
}

void TemplateDesign::save(const QByteArray& xml, const QString& path)
{
    ReportTemplate::parse(xml);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw ReportError(QStringLiteral("%1 yazılamıyor: %2").arg(path, file.errorString()));
    m_filePath = path;
    m_xml = xml;
}

QByteArray TemplateDesign::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1 okunamıyor: %2").arg(path, file.errorString()));
    const QByteArray xml = file.readAll();
    ReportTemplate::parse(xml);
    m_filePath = path;
    m_xml = xml;
    return xml;
}

} // namespace vl::print
