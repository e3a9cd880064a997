/*
 * Builds and runs the customer search of the picker, keeps the chosen key and stores customers
 * made on the device. SearchCustomers puts the text and region conditions into a filter,
 * CustomerListSQL wraps them in the full statement, and the resulting rows are what choose() picks
 * from. The route conditions may themselves query the database through NextRouteStop, so even
 * building the statement can throw. The chosen key is kept apart from the rows and survives a new
 * search.
 */
#include "client/accounts/CariSecLogic.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/ListSort.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"
#include "common/core/Clock.h"

namespace vl::client {

// Expects the name under FIRMAADI whichever column it came from; CustomerListSQL provides that
// alias.
CariSecRow CariSecRow::of(const Query& q)
{
    CariSecRow row;
    row.kartNo = q.asInteger(QStringLiteral("KARTNO"));
    row.firmaAdi = q.asString(QStringLiteral("FIRMAADI"));
    row.firmaKodu = q.asString(QStringLiteral("FIRMAKODU"));
    row.yetkili = q.asString(QStringLiteral("YETKILI"));
    row.bakiyeText = FormatBalance(q.asDouble(QStringLiteral("BAKIYE")));
    return row;
}

namespace {

// A missing key counts as on; a key that is present is on only when its value is exactly "1".
bool switchOn(const ClientSettings& settings, const char* key)
{
    const QString k = QString::fromLatin1(key);
    return !settings.contains(k) || settings.ReadSetting(k, QString()) == QLatin1String("1");
}

} // namespace

CariSecLogic::CariSecLogic(TvlDM& dm)
    : m_dm(dm)
    , m_user(dm.activeUser())
{
}

// Without a settings file both switches keep their values, which are on from the start.
void CariSecLogic::show()
{
    ClientSettings settings(m_dm.settingsPath());
    if (!settings.load())
        return;
    m_searchAll = switchOn(settings, "TUMLISTEBUTTON");
    m_tumListe = switchOn(settings, "TUMLISTECHECKBUTTON");
}

// Qt numbers Monday 1 to Sunday 7; the remainder turns only Sunday into 0 and leaves the other
// days alone.
int CariSecLogic::routeDay(const QDate& day)
{
    return day.dayOfWeek() % 7;
}

QString CariSecLogic::nameColumn(int cariBaslik)
{
    // Settings forms only write 0 or 1; any other value reads as the name.
    return cariBaslik == 1 ? QStringLiteral("FIRMAUNVANI") : QStringLiteral("FIRMAADI");
}

// Comes with its own parentheses, because callers place it directly after "=" or "IN".
QString CariSecLogic::regionOf() const
{
    return QStringLiteral("(SELECT ID FROM TBLBOLGELER WHERE PERSONEL = %1)").arg(m_user.FPersonel);
}

// Returns text that starts with " AND", to be appended to a WHERE clause on TBLBOLGELERDETAY. The
// full list leaves early and so also saves the queries of NextRouteStop.
QString CariSecLogic::routeConditions(bool tumListe)
{
    if (tumListe)
        return {};
    QString out;
    if (m_user.FRootGunu)
        out += QStringLiteral(" AND GUN = %1").arg(routeDay(vl::Clock::today()));
    // The limit is included, so the stops already passed and the next one stay visible while later
    // ones are hidden. The number is written with a decimal point, as SQL needs it.
    if (m_user.FRootSira)
        out += QStringLiteral(" AND SIRANO <= ") + FormatFloatDot(QStringLiteral("0.000#"), NextRouteStop());
    return out;
}

// filter must be empty or start with " AND", since it follows a complete condition. It may name
// parameters, which the caller then binds.
QString CariSecLogic::CustomerListSQL(const QString& filter, const QString& name, const QString& sortField,
                                      bool tumListe)
{
    QString inner = QStringLiteral("Select    KARTNO, C.FIRMAKODU, C.%1 AS FIRMAADI, YETKILI, ROUND(BAKIYE, 2) AS "
                                   "BAKIYE,    (SELECT COUNT(*) FROM FAALIYET WHERE CARIID = C.KARTNO) AS ISLEMSAYISI ")
                        .arg(name);
    // This sub-select only supplies the route number for display and sorting; it does not remove
    // customers. Restricting the list is the job of the filter built in SearchCustomers. Without
    // regions every row gets 1, so the column exists for the sort in both cases.
    if (m_user.FBolgeCariler)
        inner += QStringLiteral(", (SELECT SIRANO FROM TBLBOLGELERDETAY WHERE CARIID = C.KARTNO AND BOLGEID =  ")
            + regionOf() + routeConditions(tumListe) + QStringLiteral(" )  AS SIRANO ");
    else
        inner += QStringLiteral(", 1 AS SIRANO ");
    inner += QStringLiteral(" from TBLCARI C  Where COALESCE(SATISYAPILMASIN, 0) = 0 ") + filter;
    return QStringLiteral("SELECT * FROM(") + inner + QStringLiteral(") AS A Order By ")
        + TurkishSql::orderBy(sortField);
}

// Works in two steps: find the highest route number with any activity, then the lowest number
// above it. With stops 1 to 4 and activity at 1 and 3 the answer is 4; stop 2 counts as passed.
// With FRootGunu both steps look at today's stops only.
double CariSecLogic::NextRouteStop()
{
    const QString day =
        m_user.FRootGunu ? QStringLiteral(" AND GUN = %1").arg(routeDay(vl::Clock::today())) : QString();
    const QString region = regionOf();
    // Activity is a FAALIYET or TBLZIYARET entry, so a visit note alone moves the route on,
    // although it does not count in the list's ISLEMSAYISI. Customers closed for sales are
    // ignored. With no activity the result is 0 and the route starts at its lowest number above 0.
    const double last =
        m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(SIRANO), 0) AS SIRANO FROM(   Select    KARTNO, SIRANO,    "
                                       "COALESCE((SELECT COUNT(*) FROM FAALIYET WHERE CARIID = C.KARTNO), 0) +    "
                                       "COALESCE((SELECT COUNT(*) FROM TBLZIYARET WHERE CARIID = C.KARTNO), 0) AS "
                                       "ISLEMSAYISI  from TBLCARI C  LEFT OUTER JOIN TBLBOLGELERDETAY D ON D.CARIID = "
                                       "C.KARTNO ")
                            + day + QStringLiteral(" Where COALESCE(SATISYAPILMASIN, 0) = 0  AND  \t  D.BOLGEID IN ")
                            + region + QStringLiteral("  ) AS A  WHERE ISLEMSAYISI > 0 "),
                        0)
            .toDouble();
    // MIN over no rows is NULL, which ends up as 0 when the last stop is done.
    return m_dm
        .GetDBValue(QStringLiteral("SELECT MIN(SIRANO) AS SNO FROM TBLBOLGELERDETAY D  WHERE BOLGEID IN ") + region
                        + day + QStringLiteral(" AND SIRANO > ") + FormatFloatDot(QStringLiteral("0.###0"), last),
                    0)
        .toDouble();
}

