#pragma once

// The web files the server hands out: only from the www/ folder under the
// program folder, only with the listed extensions, never from its templates/
// folder, and never outside it, whatever the request path holds (".."
// segments, encoded separators, symbolic links leading out).
// Pure file-system logic, safe from any thread.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vl::server {

class StaticFiles {
public:
    explicit StaticFiles(const QString& rootDir);

    const QString& root() const { return m_root; }

    struct File {
        QString path; // canonical path of an existing regular file
        QByteArray mimeType;
    };
    // encodedPath: the URL path as sent (percent-encoded). nullopt: not served.
    std::optional<File> resolve(const QString& encodedPath) const;

    // The MIME type of a served extension (lower case, without dot); empty
    // for anything else.
    static QByteArray mimeTypeFor(const QString& extension);

private:
    QString m_root;
};

} // namespace vl::server
