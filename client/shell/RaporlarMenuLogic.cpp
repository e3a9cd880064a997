#include "client/shell/RaporlarMenuLogic.h"

#include "client/core/ClientSettings.h"
#include "client/core/TvlDM.h"
#include "client/shell/ShellUi.h"

namespace vl::client {

const std::array<RaporlarMenuLogic::Button, RaporlarMenuLogic::kButtonCount>& RaporlarMenuLogic::buttons()
{
    static const std::array<Button, kButtonCount> kButtons = {{
        {1, 1, "Button7", "Faaliyet", 7, "RAPORFAALIYET", std::nullopt},
        {1, 2, "Button10", "Hesap Ekstresi", 14, "RAPORHESAPEKSTRESI", std::nullopt},
        {1, 3, "Button11", "Tahsilatlar", 2, "RAPORTAHSILAT", std::nullopt},
        {2, 1, "Button1", "Satışlar", 11, "RAPORSATIS", std::nullopt},
        {2, 2, "Button2", "Satış İadeleri", 11, "RAPORSATISIADE", std::nullopt},
        {2, 3, "Button3", "Satış İrsaliyeleri", 11, "RAPORSATISIRSALIYE", std::nullopt},
        {3, 1, "Button4", "Alımlar", 12, "RAPORALIM", std::nullopt},
        {3, 2, "Button5", "Alım İadeleri", 12, "RAPORALIMIADE", std::nullopt},
        {3, 3, "Button6", "Alım İrsaliyeleri", 12, "RAPORALIMIRSALIYE", std::nullopt},
        {4, 1, "Button8", "Alınan Siparişler", 13, "RAPORALINANSIPARIS", std::nullopt},
        {4, 2, "Button9", "Verilen Siparişler", 13, "RAPORVERILENSIPARIS", std::nullopt},
        {4, 3, "Button17", "Araç Deposu", 15, "RAPORARACDEPO", ShellScreen::AracDepo},
        {5, 1, "Button14", "Müşteri Listesi", 1, "RAPORMUSTERILISTE", ShellScreen::MusteriList},
        {5, 2, "Button13", "Depo Hareketleri", 15, "RAPORDEPOHAREKET", std::nullopt},
        {5, 3, "Button12", "Sayımlar", 14, "RAPORSAYIM", std::nullopt},
        {6, 1, "Button18", "Talepler", 11, "RAPORTALEP", std::nullopt},
        {6, 2, "Button19", "Stok Çıkışları", 11, nullptr, std::nullopt},
        {6, 3, "Button20", "Gün Sonu", 0, nullptr, ShellScreen::DayEndCheck},
        // The key is spelled so in every settings file.
        {7, 1, "Button15", "Veritabanı", 6, "RAPORVETITABANI", ShellScreen::DatabaseForm},
        {7, 2, "Button16", "Verileri Gönder", 4, "RAPORVERIGONDER", ShellScreen::ManualSend},
        {7, 3, "Button21", "Gün Kapat", 3, nullptr, ShellScreen::DayClose},
    }};
    return kButtons;
}

RaporlarMenuLogic::RaporlarMenuLogic(TvlDM& dm, ShellUi& ui)
    : m_dm(dm)
    , m_ui(ui)
{
    m_enabled.fill(true);
}

void RaporlarMenuLogic::show()
{
    m_enabled.fill(true);
    ClientSettings settings(m_dm.settingsPath());
    if (!settings.load())
        return;
    for (std::size_t i = 0; i < buttons().size(); ++i) {
        if (!buttons()[i].rightsKey)
            continue;
        const QString key = QString::fromLatin1(buttons()[i].rightsKey);
        m_enabled[i] = !settings.contains(key) || settings.ReadSetting(key, QString()) == QLatin1String("1");
    }
}

bool RaporlarMenuLogic::isEnabled(int index) const
{
    return m_enabled.at(std::size_t(index));
}

void RaporlarMenuLogic::click(int index)
{
    const Button& b = buttons().at(std::size_t(index));
    if (!isEnabled(index))
        return;
    if (b.screen) {
        m_ui.openScreen(*b.screen);
        return;
    }
    m_ui.message(notAvailableTitle(), notAvailableText(QString::fromUtf8(b.caption)));
}

} // namespace vl::client
