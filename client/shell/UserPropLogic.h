#pragma once

// One device user's details (TuserPropForm): loading a TBLPERSONEL row,
// choosing its warehouse and cash box, and saving it. QtCore only; throws
// DbError (shown by the data module).
//
// Passwords are stored only as hashes, so the stored one is never shown: an
// empty password field keeps it, a typed one replaces it. Users made on the
// device take the keys -1, -2, ...: apart from each other and from the
// positive keys the server gives, since documents carry the key as the
// salesperson.

#include <QString>

namespace vl::client {

class TvlDM;

class UserPropLogic {
public:
    static constexpr char kPasswordRequired[] = "Yeni Kullanıcı İçin Şifre Girilmelidir";

    explicit UserPropLogic(TvlDM& dm);

    // The user's ID column; -1 for a new user.
    int FID = -1;
    // The chosen warehouse's and cash box's KARTNO.
    int FDepoKartNo = 1;
    int FKasaKartNo = 0;

    QString ad;
    QString soyad;
    QString kullaniciAdi;
    // "KOD (ACIKLAMA)" and "KASAADI (ACIKLAMA)" of the choices.
    QString depoText;
    QString kasaText;

    // Loads the user with that ID (not marked deleted); false when none.
    bool load(int id);
    void setDepo(int kartNo);
    void setKasa(int kartNo);

    // Inserts (FID -1) or updates the row. Returns "" when saved, else the
    // message to show under "Hata" (nothing saved).
    QString save(const QString& AD, const QString& SOYAD, const QString& KULLANICIADI, const QString& password);

private:
    TvlDM& m_dm;
};

} // namespace vl::client
