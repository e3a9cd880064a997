#pragma once

// One transaction on the data module's connection, holding the module's
// operation lock for its whole life so no other thread's statement can fall
// into it. commit() makes the work permanent; leaving the scope without
// commit (an exception) rolls it back. Transactions nest: an inner one is a
// savepoint that rolls back alone. Used on the thread that made it.
//
//     DbTransaction t(dm);
//     dm.ExecQ(update, false);
//     dm.ExecQ(delete, false);
//     t.commit();

#include <mutex>

namespace vl::client {

class TvlDM;

class DbTransaction {
public:
    // Throws DbError when the transaction cannot start.
    explicit DbTransaction(TvlDM& dm);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // Throws DbError when the commit fails; the work is then rolled back.
    void commit();

private:
    TvlDM& m_dm;
    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_open = true;
};

} // namespace vl::client
