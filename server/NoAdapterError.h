#pragma once

#include <stdexcept>

namespace vl::server {

// An upload arrived while no ERP adapter is configured. It must fail: a
// device that saw success would mark a document sent that went nowhere.
class NoAdapterError : public std::runtime_error {
public:
    NoAdapterError()
        : std::runtime_error("no ERP adapter")
    {
    }
};

} // namespace vl::server
