/*
 * Edits one user through UserPropLogic, which keeps the id, the chosen warehouse and cash box, and
 * the stored values. The first show loads an existing user into the fields; the pickers change the
 * logic at once and then copy its text into their read-only fields. Saving passes only the four
 * typed fields, since the other two choices are already in the logic. Nothing closes the form with
 * OK until save() returns without a refusal.
 */
#include "client/shell/ui/TuserPropForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/shell/ui/TdepoSecFrm.h"
#include "client/shell/ui/TkasaSecFrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

QLineEdit* makeEdit(const QString& name, const QString& prompt, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(prompt);
    return edit;
}

} // namespace

TuserPropForm::TuserPropForm(int id, QWidget* parent)
    : QDialog(parent)
    , adEdit(makeEdit(QStringLiteral("adEdit"), QString(), this))
    , soyadEdit(makeEdit(QStringLiteral("soyadEdit"), QString(), this))
    , kullaniciEdit(makeEdit(QStringLiteral("kullaniciEdit"), QStringLiteral("Programa Giriş Kullanıcı Adı"), this))
    , sifreEdit(makeEdit(QStringLiteral("sifreEdit"), QStringLiteral("Programa Giriş Şifresi"), this))
    , depoEdit(makeEdit(QStringLiteral("depoEdit"), QStringLiteral("İşlem Deposu"), this))
    , kasaEdit(makeEdit(QStringLiteral("kasaEdit"), QStringLiteral("İşlem Kasası"), this))
    , depoSecButton(new QPushButton(QStringLiteral("Seç"), this))
    , kasaSecButton(new QPushButton(QStringLiteral("Seç"), this))
    , kaydetButton(new QPushButton(QStringLiteral("Kaydet"), this))
    , iptalButton(new QPushButton(QStringLiteral("İptal"), this))
    , m_logic(vlDM())
{
    const QString title = QStringLiteral("Kullanıcı Detayları");
    setWindowTitle(title);
    // showEvent() reads this id later: a positive one is loaded, while -1 or 0 leaves the form
    // empty for a new user.
    m_logic.FID = id;
    sifreEdit->setEchoMode(QLineEdit::Password);
    addShowPasswordButton(sifreEdit);
    // These two fields only display a name. Text typed here would not reach save(), so the choice
    // has to come from a picker.
    depoEdit->setReadOnly(true);
    kasaEdit->setReadOnly(true);
    depoSecButton->setObjectName(QStringLiteral("depoSecButton"));
    kasaSecButton->setObjectName(QStringLiteral("kasaSecButton"));
    kaydetButton->setObjectName(QStringLiteral("kaydetButton"));
    iptalButton->setObjectName(QStringLiteral("iptalButton"));
    // Without this, a focused one of these buttons would take over Enter. Now Enter goes to the
    // default button, and pressing it in a text field saves.
    for (QPushButton* b : {depoSecButton, kasaSecButton, iptalButton})
        b->setAutoDefault(false);
    kaydetButton->setDefault(true);
    SetButtonImage(kaydetButton, 4, 32, 2);
    SetButtonImage(iptalButton, 3, 32, 2);

    QLabel* header = makeHeaderBand(title, this);
    auto* depoRow = new QHBoxLayout;
    depoRow->addWidget(depoEdit, 1);
    depoRow->addWidget(depoSecButton);
    auto* kasaRow = new QHBoxLayout;
    kasaRow->addWidget(kasaEdit, 1);
    kasaRow->addWidget(kasaSecButton);
    auto* fields = new QFormLayout;
    fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    fields->addRow(QStringLiteral("Adı"), adEdit);
    fields->addRow(QStringLiteral("Soyadı"), soyadEdit);
    fields->addRow(QStringLiteral("Kullanıcı Adı"), kullaniciEdit);
    fields->addRow(QStringLiteral("Şifre"), sifreEdit);
    fields->addRow(QStringLiteral("Depo"), depoRow);
    fields->addRow(QStringLiteral("Kasa"), kasaRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kaydetButton);
    buttons->addWidget(iptalButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(depoSecButton, &QPushButton::clicked, this, &TuserPropForm::chooseDepo);
    connect(kasaSecButton, &QPushButton::clicked, this, &TuserPropForm::chooseKasa);
    connect(kaydetButton, &QPushButton::clicked, this, &TuserPropForm::accept);
    connect(iptalButton, &QPushButton::clicked, this, &TuserPropForm::reject);
    resize(480, 800);
}

void TuserPropForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads once only: showing the form again would otherwise replace edits not yet saved with the
    // stored values.
    if (m_shown)
        return;
    m_shown = true;
    if (m_logic.FID <= 0)
        return;
    try {
        // When no user is loaded, or the read fails, the fields stay empty and the form stays
        // open.
        if (!m_logic.load(m_logic.FID))
            return;
    } catch (const DbError&) {
        return;
    }
    adEdit->setText(m_logic.ad);
    soyadEdit->setText(m_logic.soyad);
    kullaniciEdit->setText(m_logic.kullaniciAdi);
    depoEdit->setText(m_logic.depoText);
    kasaEdit->setText(m_logic.kasaText);
}

void TuserPropForm::chooseDepo()
{
    auto* picker = new TdepoSecFrm(this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The picker is opened without blocking, so the choice arrives by signal. The picker deletes
    // itself on closing, and its key is read inside the handler while it still exists.
    connect(picker, &ListPickerForm::OnOkClick, this, [this, picker] {
        // The key is -1 when the picker was confirmed without a choice; the warehouse set earlier
        // is then kept.
        if (picker->DepoKartNo() < 0)
            return;
        try {
            // The logic takes the key first and supplies the text afterwards. If that fails, the
            // return below leaves the field showing the earlier warehouse.
            m_logic.setDepo(picker->DepoKartNo());
        } catch (const DbError&) {
            return;
        }
        depoEdit->setText(m_logic.depoText);
    });
    picker->open();
}

void TuserPropForm::chooseKasa()
{
    auto* picker = new TkasaSecFrm(this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Works like chooseDepo(): the key goes to the logic, and the field changes only after
    // setKasa() has succeeded.
    connect(picker, &ListPickerForm::OnOkClick, this, [this, picker] {
        if (picker->KasaKartNo() <= 0)
            return;
        try {
            m_logic.setKasa(picker->KasaKartNo());
        } catch (const DbError&) {
            return;
        }
        kasaEdit->setText(m_logic.kasaText);
    });
    picker->open();
}

void TuserPropForm::accept()
{
    QString refusal;
    try {
        // save() reports a refusal as text and success as an empty string. After a refusal the
        // form stays open with everything typed still in place, so the user can correct it and
        // save again.
        refusal = m_logic.save(adEdit->text(), soyadEdit->text(), kullaniciEdit->text(), sifreEdit->text());
    } catch (const DbError&) {
        // Shown by the data module; nothing was saved.
        return;
    }
    if (!refusal.isEmpty()) {
        vlMessageBox(QStringLiteral("Hata"), refusal, this);
        return;
    }
    // The form object outlives this call, so the typed password is removed from its field as soon
    // as it has been saved.
    sifreEdit->clear();
    QDialog::accept();
}

void TuserPropForm::keyPressEvent(QKeyEvent* event)
{
    // Escape is stopped here because QDialog would answer it with reject() and drop the edits.
    if (swallowEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace vl::client
