#pragma once

// The T-SQL batch of a collection in LOGO. Cash becomes a cash-box line
// (KSLINES) with its customer line (CLFLINE) and payment line (PAYTRANS);
// a cheque or note a portfolio roll (CSROLL) with its customer and payment
// lines, its card (CSCARD) and movement (CSTRANS); a card payment a
// customer fiche (CLFICHE) with its customer and payment lines, a bank
// fiche (BNFICHE) and line (BNFLINE). Fiche numbers are the salesperson's
// prefix and the next key of the table, padded to six digits (a longer key
// is written whole). Every row is tied to the rows it belongs to by the key
// its insert gave; with LOGO GO 2 every insert names its key, taken in the
// batch under lock. Amounts are written with four decimals and no leading
// zero (.5000). Pure and thread-safe.

#include "logo/LogoTables.h"

#include "records/UploadStreams.h"

#include <QString>

namespace vl::server {

class LogoTahsilatScript {
public:
    // prefix: the salesperson's document prefix (TBLPERSONELHELPER
    // BELGEBASLIK, 'VL' without one).
    static QString build(const LogoTables& tables, const records::CollectionStream& collection, const QString& prefix);
    // 0.5 -> ".5000".
    static QString amount(double value);
};

} // namespace vl::server
