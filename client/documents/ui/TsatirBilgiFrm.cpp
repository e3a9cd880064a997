/*
 * Edits quantity, price and discounts of one document line through a SatirBilgiLogic, which holds
 * the line while the dialog is open. The fields start from the logic's values; on "Tamam" their
 * texts go back to it as one SatirBilgiTyped, and its outcome decides whether the dialog stays
 * open or emits the edited line. A price group picked in TfiyatGrubuForm goes through the same
 * logic and changes the price field at once.
 */
#include "client/documents/ui/TsatirBilgiFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/NumberEntry.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/DiscountLimit.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/TfiyatGrubuForm.h"
#include "core/ui/NumberField.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

namespace {

QLineEdit* numberField(const char* name, const ShownNumber& value, int keyboard, bool enabled, QWidget* parent)
{
    auto* edit = new QLineEdit(value.text, parent);
    edit->setObjectName(QLatin1String(name));
    setUpNumberEntry(edit, keyboard);
    edit->setEnabled(enabled);
    return edit;
}

} // namespace

TsatirBilgiFrm::TsatirBilgiFrm(const TFaturaSatirObject& line, const SatirBilgiOptions& options, QWidget* parent)
    : QDialog(parent)
    , m_logic(std::make_unique<SatirBilgiLogic>(vlDM(), line, options))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Satır Bilgileri"));
    const TActiveUser& user = m_logic->user();
    // The quantity can be typed by whoever opens the dialog, while price and discounts are enabled
    // by the user's rights. The discount fields share the keyboard setting of the price.
    m_miktar = numberField("miktar", m_logic->miktar(), user.FMiktarKB, true, this);
    m_fiyati = numberField("fiyati", m_logic->fiyati(), user.FFiyatKB, user.FFiyatDegis, this);
    for (int i = 0; i < 4; ++i) {
        // Names and captions count from 1, the logic and the array from 0: i = 2 gives the field
        // "isk3", takes iskonto(2) and stands under "3. İskonto %".
        const QByteArray name = "isk" + QByteArray::number(i + 1);
        m_isk[std::size_t(i)] = numberField(name.constData(), m_logic->iskonto(i), user.FFiyatKB, user.FIskonto, this);
    }
    m_fiyatGrubuButton = makeButton(QString(), "Button3", 14, 32, this);
    m_fiyatGrubuButton->setVisible(user.FStokSecFiyatGrubu);
    m_fiyatGrubuButton->setEnabled(user.FStokSecFiyatGrubu);

    auto* cinsi = new QLabel(line.Cinsi, this);
    cinsi->setObjectName(QStringLiteral("cinsi"));
    cinsi->setWordWrap(true);
    auto* birimAdi = new QLabel(line.BirimAdi, this);
    birimAdi->setObjectName(QStringLiteral("birimAdi"));
    auto* fields = new QWidget;
    // The fields were created as children of the dialog; adding them to this layout moves them
    // into the widget that scrolls.
    auto* form = new QFormLayout(fields);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Ürün Cinsi"), cinsi);
    form->addRow(birimAdi);
    form->addRow(QStringLiteral("Miktarı"), m_miktar);
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(m_fiyati, 1);
    priceRow->addWidget(m_fiyatGrubuButton);
    form->addRow(QStringLiteral("Fiyatı"), priceRow);
    for (int i = 0; i < 4; ++i)
        form->addRow(QStringLiteral("%1. İskonto %").arg(i + 1), m_isk[std::size_t(i)]);

    auto* tamam = makeButton(QStringLiteral("Tamam"), "Button1", 2, 48, this);
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this);
    auto* title = new QHBoxLayout;
    title->addWidget(makeHeaderBand(QStringLiteral("Satır Bilgileri"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(makeTouchScrollArea(fields, this), 1);
    layout->addLayout(bottomKeys(tamam, iptal));

    connect(tamam, &QPushButton::clicked, this, &TsatirBilgiFrm::confirm);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fiyatGrubuButton, &QPushButton::clicked, this, &TsatirBilgiFrm::openFiyatGrubu);
    resize(480, 800);
}

TsatirBilgiFrm::~TsatirBilgiFrm() = default;

void TsatirBilgiFrm::keyPressEvent(QKeyEvent* event)
{
    // A swallowed key must not reach QDialog, which answers Escape by rejecting and would drop
    // what was typed.
    if (swallowEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

void TsatirBilgiFrm::confirm()
{
    if (!numberFieldsReady(this))
        return;
    // The texts are handed over as typed; turning them into numbers is left to the logic.
    SatirBilgiTyped typed;
    typed.miktar = m_miktar->text();
    typed.fiyati = m_fiyati->text();
    for (std::size_t i = 0; i < m_isk.size(); ++i)
        typed.iskonto[i] = m_isk[i]->text();
    SatirBilgiLogic::Outcome outcome = SatirBilgiLogic::Outcome::Accepted;
    try {
        outcome = m_logic->confirm(typed);
    } catch (const DbError&) {
        // The data module has shown the error; the line stays as it was.
        return;
    }
    if (outcome == SatirBilgiLogic::Outcome::TooMuchDiscount) {
        // The dialog stays open here, so it can be the parent of the message. The typed texts are
        // still in the fields for correction.
        vlMessageBox(QString::fromUtf8(DiscountLimit::kTitle), QString::fromUtf8(DiscountLimit::kMessage), this);
        return;
    }
    // The line is still accepted in this case, so the code goes on to emit and close. The message
    // belongs to the parent window because this dialog is about to be deleted, and a child box
    // would go with it.
    if (outcome == SatirBilgiLogic::Outcome::AcceptedWithoutQuantity)
        vlMessageBox(QString::fromUtf8(SatirBilgiLogic::kEksiSatisTitle),
                     QString::fromUtf8(SatirBilgiLogic::kEksiSatisMessage), parentWidget());
    emit OnOkClick(m_logic->line());
    accept();
}

void TsatirBilgiFrm::openFiyatGrubu()
{
    // The prices offered belong to the line as the logic holds it, not to text typed into the
    // fields and not yet confirmed.
    auto* dialog =
        new TfiyatGrubuForm(m_logic->line(), m_logic->options().FFaturaType, m_logic->options().FKDVDahilFiyat, this);
    connect(dialog, &TfiyatGrubuForm::OnOkClick, this, &TsatirBilgiFrm::OnFiyatFrubu);
    dialog->open();
}

void TsatirBilgiFrm::OnFiyatFrubu(int group)
{
    try {
        // On false or a database error the price field keeps its text. On success that field alone
        // is refreshed, so a quantity or discount already typed is not lost.
        if (!m_logic->OnFiyatFrubu(group))
            return;
    } catch (const DbError&) {
        return;
    }
    m_fiyati->setText(m_logic->fiyati().text);
}

} // namespace vl::client
