/*
 * Sets the common look of the client's windows and makes widgets that suit touch. applyShellStyle
 * puts the style, the input filters and the base font in place, then sets one application sheet
 * joined from the touch sheet and the chosen scheme. makeTouchScrollArea builds on
 * enableKineticScrolling, which can also be used alone on a list.
 */
#include "client/core/ui/ShellStyle.h"

#include "client/core/settings/StyleNames.h"
#include "client/core/ui/FieldStartInSight.h"
#include "client/core/ui/TouchStyle.h"
#include "client/core/ui/WheelScrollsPage.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScroller>
#include <QStyle>

namespace vl::client {

namespace {

constexpr int kBasePointSize = 14;

QString resourceText(const QString& path, bool* found = nullptr)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    // A file that does not open gives an empty text, the same as an empty file; only found tells
    // them apart.
    if (found)
        *found = ok;
    return ok ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

bool applyShellStyle(const QString& schemeName)
{
    useTouchStyle();
    FieldStartInSight::install();
    WheelScrollsPage::install();
    QFont font = QApplication::font();
    font.setPointSize(kBasePointSize);
    QApplication::setFont(font);

    QString sheet = resourceText(QStringLiteral(":/vlstyles/touch.qss"));
    bool found = false;
    // The scheme follows the touch sheet because, of two equally specific rules, the later one
    // wins. An empty name looks nothing up, so found stays false.
    if (!schemeName.isEmpty())
        sheet += resourceText(QStringLiteral(":/vlstyles/%1.qss").arg(styleResourceName(schemeName)), &found);
    qApp->setStyleSheet(sheet);
    return found;
}

void enableKineticScrolling(QAbstractScrollArea* area)
{
    // Scrolling by whole items would make a drag jump from row to row.
    if (auto* view = qobject_cast<QAbstractItemView*>(area))
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
}

QScrollArea* makeTouchScrollArea(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    // The content is resized with the area, so wrapped text follows its width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of content here, whatever parent it had.
    scroll->setWidget(content);
    enableKineticScrolling(scroll);
    return scroll;
}

QLabel* makeHeaderBand(const QString& title, QWidget* parent)
{
    auto* header = new QLabel(title, parent);
    header->setProperty("headerBand", true);
    header->setAlignment(Qt::AlignCenter);
    // Beside the back control and a window's own buttons a long title takes
    // two lines rather than widening the window.
    header->setWordWrap(true);
    QFont big = header->font();
    big.setPointSize(18);
    header->setFont(big);
    return header;
}

void addShowPasswordButton(QLineEdit* edit)
{
    QAction* show =
        edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    show->setCheckable(true);
    // Only a toggle sets the echo mode, so the field must already be in Password mode when it is
    // passed in.
    QObject::connect(show, &QAction::toggled, edit,
                     [edit](bool on) { edit->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
}

} // namespace vl::client
