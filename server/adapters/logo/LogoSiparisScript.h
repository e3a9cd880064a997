#pragma once

// The T-SQL batch of an order in LOGO: the order header (ORFICHE) and one
// order line (ORFLINE) per line, both kinds of order (received and given)
// as LOGO's TRCODE 1, every value written as a text that LOGO converts to
// its column's type, the lines tied to the header by the key its insert
// gave. A line's VAT base and net amount are its quantity × price after the
// chained line discounts (LogoDiscountChain). Pure and thread-safe.

#include "logo/LogoTables.h"

#include "records/UploadStreams.h"

#include <QString>

namespace vl::server {

class LogoSiparisScript {
public:
    static QString build(const LogoTables& tables, const records::FaturaStream& order);
};

} // namespace vl::server
