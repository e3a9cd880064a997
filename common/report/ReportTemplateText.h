#pragma once

// A template file's own text, changed only where a program must change it.
// Whatever the program does not model (comments, attributes and elements it
// does not read, spacing, line ends, how a number is written) stays as the
// file holds it, so a template opened and saved unchanged is the same file.
// Pure functions over UTF-8 bytes; any thread.

#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vl {

class ReportTemplateText {
public:
    // The file's bytes, after checking that they are a template. Throws
    // ReportError naming the file when it cannot be read or is no template.
    static QByteArray read(const QString& path);

    // Sets each variable to its value, in the template's text: a variable
    // the template has keeps its place and gets the new value only when it
    // reads differently; one it lacks is added after its last variable (or
    // first in the report), in the order given, indented as its neighbours.
    // The rest of the text is untouched; with nothing to change the bytes
    // come back as they are. Throws ReportError for a text that is no template.
    static QByteArray setVariables(const QByteArray& xml, const std::vector<ReportVariable>& values);
};

} // namespace vl
