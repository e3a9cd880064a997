#pragma once

// The one way a template name from the settings becomes a file, used both to
// decide whether a job can print and to load its template:
//   - a name without an extension gets ".fr3";
//   - a name without a folder is looked up in the report folder;
//   - a file whose name differs only in letter case is found as well.
// Reads the file system; any thread.

#include <QString>

namespace vl::print {

class TemplateResolver {
public:
    // reportDir ends with '/'.
    explicit TemplateResolver(QString reportDir);

    // The existing file the name stands for, or an empty text when there is none.
    QString resolve(const QString& name) const;

private:
    // Where the name points, before letter case is looked at.
    QString pathFor(const QString& name) const;

    QString m_reportDir;
};

} // namespace vl::print
