/*
 * Offers the day close and the reopening as two buttons over one GunKapatLogic. Each button's
 * handler opens an input dialog, and the real work is done in the callback that dialog runs when
 * it ends, so the logic is called only with an entry the user has confirmed. Afterwards the
 * buttons are set again from the state the logic reports. Database errors are swallowed here
 * because the data module shows them itself, while settings errors and a wrong password get their
 * own message box.
 */
#include "client/core/upload/ui/TgunKapatForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/core/ui/TreadStringForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

TgunKapatForm::TgunKapatForm(QWidget* parent)
    : QDialog(parent)
    , m_logic(vlDM())
{
    const QString title = QString::fromUtf8(GunKapatLogic::kTitle);
    setWindowTitle(title);
    QLabel* header = makeHeaderBand(title, this);
    kapatButton = new QPushButton(QStringLiteral("Günü Kapat"), this);
    kapatButton->setObjectName(QStringLiteral("kapatButton"));
    kapatButton->setProperty("menuButton", true);
    acButton = new QPushButton(QStringLiteral("Tekrar Aç"), this);
    acButton->setObjectName(QStringLiteral("acButton"));
    acButton->setProperty("menuButton", true);
    SetButtonImage(kapatButton, 3, 32, 2);
    SetButtonImage(acButton, 2, 32, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(withBackButton(header, this));
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(10, 10, 10, 10);
    buttons->setSpacing(10);
    buttons->addWidget(kapatButton);
    buttons->addWidget(acButton);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(kapatButton, &QPushButton::clicked, this, [this] { GunuKapat(); });
    connect(acButton, &QPushButton::clicked, this, [this] { TekrarAc(); });
    refreshButtons();
    resize(480, 480);
}

void TgunKapatForm::refreshButtons()
{
    // Asked from the logic each time and not remembered from the last click, so a failed operation
    // cannot leave the wrong button enabled.
    const bool closed = m_logic.FGunKapali();
    acButton->setEnabled(closed);
    kapatButton->setEnabled(!closed);
}

TreadMiktarFrm* TgunKapatForm::GunuKapat()
{
    return ReadAmount(
        0, windowTitle(), QString::fromUtf8(GunKapatLogic::kKmPrompt),
        [this](bool ok, double km) {
            // A cancelled entry leaves the day open and the buttons as they are.
            if (!ok)
                return;
            try {
                m_logic.closeDay(km);
            } catch (const DbError&) {
                // The data module has shown the message.
            }
            // Reached after a caught DbError too, so the buttons follow the state even when the
            // close failed.
            refreshButtons();
        },
        this);
}

TreadStringForm* TgunKapatForm::TekrarAc()
{
    auto* input = new TreadStringForm(this);
    input->setWindowTitle(windowTitle());
    input->setPrompt(QString::fromUtf8(GunKapatLogic::kPasswordPrompt));
    input->setSecretInput();
    // Runs while the dialog emits its signal, so input still exists and FText can be read.
    connect(input, &QDialog::accepted, this, [this, input] {
        try {
            if (!m_logic.reopenDay(input->FText)) {
                vlMessageBox(QStringLiteral("Hata"), QString::fromUtf8(GunKapatLogic::kWrongPasswordText), this);
                // The day stays closed; another try starts with a new click on the button.
                return;
            }
            refreshButtons();
            vlMessageBox(QStringLiteral("Bilgi"), QString::fromUtf8(GunKapatLogic::kReopenedText), this);
        } catch (const SettingsError& e) {
            vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        } catch (const DbError&) {
            // The data module has shown the message.
        }
    });
    input->open();
    return input;
}

} // namespace vl::client
