#pragma once

// The salesperson's main menu: the status line of the sender over eight
// large buttons, enabled by their switches and the day-closed state. Each
// button opens its screen through the screen registry with sending paused
// until it has closed. Escape, the back key and closing the window ask
// before the menu (and the program) ends; when it ends, the upload side is
// stopped first. GUI thread only; uses the program's data module (vlDM()).

#include "client/shell/MainMenuLogic.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace vl::client {

class ScreenRegistry;

class TmainForm : public QDialog {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TmainForm(const ScreenRegistry& registry, QWidget* parent = nullptr);
    ~TmainForm() override;

    // Asks "Program Kapanacaktır"; OK closes the menu.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openScreen(int index);
    void refreshButtons();

    QLabel* Label1;
    // In the order of MainMenuLogic::buttons().
    std::array<QPushButton*, MainMenuLogic::kButtonCount> buttons{};

    const ScreenRegistry& m_registry;
    MainMenuLogic m_logic;
    bool m_shown = false;
    bool m_closing = false;
};

} // namespace vl::client
