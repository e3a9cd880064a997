#pragma once

// What the login form does apart from its widgets: the administrator's
// account, the salesperson's sign-in against the local TBLPERSONEL, the
// vehicle's kilometre reading of the day, the remembered preferences and the
// colour scheme chosen in the settings file. QtCore only; used on the GUI
// thread with the program's data module.
//
// Passwords: the administrator's is the hash under ADMINPASS; a
// salesperson's is the hash in TBLPERSONEL.PASSWORD (the server sends only
// hashes). Both compare without regard to case. No password is kept here.

#include <QString>

namespace vl::client {

class TvlDM;

class LoginLogic {
public:
    static constexpr char kDefaultAdminUser[] = "ADMIN";

    struct ShowState {
        // For uPass when SIFREHATIRLA is "1"; else empty.
        QString rememberedPassword;
        // "Bina İçi" from USEBINAICIIP.
        bool binaIci = false;
        // KMEdit shows only when the kilometre check is on.
        bool kilometreVisible = false;
        // The colour scheme to apply ("" for none) when styleChosen.
        bool styleChosen = false;
        QString styleName;
        // A settings value that could not be read; shown by the form, and
        // the preferences after it were not read.
        QString error;
    };

    struct Result {
        enum class Kind { Refused, Administrator, Salesperson };
        Kind kind = Kind::Refused;
        // The message of a refusal (title "Hata").
        QString title;
        QString text;
        // A problem after a successful sign-in (the preferences could not be
        // saved); shown, the sign-in stands.
        QString warning;
    };

    enum class EnterAction { SignIn, FocusName, FocusPassword };

    // Reads the administrator's name (ADMINUSER, else "ADMIN").
    explicit LoginLogic(TvlDM& dm);

    const QString& adminUser() const { return m_adminUser; }
    // The installation's web address shown under the form.
    QString webAddress() const;

    // Opens VELMORA.DB when it exists and reads the preferences.
    ShowState prepareShow();

    // Signs in with what the form holds. A salesperson's row fills the
    // active user; the day's kilometre reading is checked and stored. Throws
    // DbError when the local database cannot be read (already shown by the
    // data module), for instance when there is none yet.
    Result signIn(const QString& user, const QString& password, const QString& kilometre, bool remember, bool binaIci);

    // Enter in the user name or kilometre field, and in the password field.
    static EnterAction enterInNameOrKilometre(const QString& password);
    static EnterAction enterInPassword(const QString& user);

private:
    Result refuse(const QString& text) const;
    // False with the refusal in result when the reading is missing or wrong.
    bool checkKilometre(const QString& kilometre, Result& result);
    QString savePreferences(const QString& password, bool remember, bool binaIci, bool rememberAllowed);

    TvlDM& m_dm;
    QString m_adminUser;
};

} // namespace vl::client
