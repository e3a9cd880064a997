/*
 * A writer thread moves 1 from customer 1 to customer 2 in each of 200 transactions, while two
 * readers, one on its own thread and one on the test's, keep adding up both balances. Every
 * transfer leaves the sum at 2000, so any other sum means a reader saw half a transaction. The
 * threads share only the data module and the atomics, and the writer ends the readers by clearing
 * the flag.
 */
#include "client/core/ClientTestSupport.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using vl::client::DbError;
using vl::client::DbTransaction;
using vl::client::Query;
using vl::test::ClientHome;

// The sender, the download worker and the UI thread share one connection.
// A long multi-statement write on one thread and reads on others must never
// meet a locked database nor see half of the write.
TEST(TvlDMLock, OneConnectionServesAWriterAndReadersAtOnce)
{
    ClientHome home;
    auto& dm = home.dm();
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("BAKIYE"), 1000}});
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 2}, {QStringLiteral("BAKIYE"), 1000}});

    constexpr int kTransfers = 200;
    std::atomic<bool> writing{true};
    std::atomic<int> errors{0};
    std::atomic<int> tornReads{0};
    std::atomic<int> reads{0};

    std::thread writer([&] {
        try {
            for (int i = 0; i < kTransfers; ++i) {
                DbTransaction t(dm);
                dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = BAKIYE - 1 WHERE KARTNO = 1"), false);
                // The log rows stretch the time between the two updates, giving readers more
                // chance to fall in between.
                for (int k = 0; k < 10; ++k)
                    dm.saveLog(0, 1, 7, 1, i, 0, 0, k);
                dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = BAKIYE + 1 WHERE KARTNO = 2"), false);
                t.commit();
            }
        } catch (const DbError&) {
            // Errors are counted here because an exception leaving a std::thread would end the
            // whole program.
            ++errors;
        }
        // Stands after the catch, so the readers also stop when the writer fails.
        writing = false;
    });

    auto reader = [&](bool useScratchQuery) {
        try {
            while (writing) {
                double sum = 0;
                if (useScratchQuery) {
                    dm.openQ(QStringLiteral("SELECT BAKIYE FROM TBLCARI ORDER BY KARTNO"));
                    Query& q = dm.tempQ();
                    for (; !q.eof(); q.next())
                        sum += q.asDouble(QStringLiteral("BAKIYE"));
                } else {
                    sum = Query::toDouble(dm.GetDBValue(QStringLiteral("SELECT SUM(BAKIYE) FROM TBLCARI"), 0));
                }
                // Exact comparison is fine, as whole numbers of this size are exact in a double.
                if (sum != 2000)
                    ++tornReads;
                ++reads;
            }
        } catch (const DbError&) {
            ++errors;
        }
    };
    std::thread scratchReader(reader, true);
    reader(false);
    writer.join();
    scratchReader.join();

    EXPECT_EQ(errors.load(), 0) << home.sink().messages().join('\n').toStdString();
    EXPECT_EQ(tornReads.load(), 0);
    // Without a completed read, the check for torn reads would prove nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 2")), 1000 + kTransfers);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), kTransfers * 10);
}
