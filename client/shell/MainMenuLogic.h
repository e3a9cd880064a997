#pragma once

// What the salesperson's main menu does apart from its widgets: its eight
// buttons in order, which of them are enabled by the switches of the
// settings file and by the day-closed state, which screen each opens, and
// the pausing of the background sending around those screens. QtCore only;
// GUI thread.
//
// A closed day stays closed: the visit, dispatch, request, transfer and
// count buttons are off while ActiveUser.FGunKapali is set, whatever their
// switches say, and a switch that is off stays off when the day state is
// applied again after the reports menu.

#include "client/core/sending/BackgroundSending.h"
#include "client/shell/SendingControl.h"
#include "client/shell/ShellScreen.h"

#include <QString>

#include <array>

namespace vl::client {

class TvlDM;

class MainMenuLogic {
public:
    struct Button {
        const char* name;
        const char* text;
        int icon;
        const char* switchKey;
        ShellScreen screen;
        // Off while the day is closed.
        bool dayWork;
    };
    static constexpr int kButtonCount = 8;
    static constexpr char kTitle[] = "Velmora";
    static constexpr char kLeaveQuestion[] = "Program Kapanacaktır\r\nEmin misiniz?";

    // Top to bottom.
    static const std::array<Button, kButtonCount>& buttons();

    // factory may be empty (no upload side built in).
    MainMenuLogic(TvlDM& dm, BackgroundSendingFactory factory);

    // Reads the switches when the settings file exists and, then, makes the
    // upload side (with its thread when AUTOSEND is on). Throws
    // SettingsError for a settings file that cannot be read.
    void show();
    bool isEnabled(int index) const;
    // The day-closed state of the active user, applied again.
    void applyDayClosedState();

    // Before button index opens its screen: pauses sending. Returns the screen.
    ShellScreen screenOpening(int index);
    // After that screen (or the screen it led to) has closed: the reports
    // menu may have closed or reopened the day; then sending resumes.
    void screenClosed(int index);

    // Ends the upload side; called when the menu closes.
    void close();

    SendingControl& sending() { return m_sending; }

private:
    TvlDM& m_dm;
    BackgroundSendingFactory m_factory;
    SendingControl m_sending;
    std::array<bool, kButtonCount> m_switchOn{};
    bool m_dayClosed = false;
};

} // namespace vl::client
