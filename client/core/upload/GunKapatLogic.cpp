/*
 * Keeps the day's closed state as a TBLLOG row for today under the day-close module, and mirrors
 * it in the active user's FGunKapali. closeDay() and reopenDay() change the row and then call
 * refresh(), which sets the flag from the table. The flag does not follow a change of date by
 * itself; it needs another refresh().
 */
#include "client/core/upload/GunKapatLogic.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"

#include "core/Clock.h"

namespace vl::client {

namespace {

// The day-close row's customer is a marker, not a card.
constexpr int kKilometreCustomer = -999999;

} // namespace

GunKapatLogic::GunKapatLogic(TvlDM& dm)
    : m_dm(dm)
{
}

bool GunKapatLogic::FGunKapali() const
{
    return m_dm.activeUser().FGunKapali;
}

QString GunKapatLogic::todayMidnight() const
{
    // The queries compare TARIH with this exact text, so a row with another time of day does not
    // match.
    return vl::Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00");
}

void GunKapatLogic::refresh()
{
    const bool closed =
        m_dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE TARIH = :TARIH AND MODUL = :MODUL"), 0,
                        {{QStringLiteral("TARIH"), todayMidnight()}, {QStringLiteral("MODUL"), kDayCloseModule}})
            .toLongLong()
        > 0;
    m_dm.updateActiveUser([closed](TActiveUser& u) { u.FGunKapali = closed; });
}

bool GunKapatLogic::closeDay(double km)
{
    // Written as a negation so that NaN is refused too, along with zero, negatives and 0.0001
    // itself; 0.0002 passes.
    if (!(km > 0.0001))
        return false;
    {
        // Deleting first leaves one row when a day is closed twice, with the newer kilometres; one
        // transaction keeps the delete and the insert together.
        DbTransaction transaction(m_dm);
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLLOG WHERE TARIH = :TARIH AND MODUL = :MODUL"), false, nullptr,
                   {{QStringLiteral("TARIH"), todayMidnight()}, {QStringLiteral("MODUL"), kDayCloseModule}});
        m_dm.saveLog(0, kDayCloseModule, m_dm.activeUser().FPersonel, kKilometreCustomer, km, 0, 0, 0);
        transaction.commit();
    }
    refresh();
    return true;
}

bool GunKapatLogic::reopenDay(const QString& password)
{
    ClientSettings settings(m_dm.settingsPath());
    settings.load();
    // A wrong password returns before anything is deleted.
    if (!settings.verifyAdminPassword(password))
        return false;
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLLOG WHERE TARIH = :TARIH AND MODUL = :MODUL"), false, nullptr,
               {{QStringLiteral("TARIH"), todayMidnight()}, {QStringLiteral("MODUL"), kDayCloseModule}});
    refresh();
    return true;
}

} // namespace vl::client
