/*
 * Builds the common frame of a card dialog and hands back the parts its caller still needs: the
 * empty form to add rows to and the two keys to connect. No key is connected here. The dialog must
 * not have a layout yet, since Qt does not replace an existing one.
 */
#include "client/documents/ui/CardFormLayout.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// The text must be set by the caller's words, while icon size and width policy are shared, so both
// keys grow equally.
QToolButton* key(const QString& text, const char* name, int icon, QWidget* parent)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(text);
    SetButtonImage(button, icon, 32, 1);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

} // namespace

CardFormLayout layOutCardForm(QDialog* dialog, const QString& title)
{
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);

    auto* kaydet = key(QStringLiteral("Kaydet"), "Button4", 9, dialog);
    auto* iptal = key(QStringLiteral("İptal"), "Button2", 3, dialog);
    auto* band = new QHBoxLayout;
    band->addWidget(makeHeaderBand(title, dialog), 1);
    band->addWidget(new KeyboardButton(dialog));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(iptal);
    buttons->addWidget(kaydet);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(band);
    // The stretch of 1 gives spare height to the fields, which keeps the title band at the top and
    // the keys at the bottom.
    layout->addWidget(makeTouchScrollArea(fields, dialog), 1);
    layout->addLayout(buttons);
    return {form, kaydet, iptal};
}

} // namespace vl::client
