/*
 * Goes through the payment headers the data module lists for a sale and returns the first one
 * whose description is the closed-at-once text. The header gives the amount, a count of its card
 * items decides between cash and card, and a card payment needs one more query for its bank and
 * agreement.
 */
#include "client/core/db/SalePayment.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

namespace {

// The collection header text of a sale closed at once.
const QString kClosedAtOnceText = QStringLiteral("PEŞİN SATIŞ");
// A card item of a collection.
constexpr int kSalePaymentCardIslem = 3;

} // namespace

std::optional<SalePayment> SalePayment::read(TvlDM& dm, TFaturaType kind, int kartNo)
{
    for (const int baslik : dm.salePayments(kind, kartNo)) {
        const QVariantMap key{{QStringLiteral("B"), baslik}};
        Query q;
        dm.openQ(QStringLiteral("SELECT ACIKLAMA, COALESCE(CARIDOVIZTUTARI, TUTARI) AS TUTARI FROM TBLCARIGIRIS "
                                "WHERE KARTNO = :B"),
                 &q, key);
        if (q.eof() || q.asString(QStringLiteral("ACIKLAMA")) != kClosedAtOnceText)
            continue;
        SalePayment paid;
        // Copied out now, because the next openQ replaces the rows in q.
        paid.tutari = q.asDouble(QStringLiteral("TUTARI"));
        dm.openQ(QStringLiteral("SELECT COUNT(*) AS CARDS FROM TBLCARIGIRISDETAY WHERE BASLIKID = :B AND ISLEM = :I"),
                 &q, {{QStringLiteral("B"), baslik}, {QStringLiteral("I"), kSalePaymentCardIslem}});
        // One card item is enough, and exactly one of kkKapat and pesin ends up true.
        paid.kkKapat = q.asInteger(QStringLiteral("CARDS")) > 0;
        paid.pesin = !paid.kkKapat;
        if (paid.kkKapat) {
            dm.openQ(QStringLiteral("SELECT BANKA, KARTADI FROM TBLVISAGIRIS WHERE BASLIKID = :B ORDER BY SIRANO"), &q,
                     key);
            // Without a card record both texts stay empty.
            paid.banka = q.asString(QStringLiteral("BANKA"));
            paid.kartAdi = q.asString(QStringLiteral("KARTADI"));
        }
        return paid;
    }
    return std::nullopt;
}

} // namespace vl::client
