#pragma once

// One opening of the template designer: the template's text as its file
// holds it, the file it is saved to, and what a template of its kind can use
// (the datasets with their fields, the report variables, the functions under
// "VELMORA"). The editor works on lines ended by '\n' without a byte-order
// mark; saving gives the text back the file's own line ends and mark, and a
// text left as it opened is saved as the very bytes it came from.
// QtCore logic for the designer window; used on the main thread while the
// report lock is held.

#include "PreparedReport.h"

#include "report/ReportData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vl::print {

class TemplateDesign {
public:
    // xml is a template's text; data is the report's data (datasets,
    // functions) and must outlive this. Throws ReportError for a text that
    // is not a template.
    TemplateDesign(QString title, QByteArray xml, QString filePath, const ReportData& data);

    const QString& title() const { return m_title; }
    // The template as its file holds it (as it opened, or as last saved).
    const QByteArray& xml() const { return m_xml; }
    // xml() as the editor shows it.
    QString editorText() const;
    // What saving the editor's text writes: xml() itself when the text is
    // editorText(), otherwise the text with the file's line ends and mark.
    QByteArray fileBytes(const QString& editorText) const;
    // Where "Save" writes; empty until the template has a file.
    const QString& filePath() const { return m_filePath; }

    // "[Dataset.FIELD]" for every field of every dataset, in order.
    QStringList fieldTags() const;
    // "[NAME]" for every variable of the template as it opened.
    QStringList variableTags() const;
    // "NAME(...)" of every function with its category.
    QStringList functionTags() const;

    // The text laid out with the report's data; throws ReportError.
    PreparedReport preview(const QByteArray& xml) const;
    // Writes the text to a file after checking that it is a template, and
    // makes that file the design's own. Throws ReportError for a text that
    // is not a template or a file that cannot be written.
    void save(const QByteArray& xml, const QString& path);
    // Reads a template file to open in the designer and makes it the
    // design's own; throws ReportError.
    void open(const QString& path);

private:
    QString m_title;
    QByteArray m_xml;
    QString m_filePath;
    QStringList m_variables;
    const ReportData& m_data;
};

} // namespace vl::print
