#pragma once

// What the print dialog is opened for: nothing, a trade or stock document, a
// collection receipt, or only the choice of a printer that the caller then
// prints on itself (lists and labels).

namespace vl::client {

enum class TPrintType : int {
    ptNone = 0,
    ptFatura = 1,
    ptTahsilat = 2,
    ptSelect = 3,
};

} // namespace vl::client
