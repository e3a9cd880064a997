/*
 * Builds the reports menu from the button table of RaporlarMenuLogic and sends each click back to
 * it by table index. The logic reaches the screens through m_ui, which wraps this form and the
 * registry. One index links the table entry, the widget, its click and its enabled state, so the
 * table's order must match throughout.
 */
#include "client/shell/ui/TraporlarFrm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonGrid.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// The widest the menu gets, on a screen with room for it.
constexpr int kColumns = 3;

} // namespace

TraporlarFrm::TraporlarFrm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_ui(this, registry)
    , m_logic(vlDM(), m_ui)
{
    const QString title = QString::fromLatin1(RaporlarMenuLogic::kTitle);
    setWindowTitle(title);
    QLabel* header = makeHeaderBand(title, this);

    // The table's reading order (row by row) is the order the buttons fill
    // the columns that fit the screen.
    auto* grid = new ButtonGrid(kColumns);
    // With all three columns in use, index 4 is the second button of the second row.
    for (int i = 0; i < RaporlarMenuLogic::kButtonCount; ++i) {
        const RaporlarMenuLogic::Button& b = RaporlarMenuLogic::buttons()[std::size_t(i)];
        auto* button = new QToolButton(grid);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::fromUtf8(b.caption));
        QFont font = button->font();
        font.setPointSize(16);
        font.setBold(true);
        button->setFont(font);
        SetButtonImage(button, b.icon, 32, 1);
        // Buttons grow with the space available in both directions, but the minimum below keeps
        // them at least 96 high; the scroll area takes what does not fit.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumHeight(96);
        grid->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, i] { m_logic.click(i); });
        buttons[std::size_t(i)] = button;
    }
    QScrollArea* scroll = grid->makeScrollArea(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(withBackButton(header, this));
    layout->addWidget(scroll, 1);
    resize(kMainWindowSize);
}

void TraporlarFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // There is no first-show guard: the logic runs on each show, and only then are the buttons set
    // from its answers.
    runShowingSettingsError([this] { m_logic.show(); }, this);
    for (int i = 0; i < RaporlarMenuLogic::kButtonCount; ++i)
        buttons[std::size_t(i)]->setEnabled(m_logic.isEnabled(i));
}

} // namespace vl::client
