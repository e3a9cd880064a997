// The stock pickers on a large device database (20,000 stock cards, 40,000
// units by default): the picker's search with a 3-character text, the list of
// all stocks, the same in warehouse mode and with a customer protocol (a
// protocol look-up per row), one catalogue group; and one ZXing decode of a
// 1280x720 camera frame. Prints rows and milliseconds per case.
//
//     vl_pickers_bench [stocks]

#include "LocalStockDatabase.h"

#include "BarcodePictures.h"
#include "client/core/TvlDM.h"
#include "client/documents/StokListLogic.h"
#include "client/documents/StokSecLogic.h"
#include "client/documents/camera/ZXingBarcodeDecoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace vl::client;

namespace {

void measure(const char* name, const std::function<qsizetype()>& run)
{
    QElapsedTimer timer;
    timer.start();
    const qsizetype rows = run();
    std::printf("%-40s %8lld rows %10.1f ms\n", name, static_cast<long long>(rows), timer.nsecsElapsed() / 1e6);
}

StockPricing withProtocol()
{
    StockPricing pricing;
    pricing.ProtokolID = 1;
    return pricing;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
    std::printf("device database: %d stock cards, %d units, written in %.0f ms\n", size.stocks, size.units,
                filling.nsecsElapsed() / 1e6);

    measure("SearchStock, 3-character text",
            [&] { return StokSecLogic(dm, {}).SearchStock(QStringLiteral("Kah")).size(); });
    measure("SearchStock, all stocks", [&] { return StokSecLogic(dm, {}).SearchStock(std::nullopt).size(); });
    measure("SearchStock, all stocks, protocol",
            [&] { return StokSecLogic(dm, withProtocol()).SearchStock(std::nullopt).size(); });
    dm.updateActiveUser([](TActiveUser& u) {
        u.FDepoStok = true;
        u.FDepo = 1;
    });
    measure("SearchStock, all stocks, warehouse mode",
            [&] { return StokSecLogic(dm, {}).SearchStock(std::nullopt).size(); });
    measure("catalogue group fill, warehouse mode",
            [&] { return StokListLogic(dm, {}, false).fillGroup(QStringLiteral("GRUP07")).size(); });

    const QImage frame =
        vl::test::onCanvas(vl::test::drawBarcode(vl::test::BarcodeKind::Ean13, "869000000012", 3), QSize(1280, 720));
    const ZXingBarcodeDecoder decoder;
    measure("ZXing decode of a 1280x720 frame", [&] { return decoder.decode(frame) ? 1 : 0; });
    return 0;
}
