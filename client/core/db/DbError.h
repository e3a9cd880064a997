#pragma once

// A statement or operation on the local database failed. The message is the
// database's own text (never a secret). When the data module has already
// shown it to the user (a statement run in execute mode, a failed database
// creation), reported() is true and the outer handler need not show it again.

#include "core/Error.h"

namespace vl::client {

class DbError : public vl::Error {
public:
    explicit DbError(const QString& message, bool reported = false)
        : Error(message)
        , m_reported(reported)
    {
    }

    bool reported() const { return m_reported; }

private:
    bool m_reported;
};

} // namespace vl::client
