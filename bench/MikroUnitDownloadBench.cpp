// The Mikro adapter's unit download of a large catalogue in one reply:
// 20,000 stock cards with 4 units each (80,000 unit rows of VLBIRIMVIEW) on
// the SQL Server double, which answers the adapter's statement from SQLite.
// Prints the time to query and fill the records, the raw and compressed
// reply sizes and this process's peak memory during the download.

#include "MikroWorld.h"
#include "ProcessMemory.h"
#include "SqliteErpServer.h"

#include "records/RecordLayouts.h"
#include "records/Zlib.h"

#include <chrono>
#include <cstdio>

using namespace vl;
using SteadyClock = std::chrono::steady_clock;

int main()
{
    const int cards = 20000;

    test::SqliteErpServer server;
    test::MikroWorld world(server);
    // Every card has its four unit slots, a barcode and a price per slot.
    QString units;
    for (int n = 1; n <= 4; ++n)
        units += QStringLiteral(", 'U%1', %1, 1.5, 2.5, 3.5").arg(n);
    world.exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
                              " INSERT INTO STOKLAR SELECT I, 'G' || I, I, 'S' || I, 'Stok ' || I, 'GRUP', 4%2 FROM N")
                   .arg(cards)
                   .arg(units));
    world.exec(
        QStringLiteral("INSERT INTO BARKOD_TANIMLARI SELECT S.sto_kod, P.I, '869' || (S.sto_plu_no * 10 + P.I)"
                       " FROM STOKLAR S, (SELECT 1 AS I UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) P"));
    world.exec(
        QStringLiteral("INSERT INTO STOK_SATIS_FIYAT_LISTELERI SELECT S.sto_kod, 1, P.I, 10.12345 * P.I"
                       " FROM STOKLAR S, (SELECT 1 AS I UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) P"));
    world.exec(QStringLiteral("CREATE INDEX BK ON BARKOD_TANIMLARI (bar_stokkodu, bar_birimpntr)"));
    world.exec(QStringLiteral("CREATE INDEX SF ON STOK_SATIS_FIYAT_LISTELERI (sfiyat_stokkod, sfiyat_birim_pntr)"));
    auto adapter = world.adapter();

    bench::ProcessMemory::resetOwnPeak();
    const long before = bench::ProcessMemory::ownResidentKb();
    const auto started = SteadyClock::now();
    QByteArray S;
    adapter->CreateBirimStream(S, -1);
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    const long peak = bench::ProcessMemory::ownPeakKb();
    const QByteArray compressed = records::compressZlib(S);

    const long rows = long(S.size() / qsizetype(sizeof(records::TStokBirimRecord)));
    std::printf("Mikro unit download, %d stock cards, one reply on the double\n", cards);
    std::printf("  unit records        %ld\n", rows);
    std::printf("  query and fill      %.3f s (%.0f records/s)\n", seconds, rows / seconds);
    std::printf("  raw reply           %lld bytes\n", static_cast<long long>(S.size()));
    std::printf("  compressed reply    %lld bytes (zlib level 9)\n", static_cast<long long>(compressed.size()));
    std::printf("  peak memory         %ld kB (%ld kB above the start of the download)\n", peak, peak - before);
    return rows == 4L * cards ? 0 : 1;
}
