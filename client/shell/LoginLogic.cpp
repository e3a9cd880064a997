/*
 * Signs in the administrator against the settings file or a salesperson against the local
 * database, and supplies what the login form shows at its start. signIn tries the administrator
 * first, then TBLPERSONEL, fills the data module's active user from the matching row and then
 * checks the day's kilometre reading. Preferences are saved only after a sign-in has succeeded.
 * Damaged settings do not stop the form: each reader falls back to defaults or reports the
 * message.
 */
#include "client/shell/LoginLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/settings/StyleNames.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"
#include "core/Clock.h"
#include "secrets/PasswordHash.h"

#include <QFileInfo>

namespace vl::client {

namespace {

// The text holds Turkish letters, so it must be read with fromUtf8; \r separates its two lines.
constexpr char kWrongUser[] = "Yanlış Kullanıcı Adı / Şifresi\rLütfen Kontrol Edip Tekrar Deneyin";
constexpr char kWrongKilometre[] = "Yanlış Araç Kilometresi\rLütfen Kontrol Edip Tekrar Deneyin";

// The kilometre rows of a day are dated at its midnight.
QString todayAtMidnight()
{
    // The queries compare TARIH for equality, so the time part must be fixed: at 14:30 on 5 March
    // the text still ends in "03-05 00:00".
    return formatDatePicture(QStringLiteral("yyyy-mm-dd"), vl::Clock::now()) + QStringLiteral(" 00:00");
}

} // namespace

LoginLogic::LoginLogic(TvlDM& dm)
    : m_dm(dm)
    , m_adminUser(QString::fromLatin1(kDefaultAdminUser))
{
    // The default name set above stays when the file is missing, damaged or has no ADMINUSER.
    ClientSettings settings(m_dm.settingsPath());
    try {
        if (settings.load()) {
            const QString name = settings.ReadSetting(QStringLiteral("ADMINUSER"), QString());
            if (!name.isEmpty())
                m_adminUser = name;
        }
    } catch (const SettingsError&) {
        // The data module has reported the damaged file when it loaded it.
    }
}

QString LoginLogic::webAddress() const
{
    ClientSettings settings(m_dm.settingsPath());
    try {
        settings.load();
    } catch (const SettingsError&) {
        // A fresh object with nothing loaded answers with its default address, so no value of the
        // damaged file is used.
        return ClientSettings(QString()).web();
    }
    return settings.web();
}

LoginLogic::ShowState LoginLogic::prepareShow()
{
    ShowState state;
    // Set before any early return, so the form gets it even without a settings file.
    state.kilometreVisible = m_dm.activeUser().FKilometreKOntrol;
    if (QFileInfo::exists(m_dm.databasePath())) {
        try {
            m_dm.ConnectToDB(m_dm.databasePath());
        } catch (const DbError&) {
            // Shown by the data module; the administrator can still sign in.
        }
    }
    ClientSettings settings(m_dm.settingsPath());
    try {
        if (!settings.load())
            return state;
        if (settings.contains(QStringLiteral("STYLE"))) {
            // The name is read before styleChosen is set; if reading it throws, the form is not
            // told to apply a style.
            state.styleName = loginStyleName(settings.ReadSetting(QStringLiteral("STYLE"), QString()));
            state.styleChosen = true;
        }
        // The values are read in order, and a throw keeps those already read: a failure at the
        // remembered password leaves the style set and binaIci false.
        if (settings.ReadSetting(QStringLiteral("SIFREHATIRLA"), QString()) == QLatin1String("1"))
            state.rememberedPassword = settings.rememberedPassword();
        state.binaIci = settings.ReadSetting(QStringLiteral("USEBINAICIIP"), QString()) == QLatin1String("1");
    } catch (const ConvertError& e) {
        state.error = e.message();
    } catch (const SettingsError& e) {
        state.error = e.message();
    }
    return state;
}

LoginLogic::Result LoginLogic::signIn(const QString& user, const QString& password, const QString& kilometre,
                                      bool remember, bool binaIci)
{
    Result result;
    // The administrator's branch needs no database, so this sign-in works before one exists. If
    // the password does not match, control falls through to the salespeople, where the same name
    // may still be found.
    if (user.compare(m_adminUser, Qt::CaseInsensitive) == 0) {
        ClientSettings settings(m_dm.settingsPath());
        bool matches = false;
        try {
            settings.load();
            matches = settings.verifyAdminPassword(password);
        } catch (const SettingsError&) {
            // Settings that cannot be read count as a wrong password.
            matches = false;
        }
        if (matches) {
            m_dm.updateActiveUser([binaIci](TActiveUser& u) { u.FBinaIci = binaIci; });
            result.kind = Result::Kind::Administrator;
            // The administrator's password is kept one-way only, never remembered.
            result.warning = savePreferences(password, remember, binaIci, false);
            return result;
        }
    }

    const auto q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("Select AD || ' ' || SOYAD AS PERSONEL, KARTNO, DEPOKARTNO, KASAKARTNO, ARACKAPASITE, "
                              "BELGEBASLIK, FATURANO, TAHSILATNO, MAXISKONTO, SATISLIMITI, PASSWORD from TBLPERSONEL "
                              "WHERE KULLANICIADI = :user"),
               q.get(), {{QStringLiteral("user"), user}});
    bool found = false;
    // The query selects by user name only, because the stored hash has to be checked in code. If
    // several rows share a name, each is tried until one fits the password.
    for (q->first(); !q->eof(); q->next()) {
        if (vl::verifyLoginPassword(q->asString(QStringLiteral("PASSWORD")), password)) {
            found = true;
            // Leaving the loop here keeps the query on the matching row, which the update of the
            // active user reads below.
            break;
        }
    }
    if (!found)
        return refuse(QString::fromUtf8(kWrongUser));

