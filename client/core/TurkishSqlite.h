#pragma once

// Gives one SQLite connection the two functions that TurkishSql's terms
// name: TURKISH_KEY(value), ICU's Turkish sort key of a text (a blob whose
// bytes order as the texts do in Turkish; any other value is returned as it
// is), and TURKISH_LOWER(text), the text lower-cased by Turkish rules (NULL
// stays NULL). A sort key is made once per row, where a collation would
// compare two texts at every step of a sort: a list of 40,000 names sorts in
// a fraction of the time. Run before the connection's first statement; each
// connection keeps its own collator, released when the connection closes.
// Throws DbError when ICU has no Turkish collation or SQLite refuses the
// registration.

struct sqlite3;

namespace vl::client {

void registerTurkishText(sqlite3* connection);

} // namespace vl::client
