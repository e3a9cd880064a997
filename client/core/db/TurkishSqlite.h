#pragma once

// Gives one SQLite connection the two functions that TurkishSql's terms
// name: TURKISH_KEY(value), ICU's Turkish sort key of a text (a blob whose
// bytes order as the texts do in Turkish; any other value is returned as it
// is), and TURKISH_LOWER(text), the text lower-cased by Turkish rules (NULL
// stays NULL). A sort key is made once per row, where a collation would
// compare two texts at every step of a sort: a list of 40,000 names sorts in
// a fraction of the time. Run before the connection's first statement; each
// connection keeps its own collator, released when the connection closes.
// Where ICU has no Turkish rules the device still opens its database:
// TURKISH_KEY then gives the text's UTF-8 bytes, so names order as plain
// text (by character code), and the caller is told so. Throws DbError when
// SQLite refuses the registration.

struct sqlite3;
struct UCollator;

namespace vl::client {

enum class TurkishOrder {
    Turkish,
    // ICU has no Turkish collation here.
    PlainText,
};

TurkishOrder registerTurkishText(sqlite3* connection);

// Opens ICU's Turkish collator, or gives nullptr where ICU has no Turkish
// rules; the caller owns what it returns (ucol_close).
using TurkishCollatorOpener = UCollator* (*)();
// Replaces how collators are opened, for every connection registered after
// it: tests act out a device without Turkish rules with it. nullptr brings
// back ICU's own opening.
void setTurkishCollatorOpener(TurkishCollatorOpener opener);

} // namespace vl::client
