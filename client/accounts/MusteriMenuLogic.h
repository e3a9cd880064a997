#pragma once

// The customer visit menu "Müşteri Ziyareti" without its widgets: the
// customer's name and balance (with the amount due under the overdue-debt
// rule), fourteen buttons enabled by the settings file's switches, the
// documents refused while an overdue debt is unpaid, and one location fix
// per visit stored as a GPS point and handed to every form opened after it.
// QtCore only; GUI thread. show() throws SettingsError; database errors
// throw DbError (the data module has shown them) out of show(), click() and
// RefreshBalance(); a failed GPS point is told in a "Konum" message.

#include "client/accounts/GeoPoint.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TMusteri.h"

#include <QString>

#include <array>
#include <optional>

namespace vl::client {

class LocationSensor;
class MusteriMenuUi;
class TvlDM;

class MusteriMenuLogic {
public:
    enum class Opens { CariBilgi, Fatura, HesapEkstresi, Tahsilat, VadesiGecenFaturalar, Ziyaret };
    struct Button {
        const char* name;
        const char* caption;   // UTF-8; empty for the icon-only card button
        const char* switchKey; // null: never disabled
        int icon;
        int align;
        Opens opens;
        // The document kind's Tag for Opens::Fatura, else -1.
        int tag;
    };
    static constexpr int kButtonCount = 14;
    static constexpr char kTitle[] = "Müşteri Ziyareti";
    static constexpr char kRefusedTitle[] = "Hata";
    static constexpr char kRefusedText[] = "Borç Vadesi Çok Uzun\r\nSatış Yapılamaz\r\nÖnce Tahsilat Yapın";
    static constexpr char kNoAddress[] = "Adres Bulunamadı";
    static constexpr char kNoVerification[] = "Adres Doğrulama KULLANILMIYOR";

    static const std::array<Button, kButtonCount>& buttons();
    // The document kind of a Tag 0..8; none outside.
    static std::optional<TFaturaType> kindOfTag(int tag);
    // The kinds the overdue-debt rule refuses.
    static bool refusedWhenOverdue(TFaturaType kind);

    // dm, ui and sensor must outlive this.
    MusteriMenuLogic(TvlDM& dm, MusteriMenuUi& ui, LocationSensor& sensor, int cariKartNo);
    ~MusteriMenuLogic();

    // Opening: switches, the customer, the balance and the location sensor.
    // Without a settings file every button stays enabled and nothing is read.
    void show();
    bool isEnabled(int index) const { return m_enabled.at(std::size_t(index)); }
    bool isVisible(int index) const { return m_visible.at(std::size_t(index)); }

    int cariKartNo() const { return m_cariKartNo; }
    // Empty until read.
    const QString& musteriText() const { return m_musteriText; }
    const QString& bakiyeText() const { return m_bakiyeText; }
    const QString& adresText() const { return m_adresText; }
    double odenmesiGereken() const { return m_odenmesiGereken; }
    // 0/0 until a fix arrived.
    const GeoPoint& location() const { return m_location; }

    // The button at index was pressed (a disabled one does nothing).
    void click(int index);
    // Opens the document form of Tag tag, unless the rule refuses it.
    void OnFatura(int tag);
    // Reads the customer again and rewrites the balance text.
    void RefreshBalance();

    // A position from the sensor: the first one of the visit is kept,
    // stored and shown; the sensor is switched off.
    void locationFix(const GeoPoint& point);

private:
    void readBalance();
    double vadesiGecenBorc();

    TvlDM& m_dm;
    MusteriMenuUi& m_ui;
    LocationSensor& m_sensor;
    int m_cariKartNo;
    TMusteri m_cariKart;
    bool m_borcVadesi;
    int m_vadeGunu;
    bool m_yerDogrula;
    int m_personel;
    std::array<bool, kButtonCount> m_enabled{};
    std::array<bool, kButtonCount> m_visible{};
    QString m_musteriText;
    QString m_bakiyeText;
    QString m_adresText;
    double m_odenmesiGereken = 0;
    GeoPoint m_location;
    bool m_sensorOn = false;
};

} // namespace vl::client
