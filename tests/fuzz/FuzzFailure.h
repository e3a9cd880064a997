#pragma once

// Thrown by a fuzz entry point when a reader accepted an input and then broke
// its own promise (a stream read back differently than it was written, a
// frame longer than the limit let through). Never caught by the entries.

#include <stdexcept>
#include <string>

namespace vl::fuzz {

class FuzzFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void expect(bool holds, const std::string& promise)
{
    if (!holds)
        throw FuzzFailure(promise);
}

} // namespace vl::fuzz
