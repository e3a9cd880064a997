#pragma once

// [SERVER] PORT as the start reads it, in one place for the start and the
// settings window, so the window never saves a port the next start refuses:
// "0" leaves HTTP off, a whole number from 1 to 65535 is the HTTP port
// (blanks around it are ignored); anything else, an empty text included, is
// refused with a Turkish message that names the field. QtCore only.

#include <QString>

#include <optional>

namespace vl::server {

class ServerPort {
public:
    // The port the text names, 0 for HTTP off; nullopt when the start refuses it.
    static std::optional<quint16> parse(const QString& text);
    // Why the start refuses text, naming field ("Server Port", "[SERVER] PORT");
    // empty when it accepts it.
    static QString refusal(const QString& field, const QString& text);
};

} // namespace vl::server
