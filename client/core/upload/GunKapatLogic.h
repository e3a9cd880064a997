#pragma once

// The day close "Günü Kapat": records the vehicle's kilometre reading as
// today's day-close row of the activity log (MODUL 999, dated today at
// 00:00, uploaded like every log row), and reopens a closed day with the
// administrator's password. The day-closed state is kept in the signed-in
// user's FGunKapali, which the main menu applies when the reports menu has
// closed. QtCore only; GUI thread (short database work).

#include <QString>

namespace vl::client {

class TvlDM;

class GunKapatLogic {
public:
    static constexpr char kTitle[] = "Günü Kapat";
    static constexpr char kKmPrompt[] = "Araç KM Girin";
    static constexpr char kPasswordPrompt[] = "Yönetici Şifresini Girin";
    static constexpr char kWrongPasswordText[] = "Yanlış Yönetici Şifresi";
    static constexpr char kReopenedText[] = "Gün Açma İşlemi Başarıyla Tamamlandı";
    static constexpr int kDayCloseModule = 999;

    // dm must outlive this.
    explicit GunKapatLogic(TvlDM& dm);

    // The signed-in user's flag; "Tekrar Aç" is enabled exactly when it is set,
    // "Günü Kapat" exactly when it is not.
    bool FGunKapali() const;

    // Closes the day with this reading; a reading of 0.0001 or less changes
    // nothing and gives false. Closing again the same day replaces the row.
    bool closeDay(double km);
    // Reopens the day when the password is the administrator's (letters'
    // case ignored); false, changing nothing, otherwise.
    bool reopenDay(const QString& password);

private:
    // Today's day-close rows counted again into FGunKapali.
    void refresh();
    QString todayMidnight() const;

    TvlDM& m_dm;
};

} // namespace vl::client
