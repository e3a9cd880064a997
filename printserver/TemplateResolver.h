#pragma once

// The one way a template name from the settings becomes a file, used both to
// decide whether a job can print and to load its template:
//   - a name without an extension gets ".fr3";
//   - a relative name (with or without folders) is looked up in the report
//     folder and never outside it ("../x" finds nothing), whatever the
//     process's working folder; an absolute name (as the settings dialog
//     writes a chosen file) stands as it is;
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
    // The file a job would use for the name: the existing one, else where it
    // is looked for; an empty text for a name that points outside the folder.
    QString fileFor(const QString& name) const;
    // The folder the name is looked for in, for the message when it is missing.
    QString folderFor(const QString& name) const;

private:
    // Where the name points, before letter case is looked at.
    QString pathFor(const QString& name) const;

    QString m_reportDir;
};

} // namespace vl::print
