/*
 * Builds a modal dialog from a label, a line edit and a cancel and confirm pair. Confirming ends
 * in accept(), which copies the edit's text into FText; cancelling goes to reject() and leaves
 * FText as it was. The form owns its widgets and goes away after closing, so a caller takes the
 * text in its accepted() handler.
 */
#include "client/core/ui/TreadStringForm.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

TreadStringForm::TreadStringForm(QWidget* parent)
    : QDialog(parent)
    , baslik(new QLabel(QStringLiteral("Tutar"), this))
    , uStr(new QLineEdit(this))
    , Button3(new QPushButton(QStringLiteral("İptal"), this))
    , Button1(new QPushButton(QStringLiteral("Tamam"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    baslik->setObjectName(QStringLiteral("baslik"));
    uStr->setObjectName(QStringLiteral("uStr"));
    QFont big = uStr->font();
    big.setPointSize(26);
    uStr->setFont(big);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1->setObjectName(QStringLiteral("Button1"));
    SetButtonImage(Button3, 3, 32, 2);
    SetButtonImage(Button1, 2, 32, 2);
    for (QPushButton* b : {Button3, Button1})
        b->setMinimumHeight(56);
    // Enter in the edit clicks the default button, so it confirms.
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(baslik);
    layout->addWidget(uStr);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TreadStringForm::accept);
    connect(Button3, &QPushButton::clicked, this, &TreadStringForm::reject);
}

void TreadStringForm::setPrompt(const QString& text)
{
    baslik->setText(text);
}

void TreadStringForm::setSecretInput()
{
    // This hides the echo alone: text() still returns what was typed.
    uStr->setEchoMode(QLineEdit::Password);
    addShowPasswordButton(uStr);
}

void TreadStringForm::accept()
{
    // QDialog::accept() emits accepted(), where the caller reads FText, so the copy comes first.
    FText = uStr->text();
    QDialog::accept();
}

} // namespace vl::client
