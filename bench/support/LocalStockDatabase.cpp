/*
 * Fills a device database with made-up stock data through batched inserts. Every value is computed
 * from the row's counter, so the same size gives the same data on each run. The tables refer to
 * each other by these computed keys: units, counts and sales lines point to card numbers, and
 * sales lines also to unit numbers, so a changed key formula must be changed in all of them.
 */
#include "LocalStockDatabase.h"

#include "client/core/db/TvlDM.h"

#include <QList>
#include <QVariantList>

namespace vl::bench {

namespace {

// Names mix a few product words so a 3-character text finds a share of them.
const char* const kWords[] = {"Süt", "Peynir", "Çay", "Kahve", "Su", "Makarna", "Pirinç", "Yağ", "Şeker", "Un"};

} // namespace

// Needs at least one stock card, because the sales lines take a remainder by size.stocks, and two
// units per card for the keys to match.
void fillLocalStock(vl::client::TvlDM& dm, const LocalStockSize& size)
{
    QList<QVariantList> stocks;
    // Card 7, for example, is STK00007 "Yağ 7 gr" with KDV 18, prices including VAT, group GRUP07,
    // 107 in and 7 out. CIKAN stays below 30 and GIREN starts at 100, so the difference is
    // positive for every card.
    for (int i = 1; i <= size.stocks; ++i)
        stocks.append({i, QStringLiteral("STK%1").arg(i, 5, 10, QLatin1Char('0')),
                       QStringLiteral("%1 %2 gr").arg(QString::fromUtf8(kWords[i % 10])).arg(i), i % 2 ? 18 : 8, i % 2,
                       QStringLiteral("GRUP%1").arg(i % 40, 2, 10, QLatin1Char('0')), 100 + i % 50, i % 30});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, ETKENMADDE, GIREN, "
                                "CIKAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 stocks);
    QList<QVariantList> units;
    for (int j = 1; j <= size.units; ++j) {
        // Units 1 and 2 belong to card 1, units 3 and 4 to card 2; the odd one is the piece, the
        // even one the box.
        const int stock = (j + 1) / 2;
        const bool box = j % 2 == 0;
        // 2 is the EXTERNALID of the USD row inserted below; the other cards keep a NULL currency.
        const QVariant currency = stock % 10 == 0 ? QVariant(2) : QVariant();
        units.append({j, stock, box ? QStringLiteral("KOLI") : QStringLiteral("ADET"), box ? 12 : 1,
                      QStringLiteral("869%1").arg(j, 10, 10, QLatin1Char('0')), 10.5 + stock % 90, 9.5 + stock % 80,
                      currency, 7.25 + stock % 70, stock % 5});
    }
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI, CARPAN, BARKOD, SATISFIYATI1, "
                                "SATISFIYATI2, SATISFIYATIPB1, ALISFIYATI1, SATISINDIRIM) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 units);
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLDOVIZLER (EXTERNALID, SEMBOL, SATISKUR, ALISKUR) VALUES (?, ?, ?, ?)"),
                 {{2, QStringLiteral("USD"), 30, 29}});

    QList<QVariantList> counts;
    // Only cards with odd numbers are counted, each with 50 in warehouse 1.
    for (int i = 1; i <= size.stocks; i += 2)
        counts.append({1, i, 50});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) VALUES (?, ?, ?)"), counts);
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLSATFATBASLIK (KARTNO, DEPOID) VALUES (?, ?)"), {{1, 1}});
    QList<QVariantList> lines;
    // Steps through the cards by sevens: with 20000 cards, k = 1 gives card 8 and unit 15, which
    // is the piece unit of card 8.
    for (int k = 1; k <= 500; ++k)
        lines.append({1, k * 7 % size.stocks + 1, (k * 7 % size.stocks) * 2 + 1, 2});
    dm.ExecBatch(
        QStringLiteral("INSERT INTO TBLSATFATHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (?, ?, ?, ?)"), lines);

    dm.ExecBatch(QStringLiteral("INSERT INTO TBLPROTOKOLBASLIK (ID, BASLAMA, BITIS, KDVDAHIL) VALUES (?, ?, ?, ?)"),
                 {{1, QStringLiteral("2000-01-01"), QStringLiteral("2999-12-31"), 0}});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, FIELDNAME, OPERAND, FLDVALUE, FIYATTIP, "
                                "FIYAT, ISKONTO1) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {{1, 0, 0, QStringLiteral("STK001"), 1, 9.9, 5},
                  {1, 1, 2, QStringLiteral("Kahve"), 0, 2, 0},
                  {1, 2, 4, QStringLiteral("GRUP07"), 0, 3, 10}});
}

} // namespace vl::bench