    m_dm.updateActiveUser([&q](TActiveUser& u) {
        readSalespersonRow(*q, u);
        u.FMaxIskonto = q->asDouble(QStringLiteral("MAXISKONTO"));
        u.FSatisLimiti = q->asDouble(QStringLiteral("SATISLIMITI"));
    });
    const double bakiye = m_dm.bolgeBakiyesi();
    m_dm.updateActiveUser([bakiye](TActiveUser& u) { u.FBolgeBakiye = bakiye; });

    // Comes after the row has been put into the active user, because the check reads its settings
    // and name from there.
    if (!checkKilometre(kilometre, result))
        return result;

    // The in-building choice is stored only once the reading has been accepted.
    m_dm.updateActiveUser([binaIci](TActiveUser& u) { u.FBinaIci = binaIci; });
    result.kind = Result::Kind::Salesperson;
    result.warning = savePreferences(password, remember, binaIci, true);
    return result;
}

LoginLogic::EnterAction LoginLogic::enterInNameOrKilometre(const QString& password)
{
    // Enter moves to the other field while that is blank; spaces alone count as blank.
    return password.trimmed().isEmpty() ? EnterAction::FocusPassword : EnterAction::SignIn;
}

LoginLogic::EnterAction LoginLogic::enterInPassword(const QString& user)
{
    return user.trimmed().isEmpty() ? EnterAction::FocusName : EnterAction::SignIn;
}

LoginLogic::Result LoginLogic::refuse(const QString& text) const
{
    Result result;
    result.kind = Result::Kind::Refused;
    result.title = QStringLiteral("Hata");
    result.text = text;
    return result;
}

// Passes at once when the check is off or today already has a reading; otherwise it needs a number
// above zero and logs it. On refusal it replaces the whole result.
bool LoginLogic::checkKilometre(const QString& kilometre, Result& result)
{
    const TActiveUser user = m_dm.activeUser();
    if (!user.FKilometreKOntrol)
        return true;
    const QVariantMap day = {{QStringLiteral("D"), todayAtMidnight()}};
    // A log row of module 999 for today marks the day as closed; this only sets the flag and does
    // not refuse the sign-in.
    const bool closed =
        m_dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE TARIH = :D AND MODUL = 999"), 0, day)
            .toLongLong()
        > 0;
    m_dm.updateActiveUser([closed](TActiveUser& u) { u.FGunKapali = closed; });
    // Module 998 is the row saveLog writes below, so a second sign-in on the same day is not asked
    // for a reading again.
    if (m_dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE TARIH = :D AND MODUL = 998"), 0, day)
            .toLongLong()
        > 0)
        return true;
    double reading = 0;
    try {
        reading = ReadTypedNumber(QStringLiteral("Araç Kilometresi"), kilometre, {.negative = true});
    } catch (const ConvertError& e) {
        result = refuse(e.message());
        return false;
    }
    // A typed 125000 is logged and accepted, while 0 is refused with the kilometre message; text
    // that is not a number was refused above with the converter's own message.
    if (reading > 0) {
        m_dm.saveLog(0, 998, user.FPersonel, -999999, reading, 0, 0, 0);
        return true;
    }
    result = refuse(QString::fromUtf8(kWrongKilometre));
    return false;
}

QString LoginLogic::savePreferences(const QString& password, bool remember, bool binaIci, bool rememberAllowed)
{
    const QString path = m_dm.settingsPath();
    // Without a settings file nothing is saved and no warning is given.
    if (!QFileInfo::exists(path))
        return {};
    try {
        ClientSettings::modify(path, [&](ClientSettings& s) {
            // Both flags are needed: the administrator's call passes false for rememberAllowed, so
            // that password is not stored even when the box is ticked.
            if (remember && rememberAllowed) {
                s.setValue(QStringLiteral("SIFREHATIRLA"), QStringLiteral("1"));
                s.setRememberedPassword(password);
            }
            s.setValue(QStringLiteral("USEBINAICIIP"), binaIci ? QStringLiteral("1") : QStringLiteral("0"));
        });
    } catch (const SettingsError& e) {
        // The message is returned rather than thrown, so signIn can pass it on as a warning beside
        // a successful result.
        return e.message();
    }
    return {};
}

} // namespace vl::client
