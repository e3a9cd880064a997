/*
 * Feeds a choice in two steps: first the customers who still have undelivered order lines, then
 * the open orders of the one chosen. Both queries apply the same MIKTAR - SEVK > 0 test to
 * BEKLEYENSIPARIS, so a listed customer has an order to show. Nothing is cached; each call queries
 * again.
 */
#include "client/documents/SevkiyatSiparisSecLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/DateTexts.h"

namespace vl::client {

SevkiyatSiparisSecLogic::SevkiyatSiparisSecLogic(TvlDM& dm)
    : m_dm(dm)
{
}

QList<SiparisCari> SevkiyatSiparisSecLogic::customers()
{
    Query q;
    m_dm.openQ(QStringLiteral("SELECT FIRMAADI, KARTNO FROM TBLCARI WHERE KARTNO IN "
                              "(SELECT CARIID FROM BEKLEYENSIPARIS WHERE MIKTAR - SEVK > 0) "
                              "GROUP BY KARTNO ORDER BY %1")
                   .arg(TurkishSql::orderBy(QStringLiteral("FIRMAADI"))),
               &q);
    QList<SiparisCari> out;
    for (; !q.eof(); q.next())
        out.append({q.asInteger(QStringLiteral("KARTNO")), q.asString(QStringLiteral("FIRMAADI"))});
    return out;
}

QList<AcikSiparis> SevkiyatSiparisSecLogic::orders(int cariID)
{
    Query q;
    // Grouping by SIPARISID and TARIH folds the order's lines into one entry per order and date.
    // Sorting uses the stored TARIH, before it becomes dd.MM.yyyy text, which would sort by day
    // first.
    m_dm.openQ(QStringLiteral("SELECT BELGENO, SIPARISID, TARIH FROM BEKLEYENSIPARIS WHERE MIKTAR - SEVK > 0 "
                              "AND CARIID = :C GROUP BY SIPARISID, TARIH ORDER BY TARIH, SIPARISID"),
               &q, {{QStringLiteral("C"), cariID}});
    QList<AcikSiparis> out;
    for (; !q.eof(); q.next()) {
        QString tarih;
        try {
            tarih = parseDbDateTime(q.value(QStringLiteral("TARIH"))).toString(QStringLiteral("dd.MM.yyyy"));
        } catch (const ConvertError&) {
            // A date the download could not have written: shown as it stands.
            tarih = q.asString(QStringLiteral("TARIH"));
        }
        out.append({q.asInteger(QStringLiteral("SIPARISID")), q.asString(QStringLiteral("BELGENO")), tarih});
    }
    return out;
}

} // namespace vl::client
