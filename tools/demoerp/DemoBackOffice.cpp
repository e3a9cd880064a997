/*
 * Fills a demo database in two stages: first the reference data, then the parts in kParts that
 * build on it. fill works in a database the caller has open, one part after another on that
 * connection. create makes a new file and runs the parts at once, each on its own thread and
 * connection. Every part has its own transaction and its own summary, and the summaries are added
 * up at the end, so the parts share no counters while they run.
 */
#include "demoerp/DemoBackOffice.h"

#include "core/Clock.h"
#include "demoerp/DemoContext.h"
#include "demoerp/DemoCustomers.h"
#include "demoerp/DemoReferenceData.h"
#include "demoerp/DemoStock.h"
#include "demoerp/FirebirdConnection.h"
#include "demoerp/FourM1aLayout.h"

#include <QFile>
#include <QSqlError>

#include <exception>
#include <stdexcept>
#include <thread>

namespace vl::tools {

namespace {

void inTransaction(QSqlDatabase& db, const std::function<void()>& work)
{
    if (!db.transaction())
        throw std::runtime_error("cannot start a transaction: " + db.lastError().text().toStdString());
    try {
        work();
    } catch (...) {
        // The outcome of the rollback is not looked at, so the caller gets the error that work
        // threw.
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw std::runtime_error("commit failed: " + db.lastError().text().toStdString());
}

void checkSize(int value, int limit, const char* what)
{
    // Both ends are allowed: 0 and the limit itself pass, -1 and limit + 1 throw.
    if (value < 0 || value > limit)
        throw std::runtime_error(std::string(what) + " must be between 0 and " + std::to_string(limit));
}

void checkOptions(const DemoErpOptions& options)
{
    checkSize(options.customers, DemoErpOptions::kMaxCards, "the number of customers");
    checkSize(options.stockCards, DemoErpOptions::kMaxCards, "the number of stock cards");
    checkSize(options.salespeople, DemoErpOptions::kMaxSalespeople, "the number of salespeople");
}

void report(const DemoBackOffice::Progress& progress, const QString& message)
{
    if (progress)
        progress(message);
}

// The parts after the reference data, each in a transaction of its own. They
// share nothing but what the reference data made (each has its own random
// stream and generators), so they may run in any order or at once.
using Part = void (*)(DemoContext&);
const Part kParts[] = {&DemoCustomers::fill, &DemoStock::fill};

DemoErpSummary fillPart(QSqlDatabase& db, const DemoContext& reference, Part part)
{
    DemoErpSummary counts;
    // The date is taken from the reference context instead of the clock, so the parts agree on it
    // even when midnight passes during the run. The part counts into the local summary returned
    // below.
    DemoContext context{db, reference.options, reference.today, counts, reference.depotIds, reference.bankNames};
    counts.salespeople = reference.summary.salespeople;
    inTransaction(db, [&] { part(context); });
    return counts;
}

} // namespace

DemoErpSummary DemoBackOffice::fill(QSqlDatabase& db, const DemoErpOptions& options, const Progress& progress)
{
    checkOptions(options);
    DemoErpSummary summary;
    DemoContext context{db, options, vl::Clock::today(), summary, {}, {}};
    report(progress, QStringLiteral("warehouses, cash boxes, banks and users"));
    inTransaction(db, [&] { DemoReferenceData::fill(context); });
    report(progress, QStringLiteral("customers, balances, stock cards, units, barcodes and stock on hand"));
    // Each part commits before the next one starts, so when one fails, the reference data and the
    // parts before it stay in the database.
    for (Part part : kParts)
        summary.addCounts(fillPart(db, context, part));
    return summary;
}

DemoErpSummary DemoBackOffice::create(const QString& path, const DemoErpOptions& options, const Progress& progress)
{
    // Checked before the file is made, so a refused size leaves nothing behind on disk.
    checkOptions(options);
    report(progress, QStringLiteral("creating ") + path);
    // Stands outside the try, so a failure here does not remove what is at path, which may have
    // been there before.
    FourM1aLayout::createDatabase(path);
    try {
        DemoErpSummary summary;
        FirebirdConnection connection(path);
        DemoContext reference{connection.db(), options, vl::Clock::today(), summary, {}, {}};
        report(progress, QStringLiteral("warehouses, cash boxes, banks and users"));
        // Has to be committed before the threads start: they read through other connections, which
        // do not see uncommitted rows.
        inTransaction(connection.db(), [&] { DemoReferenceData::fill(reference); });
        // The large parts fill at once, each on a connection of its own (the
        // embedded engine serves several attachments of one process).
        report(progress, QStringLiteral("customers, balances, stock cards, units, barcodes and stock on hand"));
        const std::size_t n = std::size(kParts);
        // One slot per part, made before any thread starts. Each thread writes its own slot and
        // the vectors do not grow, so no lock is needed; the slots are read after the joins.
        std::vector<DemoErpSummary> counts(n);
        std::vector<std::exception_ptr> errors(n);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < n; ++i) {
            // The index is captured by value because the loop goes on changing it. The rest is
            // captured by reference and outlives the threads, which are joined in this block.
            threads.emplace_back([&, i] {
                try {
                    // Opened inside the thread, because Qt allows a database connection to be used
                    // only from the thread that created it.
                    FirebirdConnection own(path);
                    counts[i] = fillPart(own.db(), reference, kParts[i]);
                } catch (...) {
                    // An exception leaving a thread's function would end the program, so it is
                    // kept here for the calling thread.
                    errors[i] = std::current_exception();
                }
            });
        }
        // All threads are joined before an error is rethrown. Leaving earlier would destroy a
        // thread that is still joinable, which ends the program. With several errors, the first in
        // the order of kParts is the one passed on.
        for (std::thread& t : threads)
            t.join();
        for (const std::exception_ptr& e : errors) {
            if (e)
                std::rethrow_exception(e);
        }
        for (const DemoErpSummary& part : counts)
            summary.addCounts(part);
        return summary;
    } catch (...) {
        // The connections were declared inside the try and the threads, so they are destroyed
        // before the half-filled file is removed.
        QFile::remove(path);
        throw;
    }
}

} // namespace vl::tools
