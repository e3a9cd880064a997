/*
 * Builds one SELECT over the customers from the user's settings and an optional name filter, and
 * keeps the result in m_rows. The settings are copied at construction, so a later change needs a
 * new object.
 */
#include "client/accounts/MusteriListLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "common/core/Clock.h"

#include <QStringList>

namespace vl::client {

namespace {

} // namespace

MusteriListLogic::MusteriListLogic(TvlDM& dm)
    : m_dm(dm)
    , m_user(dm.activeUser())
{
}

const QList<CariSecRow>& MusteriListLogic::ListCustomers(const std::optional<QString>& filter)
{
    // Cleared before the query, so a database error leaves an empty list and not the previous one.
    m_rows.clear();
    const QString name = CariSecLogic::nameColumn(m_user.FCariBaslik);
    QString sql = QStringLiteral("SELECT KARTNO, FIRMAKODU, %1 AS FIRMAADI, YETKILI, BAKIYE FROM TBLCARI WHERE "
                                 "COALESCE(SATISYAPILMASIN, 0) = 0")
                      .arg(name);
    QVariantMap params;
    if (filter) {
        sql += QStringLiteral(" AND ") + TurkishSql::like(name, QStringLiteral("F"));
        params.insert(QStringLiteral("F"), QStringLiteral("%") + *filter + QStringLiteral("%"));
    }
    if (m_user.FBolgeCariler) {
        sql += QStringLiteral(" AND KARTNO IN (SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID IN (SELECT ID FROM "
                              "TBLBOLGELER WHERE PERSONEL = %1)")
                   .arg(m_user.FPersonel);
        // The outer parenthesis is still open here, so GUN narrows the region detail rows and not
        // TBLCARI; without the region setting the route day has no effect.
        if (m_user.FRootGunu)
            sql += QStringLiteral(" AND GUN = %1").arg(CariSecLogic::routeDay(vl::Clock::today()));
        sql += QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY ") + TurkishSql::orderBy(name);
    Query q;
    m_dm.openQ(sql, &q, params);
    for (; !q.eof(); q.next())
        m_rows.append(CariSecRow::of(q));
    return m_rows;
}

} // namespace vl::client
