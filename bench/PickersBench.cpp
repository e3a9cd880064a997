// The stock pickers on a large device database (20,000 stock cards, 40,000
// units by default): the picker's search with a 3-character text, the list of
// all stocks, the same in warehouse mode and with a customer protocol, one
// catalogue group; and one ZXing decode of a 1280x720 camera frame. Each
// picker case is followed by its floor: a plain query of the same rows (same
// tables, joins, grouping and order, each column read once), which a picker
// should stay within twice of. Prints rows and milliseconds per case.
//
//     vl_pickers_bench [stocks]

#include "LocalStockDatabase.h"

#include "BarcodePictures.h"
#include "client/core/db/ListSort.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/documents/StockOnHand.h"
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

// Where the plain query puts what it reads, so reading is not optimised away.
QVariant g_cell;

// The rows a picker lists, read plainly: where narrows them, every column read once.
qsizetype plainQuery(TvlDM& dm, const QString& where, QVariantMap params, bool picture)
{
    const TActiveUser user = dm.activeUser();
    const ListPriceSql price = listPriceSql(PriceSide::Satis, user.FFiyatGrubu, QStringLiteral("D"));
    const StockOnHandSql stock = stockOnHandSql(user);
    params.insert(stock.params);
    Query q;
    dm.openQ(QStringLiteral("SELECT S.KARTNO AS SKARTNO, S.STOKKODU, S.CINSI, B.BARKOD, %1 COALESCE(S.KDV, 0) AS KDV, "
                            "COALESCE(S.KDVDAHIL, 0) AS KDVDAHIL, B.KARTNO AS BKARTNO, B.BIRIMADI, B.SATISINDIRIM, "
                            "COALESCE(B.CARPAN, 1) AS CARPAN, %2 AS FIYATI, %3 AS DEPO "
                            "FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID%4%5 "
                            "WHERE %6 AND %7 GROUP BY S.STOKKODU, S.CINSI, B.BIRIMADI ORDER BY %8")
                 .arg(picture ? QStringLiteral("S.RESIM,") : QString(), price.price, stock.onHand, price.join,
                      stock.join, stock.inDepot, where, StokSortField(user.FStokSirala)),
             &q, params);
    for (; !q.eof(); q.next()) {
        for (int column = 0; column < q.fieldNames().size(); ++column)
            g_cell = q.value(column);
    }
    return q.recordCount();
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

    const QString allRows = QStringLiteral("1=1");
    const QString byText =
        QStringLiteral("COALESCE(S.KARTNO, 0) > 0 AND (S.STOKKODU LIKE :TEXT OR S.CINSI LIKE :TEXT)");
    const QVariantMap kah{{QStringLiteral("TEXT"), QStringLiteral("%Kah%")}};
    measure("SearchStock, 3-character text",
            [&] { return StokSecLogic(dm, {}).SearchStock(QStringLiteral("Kah")).size(); });
    measure("  plain query of the same rows", [&] { return plainQuery(dm, byText, kah, false); });
    measure("SearchStock, all stocks", [&] { return StokSecLogic(dm, {}).SearchStock(std::nullopt).size(); });
    measure("SearchStock, all stocks, protocol",
            [&] { return StokSecLogic(dm, withProtocol()).SearchStock(std::nullopt).size(); });
    measure("  plain query of the same rows", [&] { return plainQuery(dm, allRows, {}, false); });
    dm.updateActiveUser([](TActiveUser& u) {
        u.FDepoStok = true;
        u.FDepo = 1;
    });
    measure("SearchStock, all stocks, warehouse mode",
            [&] { return StokSecLogic(dm, {}).SearchStock(std::nullopt).size(); });
    measure("  plain query of the same rows", [&] { return plainQuery(dm, allRows, {}, false); });
    const QString inGroup = QStringLiteral("S.ETKENMADDE = :GRUP");
    const QVariantMap grup07{{QStringLiteral("GRUP"), QStringLiteral("GRUP07")}};
    measure("catalogue group fill, warehouse mode",
            [&] { return StokListLogic(dm, {}, false).fillGroup(QStringLiteral("GRUP07")).size(); });
    StokListOptions protocolOptions;
    protocolOptions.pricing = withProtocol();
    measure("catalogue group fill, protocol",
            [&] { return StokListLogic(dm, protocolOptions, false).fillGroup(QStringLiteral("GRUP07")).size(); });
    measure("  plain query of the same rows", [&] { return plainQuery(dm, inGroup, grup07, true); });

    const QImage frame =
        vl::test::onCanvas(vl::test::drawBarcode(vl::test::BarcodeKind::Ean13, "869000000012", 3), QSize(1280, 720));
    const ZXingBarcodeDecoder decoder;
    measure("ZXing decode of a 1280x720 frame", [&] { return decoder.decode(frame) ? 1 : 0; });
    return 0;
}
