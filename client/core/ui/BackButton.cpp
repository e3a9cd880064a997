/*
 * Builds an on-screen back button whose click is turned into an Escape press and release, sent
 * synchronously to the window's focused widget.
 */
#include "client/core/ui/BackButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace vl::client {

QToolButton* makeBackButton(QWidget* window, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("backButton"));
    button->setText(QStringLiteral("Geri"));
    button->setIcon(button->style()->standardIcon(QStyle::SP_ArrowBack));
    button->setIconSize(QSize(28, 28));
    // The caption under the arrow keeps the header's band and buttons room.
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Without this a tap could move the focus to the button, and pressEscape would then send the
    // key there instead of to the control in use.
    button->setFocusPolicy(Qt::NoFocus);
    // With window as the context object, the connection ends when the window is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(button, &QToolButton::clicked, window, [window] { pressEscape(window); });
    return button;
}

QWidget* withBackButton(QWidget* header, QWidget* window)
{
    // The row takes the header's place under its parent; adding the header to the layout then
    // makes it a child of the row.
    auto* row = new QWidget(header->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeBackButton(window, row));
    layout->addWidget(header, 1);
    return row;
}

void pressEscape(QWidget* window)
{
    // QPointer turns null when the widget is deleted, which lets the release be skipped if the
    // press destroyed its target.
    QPointer<QWidget> target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The press may have closed and deleted the window.
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace vl::client
