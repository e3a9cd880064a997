/*
 * Keeps the state behind the main menu: a table of buttons, a switch for each button and a
 * day-closed flag, which together decide what is enabled. show() has to run first, since it reads
 * the flags and hands a sender to m_sending. After that, screenOpening() and screenClosed()
 * bracket a screen by pausing and resuming that sender, and close() ends it.
 */
#include "client/shell/MainMenuLogic.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"

namespace vl::client {

const std::array<MainMenuLogic::Button, MainMenuLogic::kButtonCount>& MainMenuLogic::buttons()
{
    static const std::array<Button, kButtonCount> kButtons = {{
        {"Button1", "Müşteri Ziyareti", 5, "MUSTERIZIYARETIBUTTON", ShellScreen::CustomerVisit, true},
        {"Button8", "Sevkiyat", 11, "SEVKIYATBUTTON", ShellScreen::OrderDispatch, true},
        {"Button7", "Talep Formu", 15, "TALEPFORMUBUTTON", ShellScreen::StockRequest, true},
        {"Button3", "Depo Hareket", 15, "DEPOHAREKETBUTTON", ShellScreen::WarehouseTransfer, true},
        {"Button4", "Sayım", 14, "SAYIMBUTTON", ShellScreen::StockCount, true},
        {"Button2", "Fiat Gör", 6, "FIYATGORBUTTON", ShellScreen::PriceCheck, false},
        {"Button5", "Raporlar", 8, "RAPORLARBUTTON", ShellScreen::Reports, false},
        {"Button6", "Araçlar", 11, "ARACLARBUTTON", ShellScreen::Tools, false},
    }};
    return kButtons;
}

MainMenuLogic::MainMenuLogic(TvlDM& dm, BackgroundSendingFactory factory)
    : m_dm(dm)
    , m_factory(std::move(factory))
    , m_sending(QString::fromLatin1(kTitle))
{
    m_switchOn.fill(true);
}

void MainMenuLogic::show()
{
    applyDayClosedState();
    ClientSettings settings(m_dm.settingsPath());
    // Without a settings file the switches stay as they were and no sender is made; the day state
    // above has already been applied.
    if (!settings.load())
        return;
    for (std::size_t i = 0; i < buttons().size(); ++i) {
        const QString key = QString::fromLatin1(buttons()[i].switchKey);
        // A missing key counts as on; a present one must hold exactly "1", so "0" or an empty text
        // turns the button off.
        m_switchOn[i] = !settings.contains(key) || settings.ReadSetting(key, QString()) == QLatin1String("1");
    }
    if (m_factory)
        m_sending.start(m_factory(m_dm.activeUser().FAutoSend));
}

bool MainMenuLogic::isEnabled(int index) const
{
    // A negative index turns into a huge unsigned one, so at() throws std::out_of_range instead of
    // reading outside the arrays.
    const auto i = std::size_t(index);
    return m_switchOn.at(i) && !(buttons().at(i).dayWork && m_dayClosed);
}

void MainMenuLogic::applyDayClosedState()
{
    m_dayClosed = m_dm.activeUser().FGunKapali;
}

ShellScreen MainMenuLogic::screenOpening(int index)
{
    m_sending.PauseSending();
    return buttons().at(std::size_t(index)).screen;
}

void MainMenuLogic::screenClosed(int index)
{
    if (buttons().at(std::size_t(index)).screen == ShellScreen::Reports)
        applyDayClosedState();
    m_sending.ResumeSending(true);
}

void MainMenuLogic::close()
{
    m_sending.stop();
}

} // namespace vl::client
