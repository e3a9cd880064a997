/*
 * Lays out a dialog as a header band over a scrolling column, which addButton() then fills from
 * the top down. The column widget is made before its layout, so m_column must stay declared ahead
 * of m_buttons.
 */
#include "client/shell/ui/MenuLayout.h"

#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

MenuLayout::MenuLayout(QDialog* form, const QString& title, Kind kind)
    : m_header(makeHeaderBand(title, form))
    , m_column(new QWidget)
    , m_buttons(new QVBoxLayout(m_column))
{
    m_buttons->setSpacing(10);
    QScrollArea* scroll = makeTouchScrollArea(m_column, form);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kind == Kind::Submenu ? withBackButton(m_header, form) : m_header);
    layout->addWidget(scroll, 1);
    // addButton() relies on this stretch staying last: with one button present count() is 2, so
    // the next goes in at index 1, between the button and the stretch.
    m_buttons->addStretch();
}

QPushButton* MenuLayout::addButton(const QString& objectName, const QString& text, int icon)
{
    auto* button = new QPushButton(text, m_column);
    button->setObjectName(objectName);
    button->setProperty("menuButton", true);
    button->setMinimumHeight(72);
    SetButtonImage(button, icon, 32, 2);
    // Before the stretch that keeps the buttons at the top.
    m_buttons->insertWidget(m_buttons->count() - 1, button);
    return button;
}

} // namespace vl::client