const QList<CariSecRow>& CariSecLogic::SearchCustomers(const QString& text, bool tumListe)
{
    m_rows.clear();
    // The same column is searched and shown, so a hit is visible in the listed name.
    const QString name = nameColumn(m_user.FCariBaslik);
    QString filter;
    QVariantMap params;
    if (!text.isEmpty()) {
        filter = QStringLiteral(" AND ") + TurkishSql::like(name, QStringLiteral("TEXT"));
        params.insert(QStringLiteral("TEXT"), QStringLiteral("%") + text + QStringLiteral("%"));
    }
    // Limits the list to customers with an entry in the salesperson's region that meets the route
    // conditions. routeConditions runs again inside CustomerListSQL, so a search by route order
    // computes the next stop twice.
    if (m_user.FBolgeCariler)
        filter += QStringLiteral(" AND KARTNO IN (SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID = ") + regionOf()
            + routeConditions(tumListe) + QStringLiteral(")");
    Query q;
    m_dm.openQ(CustomerListSQL(filter, name, CariSortField(m_user.FCariSirala), tumListe), &q, params);
    for (; !q.eof(); q.next()) {
        CariSecRow row = CariSecRow::of(q);
        row.islemSayisi = q.asInteger(QStringLiteral("ISLEMSAYISI"));
        m_rows.append(row);
    }
    return m_rows;
}

// The index refers to the latest search. Only the key is kept, so it stays valid when the rows are
// replaced.
void CariSecLogic::choose(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_cariKartNo = m_rows.at(row).kartNo;
    m_picked = true;
}

int CariSecLogic::InsertNewCustomer(const TCariKart& card)
{
    // The key is read and used under one lock, so the sender's rewriting of
    // negative keys cannot hand the same key out twice.
    DbTransaction transaction(m_dm);
    // The lowest key below 1 minus one: with no such customer 0 gives -1, with -1 and -2 present
    // the next is -3. Positive keys are never looked at.
    const int key =
        m_dm.GetDBValue(QStringLiteral("Select  COALESCE((Select MIN(KARTNO) From TBLCARI WHERE KARTNO < 1), 0) AS "
                                       "CARINO "),
                        0)
            .toInt()
        - 1;
    const QString empty;
    // Columns the card does not supply get fixed starting values. SATISYAPILMASIN must be 0,
    // because the customer list and the route query leave out customers with any other value.
    LocalInsert row(QStringLiteral("TBLCARI"));
    row.add("KAYITTARIHI", formatDatePicture(QStringLiteral("yyyy-mm-dd"), vl::Clock::now()))
        .add("DELETED", 0)
        .add("BAKIYE", 0)
        .add("TLBAKIYE", 0)
        .add("SATISYAPILMASIN", 0)
        .add("KARTNO", key)
        .add("DOVIZID", 0)
        .add("FIRMAKODU", card.FFirmaKodu)
        .add("FIRMAADI", card.FFirmaAdi)
        .add("FIRMAUNVANI", card.FFirmaUnvani)
        .add("YETKILI", empty)
        .add("FIRMATIPI", 2)
        .add("VERGIDAIRESI", card.FVergiDairesi)
        .add("VERGINO", card.FVergiNosu)
        .add("KOD1", card.FKod1)
        .add("KOD2", card.FKod2)
        .add("KOD3", card.FKod3)
        .add("KOD4", card.FKod4)
        .add("KOD5", empty)
        .add("URL", empty)
        .add("TELEFON1", card.FTelefon)
        .add("TELEFON2", empty)
        .add("ADRES", card.FAdres)
        .add("RISKLIMITI", 0)
        .add("SATISISKONTO", empty)
        .add("ALISISKONTO", empty)
        .add("FIYATGRUBU", 1)
        .add("VADEFARKI", 0)
        .add("OPSIYONGUN", 0)
        .add("SEHIR", card.FSehir)
        .add("ILCE", card.FIlce)
        .add("GRUPADI", empty);
    m_dm.ExecQ(row.sql(), false, nullptr, row.params());
    // Committed only after the insert succeeded; an error before this point throws past it, and no
    // key is returned.
    transaction.commit();
    return key;
}

QString CariSecLogic::addedMessage(const TCariKart& card)
{
    return card.FFirmaAdi + QStringLiteral("\rEklendi");
}

} // namespace vl::client
