/*
 * Holds the state of the collection entry form: the customer, the payment lines and which buttons
 * are switched on. open must come first; it reads the switches, loads a stored collection unless a
 * new one is being added, and then the customer. The line methods change m_lines, and the totals
 * are worked out from it afresh on each request, so there is no cached sum to keep in step. Before
 * storing, the form asks refusal, then save hands the header and lines to LocalDocuments.
 */
#include "client/accounts/TahsilatLogic.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"
#include "core/Clock.h"

#include <cmath>

namespace vl::client {

namespace {

// A balance left open above this refuses a collection that must close it.
constexpr double kKapatTolerance = 10;

qint64 dayOf(const QDateTime& dt)
{
    // An empty date is day 0 of the record dates.
    return dt.isValid() ? dt.date().toJulianDay() : QDate(1899, 12, 30).toJulianDay();
}

} // namespace

// A button's position here is also its index in m_switchOn, which open fills and actionEnabled
// reads; both use this table, so they stay in step when it is reordered.
const std::array<TahsilatLogic::ToolButton, 9>& TahsilatLogic::toolButtons()
{
    static const std::array<ToolButton, 9> kButtons = {{
        {NakitEkle, "SpeedButton2", 0, "Nakit", "TAHSILATNAKITBUTTON", 9},
        {CekEkle, "SpeedButton9", 1, "Çek", "TAHSILATCEKBUTTON", 9},
        {SenetEkle, "SpeedButton8", 2, "Senet", "TAHSILATSENETBUTTON", 9},
        {VISAEkle, "SpeedButton7", 3, "VİSA", "TAHSILATVISABUTTON", 9},
        {SatirDuzelt, "SpeedButton1", 4, "Düzelt", "TAHSILATDUZELTBUTTON", 0},
        {SatirSil, "SpeedButton10", 5, "Sil", "TAHSILATSILBUTTON", 3},
        {Sakla, "SpeedButton5", 6, "Sakla", "TAHSILATSAKLABUTTON", 4},
        {SaklaYazdir, "SpeedButton4", 7, "Yazdır", "TAHSILATYAZDIRBUTTON", 12},
        {TahsilatIptal, "SpeedButton3", 8, "Çıkış", "TAHSILATCIKISBUTTON", 10},
    }};
    return kButtons;
}

// The item titled "Sakla" carries SaklaYazdir, storing and printing as its hint says; the plain
// Sakla action is only on the tool bar.
const std::array<TahsilatLogic::MenuItem, 8>& TahsilatLogic::menuItems()
{
    static const std::array<MenuItem, 8> kItems = {{
        {SaklaYazdir, "Sakla", "Belgeyi Database'te Saklar Ve Yazıcıya Gönderir"},
        {TahsilatIptal, "İptal", "Yapılan İşlemleri İptal Eder"},
        {NakitEkle, "Nakit Ekle", "Nakit Tahsilat Ekler"},
        {CekEkle, "Çek Ekle", "Çek Tahsilat Ekler"},
        {SenetEkle, "Senet Ekle", "Senet Tahsilat Ekler"},
        {VISAEkle, "VİSA Ekle", "VİSA Tahsilat Ekler"},
        {SatirDuzelt, "Satır Bilgileri", "Seçili Satırın Özelliklerini Gör/Değiştir"},
        {SatirSil, "Satır Sil", "Seçili Satırı Siler"},
    }};
    return kItems;
}

TahsilatLogic::TahsilatLogic(TvlDM& dm)
    : m_dm(dm)
{
    // Everything counts as switched on until open has read the settings.
    m_switchOn.fill(true);
}

void TahsilatLogic::open(const Opening& opening)
{
    m_opening = opening;
    ClientSettings settings(m_dm.settingsPath());
    settings.load();
    const auto on = [&settings](const char* key) {
        const QString k = QString::fromLatin1(key);
        // A missing key means on; a key that is present must be exactly "1", so "0" or an empty
        // value switches off.
        return !settings.contains(k) || settings.ReadSetting(k, QString()) == QLatin1String("1");
    };
    for (std::size_t i = 0; i < toolButtons().size(); ++i)
        m_switchOn[i] = on(toolButtons()[i].switchKey);
    m_kartAnlasma = on("TAHSILATKARTANLASMA");

    m_lines.clear();
    m_stored = {};
    if (m_opening.editType != TEditType::edtAdd) {
        m_stored = StoredTahsilat::read(m_dm, m_opening.tahsilatKartNo);
        // The stored collection's customer replaces the one passed in. This must happen before the
        // customer is read below, and save uses the same number.
        if (m_stored.found)
            m_opening.kartNo = m_stored.cariID;
    }
    m_cariKart = {};
    m_cariKart.FKartNo = m_opening.kartNo;
    m_dm.ReadMusteriData(m_cariKart, TFaturaType::ftSatis);
    if (m_stored.found) {
        // Set after ReadMusteriData so that the balance before this collection is the one kept.
        // Otherwise the stored amount, already in today's balance, would be deducted twice by
        // TahsilatToplam.
        m_cariKart.FBakiye = m_stored.bakiye;
        m_lines = m_stored.lines;
    }
}

bool TahsilatLogic::actionEnabled(Action action) const
{
    for (std::size_t i = 0; i < toolButtons().size(); ++i) {
        if (toolButtons()[i].action == action)
            return m_switchOn[i];
    }
    // An action without a tool button has no switch and is enabled.
    return true;
}

bool TahsilatLogic::dateEditable() const
{
    return m_dm.activeUser().FTarihDegistir;
}

QString TahsilatLogic::bakiyeText() const
{
    if (m_stored.found)
        return formatPicture(QStringLiteral("#,#0.#0"), m_cariKart.FBakiye);
    return FormatBalance(m_cariKart.FBakiye);
}

// Adds to the first cash line if there is one, so cash 100 and then 50 give one line of 150;
// returns that line's row. addLine does no such merging.
int TahsilatLogic::AddNakitTutar(double x)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].Nakit) {
            m_lines[i].AddNakit(m_lines[i].Nakit->Tutari + x);
            return i;
        }
    }
    TTahsilatSatir line;
    line.AddNakit(x);
    m_lines.append(line);
    return int(m_lines.size()) - 1;
}

