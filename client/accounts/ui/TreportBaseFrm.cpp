/*
 * Turns the report list of one kind into a grid of large buttons. ReportBuilderLogic supplies the
 * title, the grid's shape, the buttons and the icon, and a tap hands the button's code back to its
 * run method. The logic reaches the screens through m_ui, which is built before it.
 */
#include "client/accounts/ui/TreportBaseFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/CaptionWrap.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vl::client {

TreportBaseFrm::TreportBaseFrm(TvlDM& dm, const ScreenRegistry& registry, TReportType kind, QWidget* parent)
    : QDialog(parent)
    , m_ui(this, registry)
    , m_logic(dm, m_ui, kind)
{
    setWindowTitle(m_logic.title());
    QLabel* header = makeHeaderBand(m_logic.title(), this);
    header->setObjectName(QStringLiteral("reportLabel"));

    const ReportSql::Grid grid = m_logic.grid();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("reportLayout"));
    auto* cells = new QGridLayout(content);
    const QList<ReportSql::Button> list = m_logic.buttons();
    // The cells share the window's width, less a scroll bar should the
    // buttons outgrow its height.
    const QMargins margins = cells->contentsMargins();
    // For example, a width of 480, margins of 9 and 9, a scroll bar of 16 and two columns 6 apart
    // give (480 - 18 - 16 - 6) / 2 = 220 for each cell. The column count must not be 0.
    const int cellWidth =
        (deviceWindowLimit(this).width() - margins.left() - margins.right()
         - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - (grid.columns - 1) * cells->horizontalSpacing())
        / grid.columns;
    for (int i = 0; i < list.size(); ++i) {
        auto* button = new QToolButton(content);
        button->setObjectName(QStringLiteral("reportButton%1").arg(i));
        button->setText(list[i].text);
        QFont font = button->font();
        font.setPointSize(16);
        font.setBold(true);
        button->setFont(font);
        if (m_logic.icon() >= 0) {
            SetButtonImage(button, m_logic.icon(), 48, 2);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Font and icon are set before this, and the height is taken after it, since the size hint
        // depends on all of them. A caption that needs more than the grid's height makes its own
        // button taller.
        wrapCaption(button, cellWidth);
        button->setFixedHeight(std::max(grid.height, button->sizeHint().height()));
        const int code = list[i].code;
        connect(button, &QToolButton::clicked, this, [this, code] {
            try {
                m_logic.run(code);
            } catch (const DbError& e) {
                // An error already reported is not shown a second time.
                if (!e.reported())
                    vlMessageBox(QStringLiteral("Hata"), e.message(), this);
            }
        });
        cells->addWidget(button, i / grid.columns, i % grid.columns);
        buttons.append(button);
    }
    // The first free row takes the spare height and keeps the buttons at the top. Five buttons in
    // two columns fill rows 0 to 2, and 5 / 2 + 1 = 3.
    cells->setRowStretch(int(list.size()) / grid.columns + 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(withBackButton(header, this));
    layout->addWidget(makeTouchScrollArea(content, this), 1);
    resize(kMainWindowSize);
}

} // namespace vl::client
