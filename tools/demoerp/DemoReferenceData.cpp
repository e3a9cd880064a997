/*
 * Fills the tables that the other parts refer to: warehouses, cash boxes, banks and users. The
 * salespeople are first built in the summary, with their ids worked out from their number, and the
 * later inserts read them from there. Warehouse ids and bank names are left in the shared context
 * for later steps. All random details come from one stream, so the number of salespeople also
 * shifts the draws for the banks and users after them.
 */
#include "demoerp/DemoReferenceData.h"

#include "demoerp/DemoRandom.h"
#include "demoerp/DemoVocabulary.h"
#include "demoerp/PreparedInsert.h"

#include <QSet>

namespace vl::tools {

namespace {

constexpr std::uint64_t kReferenceStream = 1;
// Cash box 1 comes with the layout; the salespeople's boxes follow it.
constexpr qint32 kMainCashBox = 1;
constexpr qint32 kMainDepot = 1;
constexpr qint32 kReturnDepot = 2;

// The width is a minimum: 5 becomes "05".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString password(DemoRandom& rnd)
{
    // Leaves out i, l, o, 0 and 1, which are easily misread when a login is typed from a printout.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString s;
    for (int i = 0; i < 8; ++i)
        s += alphabet.at(rnd.between(0, alphabet.size() - 1));
    return s;
}

} // namespace

void DemoReferenceData::fill(DemoContext& context)
{
    DemoRandom rnd(context.options.seed, kReferenceStream);
    DemoErpSummary& summary = context.summary;

    // Salespeople first in memory: warehouses and cash boxes carry their names.
    QSet<QString> userNames{QStringLiteral("MUHASEBE")};
    // s counts from 1 because the first ids are taken: user 1 is the office, warehouses 1 and 2
    // are main and returns, cash box 1 is the main one. Salesperson 1 thus gets user 2, warehouse
    // 3 and cash box 2.
    for (int s = 1; s <= context.options.salespeople; ++s) {
        DemoSalesperson p;
        p.id = 1 + s;
        p.firstName = rnd.pick(DemoVocabulary::firstNames());
        p.lastName = rnd.pick(DemoVocabulary::surnames());
        p.userName = DemoVocabulary::asciiSlug(p.firstName).toUpper();
        // First names repeat, so a name already taken gets the salesperson's number: a second
        // AHMET at s = 3 becomes AHMET3. MUHASEBE is in the set from the start, which keeps the
        // office login from being given twice.
        if (userNames.contains(p.userName))
            p.userName += QString::number(s);
        userNames.insert(p.userName);
        p.password = password(rnd);
        p.depotId = kReturnDepot + s;
        // All salespeople share the one returns warehouse; only the vehicle warehouse and the cash
        // box are their own.
        p.returnDepotId = kReturnDepot;
        p.cashBoxId = kMainCashBox + s;
        summary.salespeople << p;
    }

    PreparedInsert depots(context.db, QStringLiteral("DEPO"),
                          {QStringLiteral("IDDEPO"), QStringLiteral("DEPOADI"), QStringLiteral("ACIKLAMA")});
    depots.insert({kMainDepot, QStringLiteral("MERKEZ"), QStringLiteral("Merkez Depo")});
    depots.insert({kReturnDepot, QStringLiteral("İADE"), QStringLiteral("İade Deposu")});
    // Assigned in the order DemoContext promises, main then returns; the loop appends the
    // vehicles.
    context.depotIds = {kMainDepot, kReturnDepot};
    for (int s = 0; s < summary.salespeople.size(); ++s) {
        const DemoSalesperson& p = summary.salespeople.at(s);
        depots.insert({p.depotId, QStringLiteral("ARAÇ ") + twoDigits(s + 1),
                       QStringLiteral("Araç Deposu - ") + p.firstName + QLatin1Char(' ') + p.lastName});
        context.depotIds << p.depotId;
    }
    summary.depots = int(context.depotIds.size());

    PreparedInsert cashBoxes(context.db, QStringLiteral("KASALAR"),
                             {QStringLiteral("IDKASALAR"), QStringLiteral("KASAADI"), QStringLiteral("KASAKODU"),
                              QStringLiteral("ACIKLAMA")});
    for (const DemoSalesperson& p : std::as_const(summary.salespeople))
        cashBoxes.insert({p.cashBoxId, p.firstName + QLatin1Char(' ') + p.lastName + QStringLiteral(" Kasası"),
                          QStringLiteral("K") + twoDigits(p.cashBoxId), QStringLiteral("Plasiyer kasası")});
    // The 1 is the layout's own cash box, which gets no insert here.
    summary.cashBoxes = 1 + int(summary.salespeople.size());

    PreparedInsert banks(context.db, QStringLiteral("BANKA"),
                         {QStringLiteral("IDBANKA"), QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI"),
                          QStringLiteral("YETKILI"), QStringLiteral("BANKATEL"), QStringLiteral("HESAPNO"),
                          QStringLiteral("SUBE")});
    qint32 bankId = 0;
    for (const DemoVocabulary::Bank& bank : DemoVocabulary::banks()) {
        const DemoVocabulary::Place& place =
            DemoVocabulary::places().at(rnd.between(0, DemoVocabulary::places().size() - 1));
        // bankId is raised before use, so ids start at 1 and its last value is also the number of
        // banks.
        banks.insert({++bankId, bank.code, bank.name,
                      rnd.pick(DemoVocabulary::firstNames()) + QLatin1Char(' ') + rnd.pick(DemoVocabulary::surnames()),
                      DemoVocabulary::phoneNumber(rnd, place.areaCode),
                      rnd.digits(4) + QLatin1Char('-') + rnd.digits(7), place.ilce + QStringLiteral(" Şubesi")});
        // Customer collections by transfer pick their bank from this list.
        context.bankNames << bank.name;
    }
    summary.banks = bankId;

    PreparedInsert users(context.db, QStringLiteral("KULLANICILAR"),
                         {QStringLiteral("IDKUL"), QStringLiteral("KULNAME"), QStringLiteral("PASS"),
                          QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("IDDEPO"),
                          QStringLiteral("IDIADEDEPO"), QStringLiteral("IDKASA"), QStringLiteral("PLASIYER"),
                          QStringLiteral("SATISYUZDESI")});
    // The office's own user, who is no salesperson: the downloads leave it out.
    users.insert({1, QStringLiteral("MUHASEBE"), password(rnd), QStringLiteral("Muhasebe"), QStringLiteral("Birimi"),
                  kMainDepot, kReturnDepot, kMainCashBox, 0, 0.0});
    // The last value is a rate from 0.0 to 3.0 in half steps: a draw of 5 gives 2.5.
    for (const DemoSalesperson& p : std::as_const(summary.salespeople))
        users.insert({p.id, p.userName, p.password, p.firstName, p.lastName, p.depotId, p.returnDepotId, p.cashBoxId, 1,
                      double(rnd.between(0, 6)) / 2.0});
    // The 1 is the office user, who is not in summary.salespeople.
    summary.users = 1 + int(summary.salespeople.size());
}

} // namespace vl::tools
