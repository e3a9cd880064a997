/*
 * Turns one customer row into display texts for a read-only card. A single query fetches the row,
 * and the balance text and its caption depend on whether the customer has a risk limit.
 */
#include "client/accounts/CariBilgiLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

CariBilgi CariBilgiLogic::read(TvlDM& dm, int kartNo)
{
    CariBilgi card;
    Query q;
    dm.openQ(QStringLiteral("Select * from TBLCARI WHERE KARTNO = :KARTNO"), &q, {{QStringLiteral("KARTNO"), kartNo}});
    // Without a row the card goes back untouched, so its caption is still the initial one of the
    // struct.
    if (q.eof())
        return card;
    const QString grouped = QStringLiteral("#,#0.#0");
    const double bakiye = q.asDouble(QStringLiteral("BAKIYE"));
    const double risk = q.asDouble(QStringLiteral("RISKLIMITI"));
    QString suffix;
    card.bakiyeCaption = QStringLiteral("Bakiye");
    // A limit of practically 0 means there is none, and a small threshold avoids comparing a
    // double with 0 exactly. With a limit of 1000 and a balance of 250, the suffix shows 1000 and
    // the remaining 750; a negative balance raises what remains above the limit.
    if (risk > 0.0001) {
        card.bakiyeCaption = QStringLiteral("Bakiye/Risk L.");
        suffix = QStringLiteral(", R.L. ") + formatPicture(grouped, risk) + QStringLiteral(", Sat. ")
            + formatPicture(grouped, risk - bakiye);
    }
    card.kod = q.asString(QStringLiteral("FIRMAKODU"));
    card.ad = q.asString(QStringLiteral("FIRMAADI"));
    card.unvan = q.asString(QStringLiteral("FIRMAUNVANI"));
    card.yetkili = q.asString(QStringLiteral("YETKILI"));
    card.bakiye = FormatBalance(bakiye) + suffix;
    card.telefon = q.asString(QStringLiteral("TELEFON1"));
    // Columns KOD1 to KOD5 go to indexes 0 to 4; the list is created with five entries, so the
    // assignment stays in range.
    for (int i = 0; i < 5; ++i)
        card.ozelKod[i] = q.asString(QStringLiteral("KOD%1").arg(i + 1));
    card.alisIskonto = q.asString(QStringLiteral("ALISISKONTO"));
    card.satisIskonto = q.asString(QStringLiteral("SATISISKONTO"));
    card.opsiyon = QString::number(q.asInteger(QStringLiteral("OPSIYONGUN")));
    card.adres = q.asString(QStringLiteral("ADRES"));
    return card;
}

} // namespace vl::client
