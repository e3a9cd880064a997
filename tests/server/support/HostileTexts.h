#pragma once

// The check every SQL Server adapter's suite makes of its scripts: built
// once from harmless texts and once from each hostile text (quotes, comment
// and statement markers, Turkish letters, LIKE wildcards), a script must
// read well-formed and be the same text outside its literals, and each
// literal that held the harmless text must hold the hostile one whole (a
// literal joined from several fields, each of them whole). A card number
// reaches its literal masked (maskCardNumber), so only its digits may
// differ.

#include <QString>
#include <QStringList>

#include <functional>

namespace vl::test {

// The texts put into every text field.
const QStringList& hostileTexts();

// The script built from records whose every text field is the given text.
using ScriptOfText = std::function<QString(const QString& text)>;

// Adds a test failure, naming `name`, for every difference.
void expectSameOutsideLiterals(const char* name, const ScriptOfText& build);

} // namespace vl::test
