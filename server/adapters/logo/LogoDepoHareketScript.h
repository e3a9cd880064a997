#pragma once

// The T-SQL batch of a warehouse transfer in LOGO: one stock fiche of the
// transfer kind (GRPCODE 3, TRCODE 25, IOCODE 2), numbered in the batch as
// "VL" and the next key after the largest key among the fiches numbered
// with VL, padded to 14 digits; and per line two STLINE rows of the same
// line number, one entering the destination warehouse (IOCODE 2), one
// leaving the source (IOCODE 3). The rows are tied to the fiche by the key
// its insert gave; with LOGO GO 2 every insert names its key. A row's VAT
// amount is quantity × price × rate / 100. Pure and thread-safe.

#include "logo/LogoTables.h"

#include "records/UploadStreams.h"

#include <QString>

namespace vl::server {

class LogoDepoHareketScript {
public:
    static QString build(const LogoTables& tables, const records::DepoHareketStream& transfer);
};

} // namespace vl::server
