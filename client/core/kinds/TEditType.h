#pragma once

namespace vl::client {

// The mode a document, collection, count, transfer or request form opens in.
// edtEdit replaces the stored record: the document and collection forms delete
// it with its reversal and store the new one.
enum class TEditType : int {
    edtAdd = 0,
    edtEdit = 1,
    edtView = 2,
};

} // namespace vl::client
