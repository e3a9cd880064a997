/*
 * Keeps a template's exact file bytes and converts them to and from the text an editor shows,
 * lists the tags a template can use, lays a text out and saves it. m_xml is the reference for the
 * conversions: editorText() takes the mark and the carriage returns off it, and fileBytes() looks
 * at it to put them back. save() and open() replace m_xml and m_filePath together, so later
 * comparisons run against the new file.
 */
#include "TemplateDesign.h"

#include "report/ReportError.h"
#include "report/ReportLayout.h"
#include "report/ReportTemplateText.h"

#include <QSaveFile>

namespace vl::print {

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

} // namespace

TemplateDesign::TemplateDesign(QString title, QByteArray xml, QString filePath, const ReportData& data)
    : m_title(std::move(title))
    , m_xml(std::move(xml))
    , m_filePath(std::move(filePath))
    , m_data(data)
{
    for (const ReportVariable& v : ReportTemplate::parse(m_xml).variables)
        m_variables.append(v.name);
}

QString TemplateDesign::editorText() const
{
    const bool marked = m_xml.startsWith(kByteOrderMark);
    QString text = QString::fromUtf8(marked ? m_xml.mid(kByteOrderMark.size()) : m_xml);
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QByteArray TemplateDesign::fileBytes(const QString& editorText) const
{
    // Unchanged text gives back the stored bytes, so mixed line ends survive. After an edit, one
    // "\r\n" in m_xml is enough for every '\n' to become "\r\n": "a\r\nb" edited to "a\nbc" is
    // written as "a\r\nbc".
    if (editorText == this->editorText())
        return m_xml;
    QString text = editorText;
    if (m_xml.contains("\r\n"))
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return (m_xml.startsWith(kByteOrderMark) ? kByteOrderMark : QByteArray()) + text.toUtf8();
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
    // Parsed only for its exception, so a text that is not a template never replaces a file.
    ReportTemplate::parse(xml);
    QSaveFile file(path);
    // QSaveFile leaves the old file in place until commit() succeeds; the members below change
    // only after that.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw ReportError(QStringLiteral("%1 yazılamıyor: %2").arg(path, file.errorString()));
    m_filePath = path;
    m_xml = xml;
}

void TemplateDesign::open(const QString& path)
{
    // A failed read throws here, before either member has changed.
    m_xml = ReportTemplateText::read(path);
    m_filePath = path;
}

} // namespace vl::print
