#pragma once

// serverfunctions.js: a JavaScript proxy of the remote methods for web pages,
// written from the method catalogue. It is kept at one fixed place,
// www/serverfunctions.js, and rewritten when it is missing or older than the
// program, so it always matches the methods the program serves.

#include <QByteArray>
#include <QString>

namespace vl::server {

class ServerFunctionsScript {
public:
    static QByteArray generate();

    enum class Refresh { Current, Written, Failed };
    // Writes the script at scriptPath (atomically) when it is missing or
    // older than programFile. error receives the reason of a failure.
    static Refresh refresh(const QString& scriptPath, const QString& programFile, QString* error);
};

} // namespace vl::server
