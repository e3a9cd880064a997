#pragma once

#include "core/Error.h"

namespace vl::server {

// An upload arrived while no ERP adapter is configured. It must fail: a
// device that saw success would mark a document sent that went nowhere.
class NoAdapterError : public vl::Error {
public:
    NoAdapterError()
        : Error(QStringLiteral("no ERP adapter"))
    {
    }
};

} // namespace vl::server