void TahsilatLogic::addLine(const TTahsilatSatir& line)
{
    m_lines.append(line);
}

void TahsilatLogic::setLine(int row, const TTahsilatSatir& line)
{
    // A row out of range, such as -1 for no selection, is ignored.
    if (row >= 0 && row < m_lines.size())
        m_lines[row] = line;
}

void TahsilatLogic::removeLine(int row)
{
    if (row >= 0 && row < m_lines.size())
        m_lines.removeAt(row);
}

// The average due date weights each line's days from today by its amount: 100 due in 10 days and
// 300 due in 30 give (1000 + 9000) / 400 = 25 days.
TahsilatLogic::Totals TahsilatLogic::TahsilatToplam() const
{
    const QDate today = vl::Clock::today();
    const qint64 todayNo = today.toJulianDay();
    double weighted = 0;
    Totals t;
    for (const TTahsilatSatir& l : m_lines) {
        t.total += l.Tutari();
        weighted += double(dayOf(l.Vade()) - todayNo) * l.Tutari();
    }
    t.sonBakiye = FormatBalance(m_cariKart.FBakiye - t.total);
    t.toplam = formatPicture(QStringLiteral(",0.00"), t.total);
    // Avoids dividing by a zero total. The result is cut toward zero, so 25.9 days become 25.
    if (t.total != 0 && weighted != 0)
        t.days = int(std::trunc(weighted / t.total));
    t.vadeLabel = QStringLiteral("Ortalama Vade: %1 ( %2 Gün )")
                      .arg(today.addDays(t.days).toString(QStringLiteral("dd.MM.yyyy")))
                      .arg(t.days);
    return t;
}

// An empty text means the collection may be stored. save does not repeat these checks, so ask here
// first.
QString TahsilatLogic::refusal() const
{
    if (m_lines.isEmpty())
        return QStringLiteral("Boş Tahsilat Saklanamaz");
    // Applies only to users with FTahsilatKapat. For a balance of 500, collecting 490 leaves
    // exactly 10 and passes; 489 leaves 11 and is refused.
    if (m_dm.activeUser().FTahsilatKapat && m_cariKart.FBakiye - TahsilatToplam().total > kKapatTolerance)
        return QStringLiteral("Eksik Ödeme Aldınız\r\nTahsilat Saklanamaz");
    return {};
}

int TahsilatLogic::save(LocalDocuments::Tahsilat header)
{
    // The fields set here overwrite whatever the caller put in them; the rest of the header is
    // passed on as given.
    header.cariID = m_opening.kartNo;
    header.lines = m_lines;
    header.longitude = m_opening.longitude;
    header.latitude = m_opening.latitude;
    // Only edtEdit passes the stored number on; any other mode sends 0.
    header.editKartNo = m_opening.editType == TEditType::edtEdit ? m_opening.tahsilatKartNo : 0;
    LocalDocuments docs(m_dm);
    return docs.TahsilatSakla(header);
}

QString TahsilatLogic::amountText(const TTahsilatSatir& line)
{
    return formatPicture(QStringLiteral(",0.00"), line.Tutari()) + QStringLiteral(" TL");
}

QString TahsilatLogic::deleteQuestion(const TTahsilatSatir& line)
{
    return line.DisplayText() + QStringLiteral("\r\nSilinecek\r\nEmin misiniz?");
}

} // namespace vl::client
