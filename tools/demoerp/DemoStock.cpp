#include "demoerp/DemoStock.h"

#include "demoerp/DemoRandom.h"
#include "demoerp/DemoVocabulary.h"
#include "demoerp/KeyBlock.h"
#include "demoerp/PreparedInsert.h"

#include <QHash>

#include <algorithm>

namespace vl::tools {

namespace {

constexpr std::uint64_t kStream = 3;
constexpr qint64 kQuantityScale = 10000; // NUMERIC(18, 4)

QVariant money(qint64 cents)
{
    return double(cents) / 100.0;
}

QVariant quantity(qint64 scaled)
{
    return double(scaled) / double(kQuantityScale);
}

qint64 percentOf(qint64 cents, int percent)
{
    return (cents * percent + 50) / 100;
}

// EAN-13 in the Turkish range 869: prefix, a running number, check digit.
QString ean13(qint64 serial)
{
    const QString body = QStringLiteral("869%1").arg(serial, 9, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (body.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return body + QChar(u'0' + char16_t((10 - sum % 10) % 10));
}

double dayNumber(const QDateTime& moment)
{
    return double(QDate(1899, 12, 30).daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

// Units per card: active cards in pairs of 1+3, 2+2 or 3+1 (a lone last
// card gets 2), so active cards have exactly twice as many units as cards.
std::vector<int> unitCounts(DemoRandom& rnd, const std::vector<bool>& isPassive)
{
    std::vector<int> counts(isPassive.size(), 0);
    std::ptrdiff_t pending = -1;
    for (std::size_t i = 0; i < isPassive.size(); ++i) {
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
    if (pending >= 0)
        counts[std::size_t(pending)] = 2;
    return counts;
}

struct Unit {
    QString name;
    int factor;
    qint64 price1;
};

class MovementWriter {
public:
    MovementWriter(DemoContext& context, PreparedInsert& insert)
        : m_context(context)
        , m_insert(insert)
        , m_keys(context.db, QStringLiteral("STOKHAREKET_GEN"))
    {
    }

    // One movement of quantity (scaled, main unit) in or out of a warehouse.
    void write(qint32 stockId, const QString& mainUnit, int kdv, qint64 purchasePrice, qint64 price1, qint32 depotId,
               qint64 in, qint64 out, const QString& text, const QDate& day, bool opening, bool waste)
    {
        const qint32 key = m_keys.next();
        m_insert.insert({
            key, -1, -1, stockId, quantity(in), quantity(out), mainUnit, money(purchasePrice), 0, text, 1, 0.0, 0,
            double(kdv), out > 0 ? 1 : 0, demoMoment(day, 8 * 60 + 30), QStringLiteral("ADMIN"), depotId,
            opening ? 1 : 0, day, 0, waste ? 1 : 0, -1, -1, 0, 1.0, 1.0, key, mainUnit, 1.0, 0, 0, 0,
            money(price1),
        });
        m_onHand[depotId] += in - out;
        m_context.summary.stockQuantity += in - out;
        ++m_context.summary.stockMovements;
    }

    void startCard() { m_onHand.clear(); }
    qint64 onHand(qint32 depotId) const { return m_onHand.value(depotId); }

private:
    DemoContext& m_context;
    PreparedInsert& m_insert;
    KeyBlock m_keys;
    QHash<qint32, qint64> m_onHand;
};

} // namespace

void DemoStock::fill(DemoContext& context)
{
    DemoRandom rnd(context.options.seed, kStream);
    DemoErpSummary& summary = context.summary;
    const int active = context.options.stockCards;
    const int passive = active > 0 ? std::max(1, active / 50) : 0;
    const int total = active + passive;
    if (total == 0)
        return;
    const std::vector<bool> isPassive = rnd.choose(total, passive);
    const std::vector<int> counts = unitCounts(rnd, isPassive);
    int unitTotal = 0;
    for (int n : counts)
        unitTotal += n;

    PreparedInsert cards(context.db, QStringLiteral("STOKLAR"),
                         {QStringLiteral("IDSTOK"), QStringLiteral("URUNKODU"), QStringLiteral("URUNADI"),
                          QStringLiteral("BARKODU"), QStringLiteral("BIRIMI"), QStringLiteral("ASGARISTOKSEVIYESI"),
                          QStringLiteral("OZELKODU1"), QStringLiteral("OZELKODU2"), QStringLiteral("OZELKODU3"),
                          QStringLiteral("OZELKODU4"), QStringLiteral("OZELKODU5"), QStringLiteral("KDV"),
                          QStringLiteral("KDVDURUM"), QStringLiteral("KALANSTOKMALIYET"), QStringLiteral("AKTIFSTOK"),
                          QStringLiteral("SATISFIYATI"), QStringLiteral("SATISFIYATI2"), QStringLiteral("SATISFIYATI3"),
                          QStringLiteral("SATISFIYATI4"), QStringLiteral("ALISFIYATI"), QStringLiteral("DEVIR"),
                          QStringLiteral("STOKURET"), QStringLiteral("IDPARABIRIMI"), QStringLiteral("STOKTIPI"),
                          QStringLiteral("ISKONTO"), QStringLiteral("ISKONTOORANI"), QStringLiteral("ISK2"),
                          QStringLiteral("ISK3"), QStringLiteral("ISK4"), QStringLiteral("INSDATE"),
                          QStringLiteral("IDURETICIFIRMA"), QStringLiteral("INDIRIMYAPILAMAZ"),
                          QStringLiteral("TAVSIYEEDILENFIYAT"), QStringLiteral("ELTERMINALINDEGOSTER")});
    PreparedInsert units(context.db, QStringLiteral("STOKBIRIMLERI"),
                         {QStringLiteral("IDSTOKBIRIMLERI"), QStringLiteral("IDSTOK"), QStringLiteral("BIRIM"),
                          QStringLiteral("CARPANI"), QStringLiteral("SATISFIYATI"), QStringLiteral("SATISFIYATI2"),
                          QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4"), QStringLiteral("ALISFIYATI"),
                          QStringLiteral("STOKTAN"), QStringLiteral("TAVSIYEEDILENFIYAT"),
                          QStringLiteral("ETTARIHSAAT"), QStringLiteral("TONAJ")});
    PreparedInsert barcodes(context.db, QStringLiteral("STOKBARKOD"),
                            {QStringLiteral("IDSTOK"), QStringLiteral("BIRIMI"), QStringLiteral("BARKOD")});
    PreparedInsert movementInsert(
        context.db, QStringLiteral("STOKHAREKET"),
        {QStringLiteral("IDSTOKHAREKET"), QStringLiteral("IDFIRMA"), QStringLiteral("IDALISSATIS"),
         QStringLiteral("IDSTOK"), QStringLiteral("GIREN"), QStringLiteral("CIKAN"), QStringLiteral("BIRIM"),
         QStringLiteral("BIRIMFIYATI"), QStringLiteral("IDPARABIRIM"), QStringLiteral("ACIKLAMA"),
         QStringLiteral("KDVDURUMU"), QStringLiteral("ISKONTO"), QStringLiteral("ISKONTODURUMU"), QStringLiteral("KDV"),
         QStringLiteral("ALISSATISDURUMU"), QStringLiteral("INSDATE"), QStringLiteral("INSUSER"),
         QStringLiteral("IDDEPO"), QStringLiteral("DEVIR"), QStringLiteral("TARIH"), QStringLiteral("DEPOTRANSFER"),
         QStringLiteral("FIRECIKIS"), QStringLiteral("IDPLASIYER"), QStringLiteral("DEPOTRANSFERNO"),
         QStringLiteral("IDKENDIPB"), QStringLiteral("KURDEGERI"), QStringLiteral("CAPRAZKUR"),
         QStringLiteral("IDSATISSIRANO"), QStringLiteral("BIRIM2"), QStringLiteral("BIRIM2CARPAN"),
         QStringLiteral("INDIRIMYAPILAMAZ"), QStringLiteral("SIRANO"), QStringLiteral("IKRAM"),
         QStringLiteral("SATISFIYATI")});
    MovementWriter movements(context, movementInsert);
    KeyBlock cardKeys(context.db, QStringLiteral("STOKLAR_GEN"), total);
    KeyBlock unitKeys(context.db, QStringLiteral("STOKBIRIMLERI_GEN"), unitTotal);

    const QDate openingDay = context.today.addDays(-100);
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
        for (int u = 1; u < counts[std::size_t(i)]; ++u) {
            const DemoVocabulary::PackUnit& pack = *packs.at(u - 1);
            const int factor = pack.factors.at(rnd.between(0, pack.factors.size() - 1));
            cardUnits << Unit{pack.name, factor, percentOf(mainPrice * factor, 100 - bulkDiscount[u])};
        }

        QVariant mainBarcode;
        for (const Unit& unit : std::as_const(cardUnits)) {
            const qint64 p1 = unit.price1;
            units.insert({unitKeys.next(), id, unit.name, double(unit.factor), money(p1), money(percentOf(p1, 97)),
                          money(percentOf(p1, 94)), money(percentOf(p1, 90)), money(percentOf(p1, 72)), 1, 0.0,
                          dayNumber(recorded), 0.0});
            ++unitSerial;
            if (unitSerial % 20 == 7)
                continue; // a unit without a barcode
            const QString code = ean13(++barcodeSerial);
            barcodes.insert({id, unit.name, code});
            ++summary.barcodes;
            if (unit.factor == 1)
                mainBarcode = code;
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
            money(purchase),
            isPassive[std::size_t(i)] ? QVariant(0) : (i % 8 == 6 ? QVariant() : QVariant(1)),
            money(mainPrice),
            money(percentOf(mainPrice, 97)),
            money(percentOf(mainPrice, 94)),
            money(percentOf(mainPrice, 90)),
            money(purchase),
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
        movements.startCard();
        const auto whole = [&](qint64 low, qint64 high) {
            qint64 q = rnd.between(low, high) * kQuantityScale;
            if (set.fractional && rnd.percent(30))
                q += kQuantityScale / 2;
            return q;
        };
        const auto write = [&](qint32 depot, qint64 in, qint64 out, const QString& text, const QDate& day,
                               bool opening, bool waste) {
            movements.write(id, set.mainUnit, kind.kdv, purchase, mainPrice, depot, in, out, text, day, opening,
                            waste);
        };
        const qint64 opening = whole(10, 500);
        write(mainDepot, opening, 0, QStringLiteral("Devir"), openingDay, true, false);
        for (qint32 depot : vehicleDepots) {
            if (rnd.percent(40))
                write(depot, whole(1, 40), 0, QStringLiteral("Devir"), openingDay, true, false);
        }
        if (rnd.percent(30))
            write(mainDepot, 0, whole(1, std::max<qint64>(1, opening / kQuantityScale / 4)),
                  QStringLiteral("Sayım Eksiği"), context.today.addDays(-rnd.between(1, 90)), false, false);
        if (rnd.percent(10))
            write(returnDepot, whole(1, 10), 0, QStringLiteral("Sayım Fazlası"),
                  context.today.addDays(-rnd.between(1, 90)), false, false);
        if (i % 30 == 5) {
            // More waste than the warehouse held: a negative quantity on hand.
            const qint32 depot = vehicleDepots.isEmpty() ? mainDepot : vehicleDepots.first();
            write(depot, 0, movements.onHand(depot) + whole(1, 20), QStringLiteral("Fire Çıkışı"),
                  context.today.addDays(-rnd.between(1, 30)), false, true);
        }
    }
}

} // namespace vl::tools
