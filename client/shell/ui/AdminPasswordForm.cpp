/*
 * Takes a new password through two gates in a fixed order: accept() asks
 * AdminPasswordSetup::check() for a refusal text, then has m_setup store the same pair. The dialog
 * reports Accepted only when both pass. A refusal or a failed store leaves the window open with
 * the typed texts in place, so the user can correct them and press "Tamam" again.
 */
#include "client/shell/ui/AdminPasswordForm.h"

#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

AdminPasswordForm::AdminPasswordForm(const QString& settingsPath, QWidget* parent)
    : QDialog(parent)
    , baslik(new QLabel(QString::fromUtf8(AdminPasswordSetup::kPrompt), this))
    , uPass(new QLineEdit(this))
    , uPass2(new QLineEdit(this))
    , Button3(new QPushButton(QStringLiteral("İptal"), this))
    , Button1(new QPushButton(QStringLiteral("Tamam"), this))
    , m_setup(settingsPath)
{
    setWindowTitle(QString::fromUtf8(AdminPasswordSetup::kCaption));
    setModal(true);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setWordWrap(true);
    uPass->setObjectName(QStringLiteral("uPass"));
    uPass2->setObjectName(QStringLiteral("uPass2"));
    uPass->setPlaceholderText(QString::fromUtf8(AdminPasswordSetup::kPrompt));
    uPass2->setPlaceholderText(QString::fromUtf8(AdminPasswordSetup::kRepeatPrompt));
    for (QLineEdit* edit : {uPass, uPass2}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setClearButtonEnabled(true);
    }
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1->setObjectName(QStringLiteral("Button1"));
    SetButtonImage(Button3, 3, 32, 2);
    SetButtonImage(Button1, 2, 32, 2);
    // Enter in either password field clicks this button and so runs accept().
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(baslik);
    layout->addWidget(uPass);
    layout->addWidget(uPass2);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &AdminPasswordForm::accept);
    connect(Button3, &QPushButton::clicked, this, &AdminPasswordForm::reject);
    resize(480, 360);
}

void AdminPasswordForm::accept()
{
    const QString refusal = AdminPasswordSetup::check(uPass->text(), uPass2->text());
    // An empty text means the pair was accepted; anything else is the message to show.
    if (!refusal.isEmpty()) {
        vlMessageBox(QStringLiteral("Hata"), refusal, this);
        return;
    }
    if (!runShowingSettingsError([this] { m_setup.store(uPass->text(), uPass2->text()); }, this))
        return;
    // The dialog object can live on after it closes, so the typed passwords leave the fields
    // first.
    uPass->clear();
    uPass2->clear();
    // The base version is named explicitly, since a plain accept() would call this override again.
    QDialog::accept();
}

} // namespace vl::client
