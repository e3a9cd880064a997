/*
 * Makes the buttons and the bottom row of the document windows and settles what Escape and Enter
 * do in an entry window.
 */
#include "client/documents/ui/DocumentsUi.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/VirtualKeyboard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace vl::client {

QPushButton* makeButton(const QString& text, const char* objectName, int icon, int size, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    // Inside a QDialog a push button is autoDefault from the start, and Enter would then press it.
    button->setAutoDefault(false);
    SetButtonImage(button, icon, size, 2);
    return button;
}

QHBoxLayout* bottomKeys(QAbstractButton* left, QAbstractButton* right)
{
    auto* keys = new QHBoxLayout;
    keys->addWidget(left, 1);
    keys->addWidget(right, 1);
    return keys;
}

bool entryWindowKey(QDialog* window, QKeyEvent* event, bool viewOnly)
{
    // This test has to come before swallowEscape, which would otherwise take the Escape meant to
    // close a view-only window.
    if (event->key() == Qt::Key_Escape && viewOnly) {
        event->accept();
        window->reject();
        return true;
    }
    if (swallowEscape(event))
        return true;
    // Return is the main key, Enter the one on the number pad. Accepting them keeps QDialog from
    // clicking a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace vl::client
