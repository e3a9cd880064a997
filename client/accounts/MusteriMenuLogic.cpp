/*
 * Runs a customer visit from a fixed button table: show() sets the switches, reads the customer
 * and balance and starts the location sensor, and click() then opens the screen of a button. The
 * amount due that readBalance() leaves in m_odenmesiGereken decides in OnFatura() whether a sale
 * may open, so the balance has to be read first. The first fix goes through locationFix() into
 * m_location, which later screens receive. Screens that can change the debt bring control back to
 * RefreshBalance() when they close.
 */
#include "client/accounts/MusteriMenuLogic.h"

#include "client/accounts/LocationSensor.h"
#include "client/accounts/MusteriMenuUi.h"
#include "client/accounts/OverdueDebt.h"
#include "client/core/db/DbError.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/FaturaFormRequest.h"
#include "common/core/Clock.h"

namespace vl::client {

namespace {

using O = MusteriMenuLogic::Opens;

// Degrees with '.' and a fixed number of decimals, whatever the locale.
QString degrees(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// The position in this table is the index used by m_enabled, m_visible and click(), and the tag is
// the index into kindOfTag()'s list, so reordering either one changes what a button does.
const std::array<MusteriMenuLogic::Button, MusteriMenuLogic::kButtonCount>& MusteriMenuLogic::buttons()
{
    static const std::array<Button, kButtonCount> kButtons = {{
        {"Button7", "", "MUSTERINBILGILERIBUTTON", 7, 2, O::CariBilgi, -1},
        {"Button1", "Satış", "SATISBUTTON", 11, 1, O::Fatura, 0},
        // The key is spelled so in every settings file.
        {"Button2", "Satış İade", "SAYISIADEBUTTON", 11, 1, O::Fatura, 1},
        {"Button3", "Satış İrsaliyesi", "SATISIRSALIYESIBUTTON", 11, 1, O::Fatura, 2},
        {"Button4", "Alım", "ALIMBUTTON", 12, 1, O::Fatura, 3},
        {"Button5", "Alım İade", "ALIMIADEBUTTON", 12, 1, O::Fatura, 4},
        {"Button6", "Alım İrsaliyesi", "ALIMIRSALIYESIBUTTON", 12, 1, O::Fatura, 5},
        {"Button8", "Alınan Sipariş", "ALINANSIPARISBUTTON", 13, 1, O::Fatura, 6},
        {"Button9", "Verilen Sipariş", "VERILENSIPARISBUTTON", 13, 1, O::Fatura, 7},
        {"Button14", "Stok Çıkış", "STOKCIKISBUTTON", 11, 1, O::Fatura, 8},
        {"Button10", "Hesap Ekstresi", "HESAPEKSTRESIBUTTON", 14, 2, O::HesapEkstresi, -1},
        {"Button11", "Tahsilat", "TAHSILATBUTTON", 2, 2, O::Tahsilat, -1},
        {"Button12", "Vadesi Geçen Faturalar", "VADESIGECENFATURABUTTON", 6, 1, O::VadesiGecenFaturalar, -1},
        {"Button13", "Ziyaret Notları", nullptr, 2, 1, O::Ziyaret, -1},
    }};
    return kButtons;
}

std::optional<TFaturaType> MusteriMenuLogic::kindOfTag(int tag)
{
    using T = TFaturaType;
    static const T kKinds[] = {T::ftSatis,        T::ftSatisIade,     T::ftSatisIrsaliye,  T::ftAlis,     T::ftAlisIade,
                               T::ftAlisIrsaliye, T::ftAlinanSiparis, T::ftVerilenSiparis, T::ftStokCikis};
    // Also turns away the -1 carried by buttons that open no document.
    if (tag < 0 || tag >= int(std::size(kKinds)))
        return std::nullopt;
    return kKinds[tag];
}

// Returns and purchases, such as tags 1 and 3, still open while a debt is overdue.
bool MusteriMenuLogic::refusedWhenOverdue(TFaturaType kind)
{
    return kind == TFaturaType::ftSatis || kind == TFaturaType::ftSatisIrsaliye || kind == TFaturaType::ftStokCikis;
}

MusteriMenuLogic::MusteriMenuLogic(TvlDM& dm, MusteriMenuUi& ui, LocationSensor& sensor, int cariKartNo)
    : m_dm(dm)
    , m_ui(ui)
    , m_sensor(sensor)
    , m_cariKartNo(cariKartNo)
    , m_adresText(QString::fromUtf8(kNoAddress))
{
    const TActiveUser user = dm.activeUser();
    m_borcVadesi = user.FBorcVadesi;
    m_vadeGunu = user.FVadeGunu;
    m_yerDogrula = user.FYerDogrula;
    m_personel = user.FPersonel;
    m_enabled.fill(true);
    m_visible.fill(true);
}

MusteriMenuLogic::~MusteriMenuLogic()
{
    // Still waiting for a fix: the sensor's handler captures this, so it has to be stopped before
    // the object goes.
    if (m_sensorOn)
        m_sensor.stop();
}

void MusteriMenuLogic::show()
{
    ClientSettings settings(m_dm.settingsPath());
    if (!settings.load())
        return;
    for (std::size_t i = 0; i < buttons().size(); ++i) {
        const Button& b = buttons()[i];
        if (b.switchKey) {
            const QString key = QString::fromLatin1(b.switchKey);
            // A key absent from the file leaves the button enabled; a key that is present enables
            // it with the exact text "1" and disables it with anything else.
            m_enabled[i] = !settings.contains(key) || settings.ReadSetting(key, QString()) == QLatin1String("1");
        }
        // The two order buttons and the overdue invoices are hidden when off.
        const bool hides = b.tag == 6 || b.tag == 7 || b.opens == O::VadesiGecenFaturalar;
        // Other buttons stay visible when switched off and are merely disabled.
        m_visible[i] = !hides || m_enabled[i];
    }
    m_cariKart.FKartNo = m_cariKartNo;
    m_dm.ReadMusteriData(m_cariKart, TFaturaType::ftSatis);
    m_musteriText = m_cariKart.FFirmaAdi;
    readBalance();
    if (m_yerDogrula) {
        // Set before start(), because locationFix() ignores positions while the flag is false and
        // a sensor may report from within start().
        m_sensorOn = true;
        m_sensor.start([this](const GeoPoint& point) { locationFix(point); });
    } else {
        m_adresText = QString::fromUtf8(kNoVerification);
    }
}

// Collects the rule's input: the credits as one sum, 0 when there are none, and the debts as
// single rows, since their due days are weighted by amount.
double MusteriMenuLogic::vadesiGecenBorc()
{
    const QVariantMap key = {{QStringLiteral("CARIID"), m_cariKartNo}};
    const double credits =
        m_dm.GetDBValue(QStringLiteral("Select SUM(ALACAK) from FAALIYET WHERE ALACAK > 0 AND CARIID = :CARIID"), 0,
                        key)
            .toDouble();
    Query q;
    // The first SELECT names the columns, so the TARIH of a FAALIYET row is read as VADE below.
    // UNION ALL keeps two debts of the same day and amount; a plain UNION would merge them and
    // lower the total.
    m_dm.openQ(QStringLiteral("Select VADE, BORC from TBLBORCVADESI WHERE CARIID = :CARIID  UNION ALL  Select "
                              "TARIH, BORC from FAALIYET WHERE BORC > 0 AND CARIID = :CARIID"),
               &q, key);
    QList<DebitRow> debits;
    for (; !q.eof(); q.next())
        debits.append({parseDbDateTime(q.value(QStringLiteral("VADE"))).date(), q.asDouble(QStringLiteral("BORC"))});
    return VadesiGecenBorc(debits, credits, m_vadeGunu, vl::Clock::today());
}

void MusteriMenuLogic::readBalance()
{
    m_bakiyeText = FormatBalance(m_cariKart.FBakiye);
    // With the rule off this stays 0, and OnFatura() then refuses nothing. With it on, an overdue
    // debt of 300 against a balance of 500 gives 300 due, and one of 800 gives 500.
    m_odenmesiGereken = 0;
    if (!m_borcVadesi)
        return;
    m_odenmesiGereken = OdenmesiGereken(vadesiGecenBorc(), m_cariKart.FBakiye);
    m_bakiyeText += QStringLiteral(" ") + BalanceDueSuffix(m_odenmesiGereken);
}

// Serves as the closed callback of the collection and document screens. The window did not cause
// the change, so it has to be told through labelsChanged().
void MusteriMenuLogic::RefreshBalance()
{
    m_cariKart.FKartNo = m_cariKartNo;
    m_dm.ReadMusteriData(m_cariKart, TFaturaType::ftSatis);
    readBalance();
    m_ui.labelsChanged();
}

void MusteriMenuLogic::click(int index)
{
    const Button& b = buttons().at(std::size_t(index));
    if (!isEnabled(index))
        return;
    // The location is taken at the moment of the click: a screen opened before the fix gets 0/0
    // and is not updated afterwards.
    const CariScreenRequest request{m_cariKartNo, m_location.longitude, m_location.latitude};
    switch (b.opens) {
    case O::Fatura: OnFatura(b.tag); return;
    case O::CariBilgi: m_ui.openScreen(ShellScreen::CariBilgi, request.toArgs(), {}); return;
    case O::HesapEkstresi: m_ui.openScreen(ShellScreen::HesapEkstresi, request.toArgs(), {}); return;
    case O::VadesiGecenFaturalar: m_ui.openScreen(ShellScreen::VadesiGecenFaturalar, request.toArgs(), {}); return;
    // A collection can lower the amount due, so the balance is read again on closing; otherwise
    // OnFatura() would go on refusing by the old figure.
    case O::Tahsilat: m_ui.openScreen(ShellScreen::Tahsilat, request.toArgs(), [this] { RefreshBalance(); }); return;
    case O::Ziyaret: m_ui.openZiyaret(m_cariKartNo, m_location.longitude, m_location.latitude); return;
    }
}

void MusteriMenuLogic::OnFatura(int tag)
{
    const std::optional<TFaturaType> kind = kindOfTag(tag);
    if (!kind)
        return;
    // Uses the amount from the last balance read, without a new query.
    if (m_borcVadesi && m_odenmesiGereken > 0 && refusedWhenOverdue(*kind)) {
        m_ui.message(QString::fromUtf8(kRefusedTitle), QString::fromUtf8(kRefusedText));
        return;
    }
    FaturaFormRequest request;
    request.faturaType = *kind;
    request.cariKartNo = m_cariKartNo;
    request.longitude = m_location.longitude;
    request.latitude = m_location.latitude;
    m_ui.openScreen(ShellScreen::FaturaForm, request.toArgs(), [this] { RefreshBalance(); });
}

void MusteriMenuLogic::locationFix(const GeoPoint& point)
{
    // A position delivered after the first one would add a second GPS row for the visit.
    if (!m_sensorOn)
        return;
    m_sensorOn = false;
    m_sensor.stop();
    m_adresText = degrees(point.latitude, 8) + QLatin1Char(',') + degrees(point.longitude, 8);
    // Kept before the insert, so the forms get the position even when storing it fails.
    m_location = point;
    LocalInsert row(QStringLiteral("TBLGPSDATA"));
    // Coordinates are stored with six decimals, while the label above shows eight.
    row.add("TARIH", formatDatePicture(QStringLiteral("yyyy-mm-dd hh:nn:ss"), vl::Clock::now()))
        .add("PLASIYER", m_personel)
        .add("CARIID", m_cariKartNo)
        .add("LONGITUDE", degrees(point.longitude, 6))
        .add("LATITUDE", degrees(point.latitude, 6))
        .add("SENDSERVER", 0);
    try {
        m_dm.ExecQ(row.sql(), false, nullptr, row.params());
    } catch (const DbError& e) {
        m_ui.message(QStringLiteral("Konum"), row.sql() + QStringLiteral("\r\nHata: ") + e.message());
    }
    // Reached after a failed insert too, since the address text has changed either way.
    m_ui.labelsChanged();
}

} // namespace vl::client
