/*
 * Fills the stock tables of the demo back office in one pass over the cards. It first settles
 * which cards are passive and how many units each has, because the key blocks are given those
 * totals. Then, for each card, it draws a product, writes the unit and barcode rows, next the card
 * row, and last the movements through DemoStockMovements. One random generator feeds the choices,
 * so a draw added or removed changes the data after it, while the modulo tests on position place
 * special cases without a draw. Money stays in whole kuruş until demoMoney converts it for a row.
 */
#include "demoerp/DemoStock.h"

#include "demoerp/DemoRandom.h"
#include "demoerp/DemoStockMovements.h"
#include "demoerp/DemoVocabulary.h"
#include "demoerp/KeyBlock.h"
#include "demoerp/PreparedInsert.h"

#include <algorithm>

namespace vl::tools {

namespace {

constexpr std::uint64_t kStockStream = 3;

// Rounds to the nearest whole kuruş, halves upward: 97 percent of 1025 is (99425 + 50) / 100 =
// 994. Adding 50 suits only amounts that are not negative, as the prices here are.
qint64 percentOf(qint64 cents, int percent)
{
    return (cents * percent + 50) / 100;
}

// EAN-13 in the Turkish range 869: prefix, a running number, check digit.
QString ean13(qint64 serial)
{
    // Padding the serial to nine digits gives, with the prefix, the twelve digits the check digit
    // covers. A serial above 999999999 would make the body longer than that.
    const QString body = QStringLiteral("869%1").arg(serial, 9, 10, QLatin1Char('0'));
    int sum = 0;
    // Weights alternate 1 and 3 from the left. Serial 1 gives 869000000001 and 8 + 3 * 6 + 9 + 3 *
    // 1 = 38.
    for (int i = 0; i < 12; ++i)
        sum += (body.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    // The check digit lifts the sum to a multiple of ten: 38 needs 2. The outer % 10 turns 10 into
    // 0 when the sum already ends in 0; otherwise a character beyond '9' would be appended.
    return body + QChar(u'0' + char16_t((10 - sum % 10) % 10));
}

// Days since 30 December 1899 with the time of day as the fraction: noon on 1 January 2000 is
// 36526.5. ETTARIHSAAT is filled with this number, while the card's INSDATE gets the same moment
// as a QDateTime.
double dayNumber(const QDateTime& moment)
{
    return double(QDate(1899, 12, 30).daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

// Units per card: active cards in pairs of 1+3, 2+2 or 3+1 (a lone last
// card gets 2), so active cards have exactly twice as many units as cards.
std::vector<int> unitCounts(DemoRandom& rnd, const std::vector<bool>& isPassive)
{
    std::vector<int> counts(isPassive.size(), 0);
    // Index of the active card still waiting for its partner, or -1 when there is none, hence the
    // signed type.
    std::ptrdiff_t pending = -1;
    for (std::size_t i = 0; i < isPassive.size(); ++i) {
        // A passive card draws its own count and leaves pending alone, so a pair can span it: with
        // active, passive, active and a first draw of 3, the last card gets 1.
        if (isPassive[i]) {
            counts[i] = int(rnd.between(1, 3));
        } else if (pending < 0) {
            counts[i] = int(rnd.between(1, 3));
            pending = std::ptrdiff_t(i);
        } else {
            counts[i] = 4 - counts[std::size_t(pending)];
            pending = -1;
        }
    }
    // With an odd number of active cards the last one has no partner. Its draw is replaced by 2,
    // which keeps the total at twice the number of cards.
    if (pending >= 0)
        counts[std::size_t(pending)] = 2;
    return counts;
}

// One unit of a card while its rows are being built: factor is the number of main units it holds,
// and price1 is the first sale price in kuruş of the whole unit, not of one piece.
struct Unit {
    QString name;
    int factor;
    qint64 price1;
};

} // namespace

void DemoStock::fill(DemoContext& context)
{
    DemoRandom rnd(context.options.seed, kStockStream);
    DemoErpSummary& summary = context.summary;
    const std::vector<bool> isPassive = demoPassiveCards(rnd, context.options.stockCards);
    const int total = int(isPassive.size());
    if (total == 0)
        return;
    const std::vector<int> counts = unitCounts(rnd, isPassive);
    // Passive cards count here too, since their units also take a key from unitKeys.
    int unitTotal = 0;
    for (int n : counts)
        unitTotal += n;

    // Values are matched to these columns by position, so a column added or moved here needs the
    // same change in cards.insert below.
    PreparedInsert cards(context.db, QStringLiteral("STOKLAR"),
                         {QStringLiteral("IDSTOK"),
                          QStringLiteral("URUNKODU"),
                          QStringLiteral("URUNADI"),
                          QStringLiteral("BARKODU"),
                          QStringLiteral("BIRIMI"),
                          QStringLiteral("ASGARISTOKSEVIYESI"),
                          QStringLiteral("OZELKODU1"),
                          QStringLiteral("OZELKODU2"),
                          QStringLiteral("OZELKODU3"),
                          QStringLiteral("OZELKODU4"),
                          QStringLiteral("OZELKODU5"),
                          QStringLiteral("KDV"),
                          QStringLiteral("KDVDURUM"),
                          QStringLiteral("KALANSTOKMALIYET"),
                          QStringLiteral("AKTIFSTOK"),
                          QStringLiteral("SATISFIYATI"),
                          QStringLiteral("SATISFIYATI2"),
                          QStringLiteral("SATISFIYATI3"),
                          QStringLiteral("SATISFIYATI4"),
                          QStringLiteral("ALISFIYATI"),
                          QStringLiteral("DEVIR"),
                          QStringLiteral("STOKURET"),
                          QStringLiteral("IDPARABIRIMI"),
                          QStringLiteral("STOKTIPI"),
                          QStringLiteral("ISKONTO"),
                          QStringLiteral("ISKONTOORANI"),
                          QStringLiteral("ISK2"),
                          QStringLiteral("ISK3"),
                          QStringLiteral("ISK4"),
                          QStringLiteral("INSDATE"),
                          QStringLiteral("IDURETICIFIRMA"),
                          QStringLiteral("INDIRIMYAPILAMAZ"),
                          QStringLiteral("TAVSIYEEDILENFIYAT"),
                          QStringLiteral("ELTERMINALINDEGOSTER")});
    PreparedInsert units(context.db, QStringLiteral("STOKBIRIMLERI"),
                         {QStringLiteral("IDSTOKBIRIMLERI"), QStringLiteral("IDSTOK"), QStringLiteral("BIRIM"),
                          QStringLiteral("CARPANI"), QStringLiteral("SATISFIYATI"), QStringLiteral("SATISFIYATI2"),
                          QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4"), QStringLiteral("ALISFIYATI"),
                          QStringLiteral("STOKTAN"), QStringLiteral("TAVSIYEEDILENFIYAT"),
                          QStringLiteral("ETTARIHSAAT"), QStringLiteral("TONAJ")});
    PreparedInsert barcodes(context.db, QStringLiteral("STOKBARKOD"),
                            {QStringLiteral("IDSTOK"), QStringLiteral("BIRIMI"), QStringLiteral("BARKOD")});
    DemoStockMovements movements(context);
    KeyBlock cardKeys(context.db, QStringLiteral("STOKLAR_GEN"), total);
    KeyBlock unitKeys(context.db, QStringLiteral("STOKBIRIMLERI_GEN"), unitTotal);

    // Cards are recorded 100 to 2000 days back and the later movements fall within the last 90
    // days, so no card is dated after its opening stock and no correction before it.
    const QDate openingDay = context.today.addDays(-100);
    // The order of depotIds carries meaning: main warehouse, returns warehouse, then the vehicles.
    // The first two must exist; the vehicle list may be empty.
    const qint32 mainDepot = context.depotIds.at(0);
    const qint32 returnDepot = context.depotIds.at(1);
    const QList<qint32> vehicleDepots = context.depotIds.mid(2);
    qint64 unitSerial = 0;
    qint64 barcodeSerial = 0;

    for (int i = 0; i < total; ++i) {
        const qint32 id = cardKeys.next();
        const DemoVocabulary::ProductKind& kind =
            DemoVocabulary::productKinds().at(rnd.between(0, DemoVocabulary::productKinds().size() - 1));
        const DemoVocabulary::UnitSet& set = DemoVocabulary::unitSets().at(kind.unitSet);
        const QString brand = rnd.pick(DemoVocabulary::brands());
        QString name = brand + QLatin1Char(' ') + rnd.pick(DemoVocabulary::variants()) + QLatin1Char(' ') + kind.name;
        if (!set.sizes.isEmpty())
            name += QLatin1Char(' ') + rnd.pick(set.sizes);
        // Main-unit price, in steps of 25 kuruş.
        const qint64 mainPrice = std::max<qint64>(25, rnd.between(kind.minPrice * 100, kind.maxPrice * 100) / 25 * 25);
        const QDateTime recorded =
            demoMoment(context.today.addDays(-rnd.between(100, 2000)), int(rnd.between(8 * 60, 18 * 60)));

        QList<Unit> cardUnits{{set.mainUnit, 1, mainPrice}};
        static const int bulkDiscount[] = {0, 3, 5};
        const QList<const DemoVocabulary::PackUnit*> packs{&set.second, &set.third};
        // Slot 0 is the main unit, so pack u sits at packs[u - 1] with discount bulkDiscount[u].
        // At 1000 kuruş apiece, a second unit of 12 costs 97 percent of 12000 = 11640, and a third
        // of 24 costs 95 percent of 24000 = 22800.
        for (int u = 1; u < counts[std::size_t(i)]; ++u) {
            const DemoVocabulary::PackUnit& pack = *packs.at(u - 1);
            const int factor = pack.factors.at(rnd.between(0, pack.factors.size() - 1));
            cardUnits << Unit{pack.name, factor, percentOf(mainPrice * factor, 100 - bulkDiscount[u])};
        }

        // Stays a null value, and so NULL in BARKODU, when the main unit is one of those without a
        // barcode.
        QVariant mainBarcode;
        for (const Unit& unit : std::as_const(cardUnits)) {
            const qint64 p1 = unit.price1;
            // The other prices derive from this unit's own first price, so a pack keeps its bulk
            // discount in all of them: 11640 gives 11291 at 97 percent.
            units.insert({unitKeys.next(), id, unit.name, double(unit.factor), demoMoney(p1),
                          demoMoney(percentOf(p1, 97)), demoMoney(percentOf(p1, 94)), demoMoney(percentOf(p1, 90)),
                          demoMoney(percentOf(p1, 72)), 1, 0.0, dayNumber(recorded), 0.0});
            ++unitSerial;
            // Units 7, 27, 47 and so on, counted over all cards. barcodeSerial is not advanced for
            // them, so the issued numbers have no gaps.
            if (unitSerial % 20 == 7)
                continue; // a unit without a barcode
            const QString code = ean13(++barcodeSerial);
            barcodes.insert({id, unit.name, code});
            ++summary.barcodes;
            if (unit.factor == 1)
                mainBarcode = code;
            // Units 3, 13, 23 and so on get a second code. A serial ending in 3 never meets the
            // test above, which needs one ending in 7.
            if (unitSerial % 10 == 3) {
                barcodes.insert({id, unit.name, ean13(++barcodeSerial)});
                ++summary.barcodes;
            }
        }
        if (isPassive[std::size_t(i)]) {
            ++summary.passiveStockCards;
            summary.passiveUnits += int(cardUnits.size());
        } else {
            ++summary.stockCards;
            summary.units += int(cardUnits.size());
        }

        const qint64 purchase = percentOf(mainPrice, 72);
        // The card row follows its units because BARKODU repeats the main unit's first barcode,
        // known only now. For AKTIFSTOK the passive test comes first: a passive card at i = 6 gets
        // 0, an active one NULL, and it still counts as active in the summary.
        cards.insert({
            id,
            QStringLiteral("STK%1").arg(i + 1, 6, 10, QLatin1Char('0')),
            name,
            mainBarcode,
            set.mainUnit,
            double(rnd.between(0, 10) * 5),
            kind.group,
            brand,
            QVariant(),
            QVariant(),
            QVariant(),
            kind.kdv,
            rnd.percent(80) ? 1 : 0,
            demoMoney(purchase),
            isPassive[std::size_t(i)] ? QVariant(0) : (i % 8 == 6 ? QVariant() : QVariant(1)),
            demoMoney(mainPrice),
            demoMoney(percentOf(mainPrice, 97)),
            demoMoney(percentOf(mainPrice, 94)),
            demoMoney(percentOf(mainPrice, 90)),
            demoMoney(purchase),
            0.0,
            0,
            0,
            0,
            0.0,
            0.0,
            0.0,
            0.0,
            0.0,
            recorded,
            -1,
            0,
            0.0,
            1,
        });

        if (i % 25 == 11)
            continue; // a card that never moved
        movements.startCard({id, set.mainUnit, kind.kdv, purchase, mainPrice});
        // Draws a quantity scaled by kQuantityScale. Goods sold by weight or volume get an extra
        // half unit in 30 percent of cases, so the result can exceed high by a half.
        const auto whole = [&](qint64 low, qint64 high) {
            qint64 q = rnd.between(low, high) * kQuantityScale;
            if (set.fractional && rnd.percent(30))
                q += kQuantityScale / 2;
            return q;
        };
        using Kind = DemoStockMovements::Kind;
        const qint64 opening = whole(10, 500);
        movements.write(mainDepot, opening, 0, QStringLiteral("Devir"), openingDay, Kind::Opening);
        for (qint32 depot : vehicleDepots) {
            if (rnd.percent(40))
                movements.write(depot, whole(1, 40), 0, QStringLiteral("Devir"), openingDay, Kind::Opening);
        }
        // The shortage is at most about a quarter of the opening stock, so it cannot empty the
        // main warehouse: an opening of 10 allows 1 or 2, plus the possible half.
        if (rnd.percent(30))
            movements.write(mainDepot, 0, whole(1, std::max<qint64>(1, opening / kQuantityScale / 4)),
                            QStringLiteral("Sayım Eksiği"), context.today.addDays(-rnd.between(1, 90)), Kind::Count);
        if (rnd.percent(10))
            movements.write(returnDepot, whole(1, 10), 0, QStringLiteral("Sayım Fazlası"),
                            context.today.addDays(-rnd.between(1, 90)), Kind::Count);
        // Positions 5, 35, 65 and so on. They leave a remainder divisible by 5 when divided by 25,
        // never 11, so the skip above cannot swallow one of these cards.
        if (i % 30 == 5) {
            // More waste booked than the card has anywhere: a negative
            // quantity on hand, in that warehouse and for the card.
            const qint32 depot = vehicleDepots.isEmpty() ? mainDepot : vehicleDepots.first();
            // With 120 on hand and a draw of 5, 125 goes out and the card ends at -5. This must
            // stay the card's last movement, as a later receipt could lift it above zero again.
            movements.write(depot, 0, movements.onHandEverywhere() + whole(1, 20), QStringLiteral("Fire Çıkışı"),
                            context.today.addDays(-rnd.between(1, 30)), Kind::Waste);
        }
    }
}

} // namespace vl::tools
