/*
 * Writes the customer cards and their ledger rows in one pass over the card positions. Each turn
 * of the loop draws a name, a place and an owner, inserts one FIRMALAR row and then, for nine
 * positions in ten, an opening movement and up to three collections in CARIHAREKETLER under the
 * same id. Arithmetic on the position sets the special cases, and the random stream decides the
 * rest. The salespeople and bank names must already be in the shared context; counts and the
 * balance sum are added to its summary as the rows go in.
 */
#include "demoerp/DemoCustomers.h"

#include "demoerp/DemoRandom.h"
#include "demoerp/DemoVocabulary.h"
#include "demoerp/KeyBlock.h"
#include "demoerp/PreparedInsert.h"

namespace vl::tools {

namespace {

// Differs from the stream number of DemoReferenceData (1), so the two parts do not draw the same
// sequence from one seed.
constexpr std::uint64_t kCustomerStream = 2;
// These three go into IDISLEM: 14 on opening rows, 1 on cash collections, 12 on collections by
// transfer.
constexpr int kDevir = 14;
constexpr int kNakitTahsilat = 1;
constexpr int kHavaleTahsilat = 12;

// The price group as 4M1A keeps it, a text; the downloads map what is not
// '2' to '4' to group 1.
QVariant priceGroup(int position)
{
    // One round takes ten positions; 7, 8 and 9 reach the default, so three cards in ten carry a
    // plain '1'.
    switch (position % 10) {
    case 0: return QStringLiteral("0");
    case 1: return QVariant();
    case 2: return QStringLiteral("2");
    case 3: return QStringLiteral("3");
    case 4: return QStringLiteral("4");
    case 5: return QString(QLatin1String(""));
    case 6: return QStringLiteral("9");
    default: return QStringLiteral("1");
    }
}

} // namespace

// All draws come from one generator in loop order, so a draw added or removed here changes every
// later card even for the same seed.
void DemoCustomers::fill(DemoContext& context)
{
    DemoRandom rnd(context.options.seed, kCustomerStream);
    DemoErpSummary& summary = context.summary;
    // 300 active customers give 300 / 50 = 6 passive ones and a total of 306; 10 give 1 and a
    // total of 11.
    const std::vector<bool> isPassive = demoPassiveCards(rnd, context.options.customers);
    const int total = int(isPassive.size());
    // Without active customers there are no passive ones either, so nothing is prepared and no
    // keys are taken.
    if (total == 0)
        return;
    const QList<DemoSalesperson>& people = summary.salespeople;

    // The values in cards.insert() below follow this column order by position; a column added here
    // needs its value at the same place there.
    PreparedInsert cards(context.db, QStringLiteral("FIRMALAR"),
                         {QStringLiteral("IDFIRMALAR"),   QStringLiteral("CARIKODU"),
                          QStringLiteral("FIRMAADI"),     QStringLiteral("YETKILI1"),
                          QStringLiteral("VERGIDAIRESI"), QStringLiteral("VERGINO"),
                          QStringLiteral("OZELKOD1"),     QStringLiteral("OZELKOD2"),
                          QStringLiteral("OZELKOD3"),     QStringLiteral("OZELKOD4"),
                          QStringLiteral("EMAIL"),        QStringLiteral("WEB"),
                          QStringLiteral("TEL1"),         QStringLiteral("TEL2"),
                          QStringLiteral("CEPTEL1"),      QStringLiteral("FAX"),
                          QStringLiteral("RISKLIMITI"),   QStringLiteral("SATISISKONDO"),
                          QStringLiteral("ALISISKONDO"),  QStringLiteral("VADEGUNSAYISI"),
                          QStringLiteral("ADRESI"),       QStringLiteral("ILCE"),
                          QStringLiteral("IL"),           QStringLiteral("KULLANILANFIYAT"),
                          QStringLiteral("IDPERSONEL"),   QStringLiteral("DURUMU"),
                          QStringLiteral("INSDATE"),      QStringLiteral("IDPARABIRIM"),
                          QStringLiteral("IDCARIPB")});
    // ALACAK (credit) stands before BORC (debit), and both inserts below rely on that: swapping
    // the two would turn the sign of each balance.
    PreparedInsert movements(context.db, QStringLiteral("CARIHAREKETLER"),
                             {QStringLiteral("IDCARIHAREKET"),
                              QStringLiteral("IDFIRMA"),
                              QStringLiteral("BELGENO"),
                              QStringLiteral("IDISLEM"),
                              QStringLiteral("ALACAK"),
                              QStringLiteral("BORC"),
                              QStringLiteral("OZELKOD1"),
                              QStringLiteral("ACIKLAMA"),
                              QStringLiteral("IDSTOKHAREKET"),
                              QStringLiteral("TARIH"),
                              QStringLiteral("INSDATE"),
                              QStringLiteral("INSUSER"),
                              QStringLiteral("IDPARABIRIMI"),
                              QStringLiteral("IDALISSATIS"),
                              QStringLiteral("KASAHAREKET"),
                              QStringLiteral("DEVIR"),
                              QStringLiteral("BANKAADI"),
                              QStringLiteral("VADETARIHI"),
                              QStringLiteral("IDBANKAHAREKET"),
                              QStringLiteral("IDCEKSENETHAREKET"),
                              QStringLiteral("IDPLASIYER"),
                              QStringLiteral("IDKENDIPB"),
                              QStringLiteral("KURDEGERI"),
                              QStringLiteral("IDKASA"),
                              QStringLiteral("SAAT")});
    // The number of cards is known at this point and is passed on; the number of movements depends
    // on draws in the loop, zero to four per customer, so that block gets no count.
    KeyBlock cardKeys(context.db, QStringLiteral("FIRMALAR_GEN"), total);
    KeyBlock movementKeys(context.db, QStringLiteral("CARIHAREKETLER_GEN"));
    // Collections are dated 1 to 90 days back and cards at least 100, so the opening row is never
    // dated before its card's day nor after a collection.
    const QDate openingDay = context.today.addDays(-100);
    // One counter serves both prefixes: DVR-000001 can be followed by THS-000002, and no number is
    // used twice.
    int documentNo = 0;

    for (int i = 0; i < total; ++i) {
        const qint32 id = cardKeys.next();
        const QString first = rnd.pick(DemoVocabulary::firstNames());
        const QString last = rnd.pick(DemoVocabulary::surnames());
        const QString shop = rnd.pick(DemoVocabulary::shopKinds());
        const QString suffix = rnd.pick(DemoVocabulary::companySuffixes());
        QString name = rnd.percent(30) ? first + QLatin1Char(' ') + last + QLatin1Char(' ') + shop
                                       : last + QLatin1Char(' ') + shop;
        if (!suffix.isEmpty())
            name += QLatin1Char(' ') + suffix;
        const DemoVocabulary::Place& place =
            DemoVocabulary::places().at(rnd.between(0, DemoVocabulary::places().size() - 1));
        const QString street =
            rnd.pick(DemoVocabulary::streets()) + QStringLiteral(" No:") + QString::number(rnd.between(1, 250));
        const QString slug = DemoVocabulary::asciiSlug(last + shop);
        // Null when there are no salespeople. The pointer stays valid because the loop changes
        // only counters in the summary, never the list itself.
        const DemoSalesperson* owner = people.isEmpty() ? nullptr : &people.at(rnd.between(0, people.size() - 1));

        QVariant idPersonel = -1;
        QVariant durumu = 0;
        // A passive card is marked in one of two ways: with salespeople present, position 7 gets
        // the owner's id in IDPERSONEL and keeps DURUMU 0, while position 8 gets DURUMU 1 and
        // keeps IDPERSONEL -1.
        if (isPassive[std::size_t(i)]) {
            if (owner && i % 2 == 1)
                idPersonel = owner->id; // a salesperson's own account
            else
                durumu = 1;
            ++summary.passiveCustomers;
        } else {
            // Active cards take only IDPERSONEL values that do not mean a staff account: NULL at
            // positions 3 and 10, 0 at 5 and 12, -1 otherwise. An id of 1 or more here would make
            // the card passive while it is counted as active.
            if (i % 7 == 3)
                idPersonel = QVariant();
            else if (i % 7 == 5)
                idPersonel = 0;
            // The cycles of 6 and 7 overlap, so the NULLs also occur together: position 10 has
            // both columns NULL (10 % 7 = 3, 10 % 6 = 4).
            if (i % 6 == 4)
                durumu = QVariant();
            ++summary.customers;
        }

        static const QList<int> riskLimits{0, 5000, 10000, 25000, 50000, 100000};
        // Repeated entries are weights: 0 fills three of six places, so about half the customers
        // have no discount.
        static const QList<int> discounts{0, 0, 0, 2, 5, 10};
        static const QList<int> terms{0, 15, 30, 45, 60, 90};
        // Values in a braced list are evaluated from left to right, so the draws in it have a
        // fixed order; moving a line that draws changes the data.
        cards.insert({
            id,
            QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0')),
            name,
            first + QLatin1Char(' ') + last,
            place.ilce,
            rnd.digits(10),
            place.il,
            shop,
            QString(QChar(u'A' + char16_t(rnd.between(0, 2)))),
            owner ? QVariant(owner->firstName + QLatin1Char(' ') + owner->lastName) : QVariant(),
            rnd.percent(60) ? QVariant(slug + QStringLiteral("@example.com")) : QVariant(),
            rnd.percent(15) ? QVariant(QStringLiteral("www.") + slug + QStringLiteral(".example.com")) : QVariant(),
            DemoVocabulary::phoneNumber(rnd, place.areaCode),
            rnd.percent(20) ? QVariant(DemoVocabulary::phoneNumber(rnd, place.areaCode)) : QVariant(),
            DemoVocabulary::phoneNumber(rnd, QStringLiteral("05") + rnd.digits(2)),
            rnd.percent(20) ? QVariant(DemoVocabulary::phoneNumber(rnd, place.areaCode)) : QVariant(),
            riskLimits.at(rnd.between(0, riskLimits.size() - 1)),
            discounts.at(rnd.between(0, discounts.size() - 1)),
            0,
            terms.at(rnd.between(0, terms.size() - 1)),
            street,
            place.ilce,
            place.il,
            priceGroup(i),
            idPersonel,
            durumu,
            demoMoment(context.today.addDays(-rnd.between(100, 3000)), int(rnd.between(8 * 60, 18 * 60))),
            0,
            0,
        });

        // The card is already inserted and counted, so positions 9, 19, 29 and so on skip only the
        // movements and use up no document number or movement key.
        if (i % 10 == 9)
            continue; // a customer without movements: balance 0
        // In kuruş: 1.00 to 20,000.00.
        const qint64 opening = rnd.between(100, 2000000);
        // Positions 2, 7, 12, 17 and so on; none of them ends in 9, so a customer chosen for a
        // credit balance does get its opening row.
        const bool credit = i % 5 == 2;
        ++documentNo;
        movements.insert({movementKeys.next(),
                          id,
                          QStringLiteral("DVR-%1").arg(documentNo, 6, 10, QLatin1Char('0')),
                          kDevir,
                          demoMoney(credit ? opening : 0),
                          demoMoney(credit ? 0 : opening),
                          QVariant(),
                          QStringLiteral("Devir Bakiyesi"),
                          0,
                          openingDay,
                          demoMoment(openingDay, 9 * 60),
                          QStringLiteral("ADMIN"),
                          0,
                          -1,
                          0,
                          1,
                          QVariant(),
                          openingDay,
                          -1,
                          -1,
                          -1,
                          0,
                          1.0,
                          1,
                          QStringLiteral("09:00:00")});
        // Debit counts as plus: a debit opening of 150000 with a collection of 40000 adds 110000
        // in all, a credit opening of 150000 with the same collection adds -190000.
        summary.balanceCents += credit ? -opening : opening;
        ++summary.customerMovements;

        const int collections = int(rnd.between(0, 3));
        for (int c = 0; c < collections; ++c) {
            const qint64 amount = rnd.between(1000, 500000);
            const QDate day = context.today.addDays(-rnd.between(1, 90));
            const int minute = int(rnd.between(8 * 60, 18 * 60));
            const int second = int(rnd.between(0, 59));
            // Only a transfer draws a bank name further down, and pick() throws on an empty list,
            // so context.bankNames must be filled by then.
            const bool transfer = rnd.percent(20);
            ++documentNo;
            // INSDATE and SAAT come from the same day, minute and second and so agree.
            // demoMoment() takes whole minutes, hence the added seconds; the latest time is
            // 18:00:59.
            movements.insert({
                movementKeys.next(),
                id,
                QStringLiteral("THS-%1").arg(documentNo, 6, 10, QLatin1Char('0')),
                transfer ? kHavaleTahsilat : kNakitTahsilat,
                demoMoney(amount),
                demoMoney(0),
                owner ? QVariant(owner->firstName + QLatin1Char(' ') + owner->lastName) : QVariant(),
                transfer ? QStringLiteral("Havale ile tahsilat") : QStringLiteral("Nakit tahsilat"),
                0,
                day,
                demoMoment(day, minute).addSecs(second),
                QStringLiteral("ADMIN"),
                0,
                -1,
                0,
                0,
                transfer ? QVariant(rnd.pick(context.bankNames)) : QVariant(),
                day,
                -1,
                -1,
                owner ? owner->id : -1,
                0,
                1.0,
                owner ? owner->cashBoxId : 1,
                demoMoment(day, minute).addSecs(second).time().toString(QStringLiteral("HH:mm:ss")),
            });
            // A collection is a credit whatever the opening was, and it may exceed it: an opening
            // debit of 1.00 and a collection of 10.00 leave -9.00.
            summary.balanceCents -= amount;
            ++summary.customerMovements;
        }
    }
}

} // namespace vl::tools
