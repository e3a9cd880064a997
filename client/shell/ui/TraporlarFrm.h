#pragma once

// The reports menu "Raporlar": a grid of 21 large buttons (three columns of
// seven rows where the screen has room, fewer columns and more rows where it
// has not; icon above the caption), enabled by their rights keys when the
// menu is shown. Every button opens its screen through the registry (the
// report builders, the activity report, the statement, the lists, the
// database and the tools of the day). GUI thread only; uses the program's
// data module (vlDM()).

#include "client/shell/RaporlarMenuLogic.h"
#include "client/shell/ui/WidgetShellUi.h"

#include <QDialog>

#include <array>

class QToolButton;

namespace vl::client {

class ScreenRegistry;

class TraporlarFrm : public QDialog {
    Q_OBJECT
public:
    // registry must outlive the form.
    explicit TraporlarFrm(const ScreenRegistry& registry, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // In the order of RaporlarMenuLogic::buttons().
    std::array<QToolButton*, RaporlarMenuLogic::kButtonCount> buttons{};

    WidgetShellUi m_ui;
    RaporlarMenuLogic m_logic;
};

} // namespace vl::client
