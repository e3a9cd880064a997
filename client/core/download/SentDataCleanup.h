#pragma once

// What a download removes from the device before it fills the master tables
// again: documents and collections that were sent (ENTEGRE = 1) and are dated
// before today, with their lines and payment details; stock counts that were
// sent; the debt due dates (master data the download brings anew). Anything
// not yet sent stays, whatever its date, and so does everything dated today.
// One transaction on the data module; throws DbError (nothing is deleted
// then).

#include <QDate>

namespace vl::client {

class TvlDM;

void deleteSentData(TvlDM& dm, const QDate& today);

} // namespace vl::client
