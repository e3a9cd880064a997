// The document session on a large device database (20,000 stock cards,
// 40,000 units by default): milliseconds per scan as a sales invoice grows to
// 200 lines (the barcode look-up, the quantity restriction's queries, stock
// on hand, the totals and the scratch row), the totals with the card steps
// on 200 lines, and saving the 200-line document. Lines of one group are
// restricted, so their scans also run the restriction's query per line.
//
//     vl_documents_bench [stocks]

#include "LocalStockDatabase.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/DocumentSession.h"
#include "client/documents/DocumentUi.h"
#include "client/documents/ScaleBarcode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vl::client;

namespace {

// Answers nothing and opens nothing: the benchmark adds lines only.
class SilentUi : public DocumentUi {
public:
    void message(const QString& title, const QString& text) override
    {
        std::printf("message: %s %s\n", qPrintable(title), qPrintable(text));
    }
    void ask(const QString&, const QString&, Action) override {}
    void openYeniStok(std::function<void(const TStokKart&)>) override {}
    void openKampanyaSec(const KampanyaSecim&, std::function<void(int)>) override {}
    void saved(int, bool) override {}
};

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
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
    QElapsedTimer filling;
    filling.start();
    vl::bench::fillLocalStock(dm, size);
    // A customer, and a quantity restriction on one group, so every scan of
    // a sale runs the restriction's queries.
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLCARI (KARTNO, FIRMAADI, FIYATGRUBU, BAKIYE, DELETED) VALUES (?, ?, ?, "
                                "?, ?)"),
                 {{1, QStringLiteral("MARKET"), 1, 0, 0}});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLURUNKISITLAMA (FILTREALANI, FILTREDEGERI, MAXIMUMMIKTAR) VALUES (?, ?, "
                                "?)"),
                 {{0, QStringLiteral("GRUP01"), 1000}});
    dm.updateActiveUser([](TActiveUser& u) {
        u.FEksiSatis = false;
        u.FSatirBirlestir = true;
    });
    std::printf("device database: %d stock cards, %d units, written in %.0f ms\n", size.stocks, size.units,
                msSince(filling));

    SilentUi ui;
    DocumentSession session(dm, ui, TFaturaType::ftSatis);
    session.FCariKart.FKartNo = 1;
    dm.ReadMusteriData(session.FCariKart, TFaturaType::ftSatis);
    session.FKKFiyatGrubu = 2;
    session.FBayrakKodList = readScaleFlags(dm);

    constexpr int kLines = 200;
    const int step = std::max(1, size.stocks / kLines);
    double bucket = 0;
    std::printf("%-28s %12s\n", "lines in the document", "ms per scan");
    for (int i = 0; i < kLines; ++i) {
        // The piece unit of a card spread over the whole stock, each fifty
        // from all over it: a barcode search reads the units up to the one
        // it finds, so a far one costs more than a near one.
        const int unit = 2 * ((i * 37) % kLines * step) + 1;
        session.fields.barkod = QStringLiteral("869%1").arg(unit, 10, 10, QLatin1Char('0'));
        QElapsedTimer scan;
        scan.start();
        session.BarkodAra();
        bucket += msSince(scan);
        if ((i + 1) % 50 == 0) {
            std::printf("%4d to %-20d %12.2f\n", i - 48, i + 1, bucket / 50);
            bucket = 0;
        }
    }
    std::printf("lines: %lld\n", static_cast<long long>(session.lines().size()));

    session.fields.krediKartEdit = 100;
    constexpr int kRounds = 100;
    QElapsedTimer totals;
    totals.start();
    for (int r = 0; r < kRounds; ++r)
        session.ToplamHesapla(true);
    std::printf("%-40s %10.3f ms\n", "ToplamHesapla(true), 200 lines", msSince(totals) / kRounds);

    QElapsedTimer save;
    save.start();
    const bool saved = session.FaturaSakla(false);
    std::printf("%-40s %10.1f ms%s\n", "saving the 200-line document", msSince(save), saved ? "" : " (not saved)");
    return saved ? 0 : 1;
}
