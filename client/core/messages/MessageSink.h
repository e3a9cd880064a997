#pragma once

// Where the client's logic sends the messages it must show the user (database
// errors, a settings value that is not a number) without knowing about
// windows. The program installs one that shows them on the GUI thread; tests
// install one that records them. Implementations are called from any thread
// and must return at once.

#include <QString>

namespace vl::client {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A plain notice with the program's title.
    virtual void showMessage(const QString& text) = 0;
    // A message box with its own title ("Hata", "Hatalı SQL Cümlesi", ...).
    virtual void showMessageBox(const QString& title, const QString& text) = 0;
};

} // namespace vl::client
