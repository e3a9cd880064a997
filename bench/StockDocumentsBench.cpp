// The stock count family on a large device database (20,000 stock cards,
// 40,000 units by default): a count of 2,000 barcode scans in quick mode
// merged into 500 lines, and its save; the sales proposal of 600 records
// laid over every unit. Prints rows and milliseconds per case.
//
//     vl_stock_documents_bench [stocks]

#include "LocalStockDatabase.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/SayimLogic.h"
#include "client/documents/SayimUi.h"
#include "client/documents/TalepSatislarLogic.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace vl::client;

namespace {

// The benchmark's window: messages are counted, questions answered "Tamam".
class QuietUi : public SayimUi {
public:
    void message(const QString&, const QString&) override { ++messages; }
    void ask(const QString&, const QString&, Action onOk) override { onOk(); }
    void closeForm(bool) override {}
    int messages = 0;
};

void measure(const char* name, const std::function<qsizetype()>& run)
{
    QElapsedTimer timer;
    timer.start();
    const qsizetype rows = run();
    std::printf("%-45s %8lld rows %10.1f ms\n", name, static_cast<long long>(rows), timer.nsecsElapsed() / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vl::bench::LocalStockSize size;
    if (argc > 1) {
        size.stocks = QString::fromLocal8Bit(argv[1]).toInt();
        size.units = size.stocks * 2;
    }
    QTemporaryDir home;
    TvlDM dm(home.path());
    dm.CreateDatabase(dm.databasePath(), false);
    dm.ConnectToDB(dm.databasePath());
    vl::bench::fillLocalStock(dm, size);
    std::printf("device database: %d stock cards, %d units\n", size.stocks, size.units);

    QuietUi ui;
    SayimLogic count(dm, ui);
    count.FormShow();
    count.hizliSayimChange(true);
    const int step = std::max(1, size.units / 500);
    measure("count: 2,000 scans merged into 500 lines", [&] {
        for (int i = 0; i < 2000; ++i) {
            count.fields.barkod = QStringLiteral("869%1").arg(1 + (i % 500) * step, 10, 10, QLatin1Char('0'));
            count.ScanBarcode();
        }
        return count.lines().size();
    });
    count.fields.sayimAdi = QStringLiteral("Bench");
    measure("count: save", [&] {
        count.OnSave();
        return qsizetype(dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLSAYIM"), 0).toInt());
    });

    QByteArray reply;
    for (int i = 0; i < 600; ++i) {
        vl::records::TTalepSatirRecord r{};
        r.BIRIMID = 1 + i * std::max(1, size.units / 600);
        r.STOKID = (r.BIRIMID + 1) / 2;
        r.MIKTAR = 1 + i % 7;
        vl::records::appendRecord(reply, r);
    }
    TalepSatislarLogic proposal(dm);
    measure("proposal: 600 records over every unit", [&] {
        proposal.FillProposal(reply);
        return proposal.rows().size();
    });
    if (ui.messages > 0)
        std::printf("unexpected messages: %d\n", ui.messages);
    return 0;
}
