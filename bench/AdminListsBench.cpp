// The administration windows' ERP lists on the benchmark back office (50,000
// customers, 20,000 stock cards) through the real 4M1A adapter on its own
// adapter thread, offscreen: the time from "Kart Ekle" to a filled customer
// picker and from opening the protocol editor to a filled stock drop-down,
// each split into the fetch (queue and query on the adapter thread, until
// the answer is back on the GUI thread) and the filling of the model; and
// the peak memory of each.
//
//   vl_admin_lists_bench [--db FILE]
//
// The back office is generated once into FILE (see BenchmarkBackOffice).

#include "BenchmarkBackOffice.h"
#include "BenchmarkOptions.h"
#include "ProcessMemory.h"

#include "LogNotifier.h"
#include "adapters/fourm1a/Tvl4m1ADM.h"
#include "admin/AdminErp.h"
#include "admin/CustomerPickerLogic.h"
#include "admin/ErpChoices.h"
#include "admin/ProtocolEditorLogic.h"
#include "admin/RegionEditorLogic.h"
#include "admin/ui/TbolgelerFrm.h"
#include "admin/ui/TcariListForm.h"
#include "admin/ui/TprotokolForm.h"
#include "core/ServerLog.h"
#include "remote/AdapterHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace vl;
using namespace vl::server;

namespace {

double mib(long kb)
{
    return kb / 1024.0;
}

void waitFor(const std::function<bool()>& done, const char* what)
{
    QDeadlineTimer deadline(600000);
    while (!done()) {
        if (deadline.hasExpired())
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Milliseconds until the list is back on this thread, and the list.
std::pair<qint64, ErpList> fetch(const std::function<void(AdminErp&, QObject*, AdminErp::Done)>& ask, AdapterHost& host)
{
    QObject context;
    AdminErp erp(&host);
    std::optional<ErpList> answer;
    QElapsedTimer clock;
    clock.start();
    ask(erp, &context, [&](const ErpList& list) { answer = list; });
    waitFor([&] { return answer.has_value(); }, "the ERP list");
    const qint64 ms = clock.elapsed();
    if (!answer->unavailable.isEmpty())
        throw std::runtime_error(answer->unavailable.toStdString());
    return {ms, *answer};
}

void report(const char* what, qint64 windowMs, qint64 fetchMs, qint64 fillMs, size_t rows, long peakKb, bool reset)
{
    std::printf("%s: %zu rows\n", what, rows);
    std::printf("  window, command to filled list: %lld ms\n", static_cast<long long>(windowMs));
    std::printf("  fetch on the adapter thread:    %lld ms\n", static_cast<long long>(fetchMs));
    std::printf("  model fill on the GUI thread:   %lld ms\n", static_cast<long long>(fillMs));
    std::printf("  peak memory:                    %.1f MiB%s\n", mib(peakKb),
                reset ? "" : " (the peak could not be reset and includes the set-up)");
}

int run(const bench::BenchmarkOptions& options)
{
    bench::BenchmarkBackOffice::ensure(options.database);
    QTemporaryDir dir;
    QFile settings(dir.filePath(QStringLiteral("VELMORA.DAT")));
    if (!settings.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write VELMORA.DAT");
    settings.write("[GENEL]\r\nERP=4M1A\r\n[DATABASE]\r\nDATABASE=" + options.database.toUtf8()
                   + "\r\nUSER=SYSDBA\r\n");
    settings.close();
    const QString programDir = dir.path();
    AdapterHost host([programDir] {
        auto adapter = TvlUniversalDataMod::create<Tvl4m1ADM>(programDir);
        adapter->ConnectToDB();
        return adapter;
    });
    ServerLog log(dir.filePath(QStringLiteral("vlServer.log")));
    LogNotifier notifier(log);
    const AdminContext context{programDir, &host, &notifier};
    RegionEditorLogic(programDir).addRegion(1, QStringLiteral("Bench"), QStringLiteral("Bench"));

    // The customer picker.
    bool reset = bench::ProcessMemory::resetOwnPeak();
    std::unique_ptr<TbolgelerFrm> regions(ShowRegions(context, nullptr));
    QElapsedTimer clock;
    clock.start();
    regions->findChild<QAbstractButton*>(QStringLiteral("btnKartEkle"))->click();
    TcariListForm* picker = regions->findChild<TcariListForm*>();
    waitFor([&] { return picker->logic().model().rowCount() > 0; }, "the customer picker");
    const qint64 pickerMs = clock.elapsed();
    const long pickerPeak = bench::ProcessMemory::ownPeakKb();
    auto [customersMs, customers] =
        fetch([](AdminErp& erp, QObject* c, AdminErp::Done d) { erp.customers({}, c, std::move(d)); }, host);
    CustomerPickerLogic fill({});
    clock.restart();
    fill.setCustomers(customers.rows);
    const qint64 customersFillMs = clock.elapsed();
    report("customer picker", pickerMs, customersMs, customersFillMs, customers.rows.size(), pickerPeak, reset);
    regions.reset();
    QCoreApplication::processEvents();

    // The protocol editor's stock drop-down.
    reset = bench::ProcessMemory::resetOwnPeak();
    clock.restart();
    std::unique_ptr<TprotokolForm> protocols(ShowProtocols(context, nullptr));
    auto* status = protocols->findChild<QLabel*>(QStringLiteral("lblErp"));
    waitFor([&] { return status->text().isEmpty(); }, "the stock drop-down");
    const qint64 protocolMs = clock.elapsed();
    const long protocolPeak = bench::ProcessMemory::ownPeakKb();
    auto [stockMs, stock] =
        fetch([](AdminErp& erp, QObject* c, AdminErp::Done d) { erp.stockCards(c, std::move(d)); }, host);
    ProtocolEditorLogic editor(programDir);
    clock.restart();
    editor.setStockCards(ErpChoices::stockCards(stock.rows));
    const qint64 stockFillMs = clock.elapsed();
    report("stock drop-down", protocolMs, stockMs, stockFillMs, stock.rows.size(), protocolPeak, reset);
    protocols.reset();
    host.stop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runWithOptions(run);
}
