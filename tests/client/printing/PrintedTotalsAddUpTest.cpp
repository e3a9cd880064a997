// The text page's totals add up as they read, as the entry screen's totals
// panel does: "Toplam" less "İskonto" is "Ara Toplam", and each line reads
// as on the panel. The last document's line discount of 5.055 added to its
// net of 96.05 came to 101.10 beside an "İskonto" of 5.06.

#include "AmountAfter.h"
#include "PrintWorld.h"
#include "SavedAsEntered.h"

#include "client/core/texts/NumberTexts.h"
#include "client/documents/DocumentTotals.h"
#include "client/printing/TDocumentToStringList.h"
#include "client/printing/TFaturaPrinter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vl::client {
namespace {

using test::amountAfter;

// Turns a printed amount into whole kuruş so that sums can be compared exactly. Rounding matters
// because a product such as 4.35 * 100 can come out just below 435 in binary, and cutting it off
// would lose a kuruş.
qint64 kurus(const QString& shown)
{
    return std::llround(SafeStrToFloat(shown) * 100);
}

TEST(PrintedTotals, ThePageAddsUpAsTheTotalsPanelShowsIt)
{
    test::PrintWorld world;
    world.addStock({1, 10});
    // Layout 0 is the one chosen through FDizayn below. Each total gets its own line, from 9 to
    // 14, with a width of 14 and two decimals, so its amount can be found again by its label.
    world.layout(0,
                 {{0, "(16)"},
                  {1, "(40)"},
                  {2, "(10)"},
                  {27, "Toplam:(1,9,14,2)"},
                  {31, "Iskonto:(1,10,14,2)"},
                  {32, "Ara Toplam:(1,11,14,2)"},
                  {33, "KDV:(1,12,14,2)"},
                  {34, "Genel Toplam:(1,13,14,2)"},
                  {67, "Iskontolu Genel Toplam:(1,14,14,2)"}});

    struct Line {
        int stock; // VAT 1 and 10 % for stock 1 and 2
        double fiyat;
        double isk1;
    };
    struct Case {
        const char* name;
        QList<Line> lines;
    };
    // The amounts are picked so that rounding shows. In the first, 1 % of 2,967.204 is 29.67204:
    // the rounded parts add up to 2,996.87, but the exact sum rounds to 2,996.88. In the second,
    // 7.98877 % of 3,385.55 is about 270.4638.
    const Case cases[] = {
        {"gross 2,967.204 at 1 % VAT", {{1, 2967.204, 0}}},
        {"gross 4,765.29 less a line discount shown as 270.46", {{1, 1379.74, 0}, {2, 3385.55, 7.98877}}},
        {"net 96.05 and a line discount of 5.055", {{1, 101.10, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<TFaturaSatirObject> lines;
        for (const Line& in : c.lines) {
            TFaturaSatirObject l;
            l.stokID = in.stock;
            l.BirimID = 100 + in.stock;
            l.Miktari = 1;
            l.Carpan = 1;
            l.OkumaSayisi = 1;
            l.Fiyati = l.OrgFiyat = in.fiyat;
            l.KDV = in.stock == 1 ? 1 : 10;
            l.Isk1 = in.isk1;
            lines.append(l);
        }
        // Worked out before saving, because savedAsEntered stores these totals with the lines.
        const Totals panel = ToplamHesapla(lines, TotalsInput(), true);

        const int kartNo = vl::test::savedAsEntered(world.home.dm(), TFaturaType::ftSatis, lines, panel);

        TFaturaPrinter printer(world.home.dm());
        printer.CreateData(TFaturaType::ftSatis, kartNo);
        TDocumentToStringList page;
        // The layout and the writer must both be in place before Print, whose output is then read
        // from the writer's list.
        printer.FDizayn = 0;
        printer.FDocumentWriter = &page;
        printer.Print();
        const QString text = page.FStringList.join(QLatin1Char('\n'));
        const QString toplam = amountAfter(text, QStringLiteral("Toplam"));
        const QString iskonto = amountAfter(text, QStringLiteral("Iskonto"));
        const QString araToplam = amountAfter(text, QStringLiteral("Ara Toplam"));
        const QString genelToplam = amountAfter(text, QStringLiteral("Genel Toplam"));
        // Both lists keep the same order, as they are compared by position; joining them shows all
        // five amounts in one failure message.
        const QStringList printed{toplam, iskonto, araToplam, amountAfter(text, QStringLiteral("KDV")), genelToplam};
        const QStringList shown{panel.toplam, panel.iskonto, panel.araToplam, panel.kdv, panel.genelToplam};
        EXPECT_EQ(printed.join(QLatin1Char('|')), shown.join(QLatin1Char('|'))) << text.toStdString();
        // Compares what a reader would add up from the page, not the stored values, so a single
        // kuruş of difference fails.
        EXPECT_EQ(kurus(toplam) - kurus(iskonto), kurus(araToplam)) << text.toStdString();
        // This line is the grand total with the discount added back, not taken off.
        EXPECT_EQ(kurus(amountAfter(text, QStringLiteral("Iskontolu Genel Toplam"))),
                  kurus(genelToplam) + kurus(iskonto))
            << text.toStdString();
    }
}

} // namespace
} // namespace vl::client
