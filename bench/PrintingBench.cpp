// Printing a 200-line sales invoice on a device database of 2,000 stock
// cards: gathering the document block (CreateData), then laying it out into
// the string-list writer in each dialect (text page, ZPL, TSPL) with no
// pauses. Prints the milliseconds of each stage.
//
//     vl_printing_bench [lines]

#include "LocalStockDatabase.h"

#include "client/core/db/LocalDocuments.h"
#include "client/core/db/TvlDM.h"
#include "client/printing/TDocumentToStringList.h"
#include "client/printing/TFaturaPrinter.h"
#include "core/Sleeper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vl::client;

namespace {

// A Sleeper whose waits return at once. main installs it before any printing, so pauses requested
// through Sleeper add nothing to the measured times.
class NoPause : public vl::Sleeper {
public:
    void sleep(int) override {}
};

// Stores one printer layout as TBLPRINTER rows under prnType. Only the first row depends on
// dialectCode; the other rows are the same for each layout, so the timings of the dialects compare
// the same set of fields.
void layout(TvlDM& dm, int prnType, int dialectCode)
{
    const QList<QPair<int, QString>> rows = {
        {dialectCode, QStringLiteral("(1)")}, {0, QStringLiteral("(60)")},
        {1, QStringLiteral("(80)")},          {2, QStringLiteral("(40)")},
        {4, QStringLiteral("(1,1,30)")},      {9, QStringLiteral("(60,1)")},
        {12, QStringLiteral("(1,5,3,0)")},    {14, QStringLiteral("(5,5,30)")},
        {16, QStringLiteral("(36,5,8,2)")},   {25, QStringLiteral("(45,5,10,2)")},
        {26, QStringLiteral("(56,5,12,2)")},  {34, QStringLiteral("TOPLAM:(40,50,15,2)")},
        {35, QStringLiteral("(1,52,60)")},    {38, QStringLiteral("(1,54,40,2)")},
    };
    for (const auto& row : rows)
        dm.ExecQ(QStringLiteral("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (:T, :I, :D)"), false, nullptr,
                 {{QStringLiteral("T"), prnType}, {QStringLiteral("I"), row.first}, {QStringLiteral("D"), row.second}});
}

double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 and gives an invoice without lines. Line i takes stock
    // id i, so keep the count within the 2,000 cards filled below.
    const int lineCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    vl::Sleeper::setInstance(std::make_shared<NoPause>());
    QTemporaryDir home;
    TvlDM dm(home.path());
    dm.CreateDatabase(dm.databasePath(), false);
    dm.ConnectToDB(dm.databasePath());
    vl::bench::fillLocalStock(dm, {2000, 4000});
    dm.ExecQ(QStringLiteral("INSERT INTO TBLCARI (KARTNO, FIRMAADI, BAKIYE, DELETED) VALUES (1, 'Müşteri', 0, 0)"),
             false);
    layout(dm, 0, 996);
    layout(dm, 1, 998);
    layout(dm, 2, 999);

    LocalDocuments::Fatura f;
    f.cariID = 1;
    f.tarih = QDate(2024, 5, 2);
    for (int i = 1; i <= lineCount; ++i) {
        TFaturaSatirObject l;
        l.stokID = i;
        // Stock i takes the odd unit id, for example unit 5 for stock 3, which goes with a Carpan
        // of 1.
        l.BirimID = 2 * i - 1;
        l.Miktari = 2;
        l.Carpan = 1;
        l.Fiyati = 10 + i % 7;
        l.KDV = i % 2 ? 18 : 8;
        l.KDVT = l.Miktari * l.Fiyati * l.KDV / 100;
        f.kdvTutari += l.KDVT;
        f.faturaTutari += l.Miktari * l.Fiyati + l.KDVT;
        f.lines.append(l);
    }
    // The returned number is the key by which CreateData finds the invoice again.
    const int kartNo = LocalDocuments(dm).FaturaSakla(f);

    QElapsedTimer t;
    t.start();
    TFaturaPrinter gather(dm);
    gather.CreateData(TFaturaType::ftSatis, kartNo);
    std::printf("CreateData, %d lines: %.1f ms (%lld bytes)\n", lineCount, msSince(t),
                static_cast<long long>(gather.dataStream().size()));

    const char* const names[] = {"text page", "ZPL", "TSPL"};
    // Each dialect gets a new printer and writer, and its data is gathered before the timer
    // restarts, so the printed time covers Print alone. The index is the same 0 to 2 that the
    // layout calls used as prnType.
    for (int dialect = 0; dialect < 3; ++dialect) {
        TFaturaPrinter printer(dm);
        printer.CreateData(TFaturaType::ftSatis, kartNo);
        TDocumentToStringList writer;
        printer.FDizayn = dialect;
        printer.FDocumentWriter = &writer;
        t.restart();
        printer.Print();
        std::printf("Print, %s: %.1f ms (%lld lines written)\n", names[dialect], msSince(t),
                    static_cast<long long>(writer.FStringList.size()));
    }
    return 0;
}
