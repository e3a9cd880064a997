/*
 * Builds the settings rows from the table SettingsFormLogic::fields(), with one control per key
 * kept in m_controls. Values travel from m_logic into the controls in fillControls() and back in
 * accept(), which then saves them. The field's kind decides the control's class in makeControl(),
 * and the casts in both directions depend on that pairing. m_shown separates the filling of the
 * form from changes the user makes.
 */
#include "client/shell/ui/TayarlarForm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/settings/StyleNames.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/shell/ui/TyetkilerForm.h"
#include "core/ui/NumberField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

namespace {

using Kind = SettingsFormLogic::Kind;

// Makes the empty control for a field; fillControls() sets its value later. A new kind needs a
// case here and in the switches of fillControls() and accept(), with the same widget class in all
// three.
QWidget* makeControl(const SettingsFormLogic::Field& field, QWidget* parent)
{
    switch (field.kind) {
    case Kind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setClearButtonEnabled(true);
        return edit;
    }
    case Kind::Password: {
        auto* edit = new QLineEdit(parent);
        edit->setEchoMode(QLineEdit::Password);
        edit->setPlaceholderText(QStringLiteral("Değiştirmek İçin Yeni Şifreyi Girin"));
        return edit;
    }
    case Kind::List: {
        auto* list = new QComboBox(parent);
        QFont font = list->font();
        font.setPointSize(20);
        list->setFont(font);
        list->addItems(field.items);
        return list;
    }
    case Kind::Number: {
        auto* number = new QLineEdit(parent);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The limit is the digit count of the largest number; a maximum of 9999, for example,
        // would allow 4 characters.
        number->setMaxLength(int(QString::number(SettingsFormLogic::kNumberMaximum).size()));
        setUpNumberField(number, SettingsFormLogic::kNumberKind);
        // Set after setUpNumberField(), so these hints hold whatever that call sets.
        number->setInputMethodHints(Qt::ImhDigitsOnly);
        return number;
    }
    }
    return nullptr;
}

} // namespace

TayarlarForm::TayarlarForm(QWidget* parent)
    : QDialog(parent)
    , yetkilerButton(new QPushButton(QStringLiteral("Yetkiler"), this))
    , kapatButton(new QPushButton(QStringLiteral("Kapat"), this))
    , m_logic(vlDM().settingsPath())
{
    const QString title = QStringLiteral("Velmora Ayarlar");
    setWindowTitle(title);
    QLabel* header = makeHeaderBand(title, this);

    auto* body = new QWidget;
    auto* form = new QFormLayout(body);
    // Puts each caption above its control, which leaves the control the full width of a narrow
    // screen.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    for (const SettingsFormLogic::Field& field : SettingsFormLogic::fields()) {
        QWidget* control = makeControl(field, body);
        control->setObjectName(field.key);
        // Keys must be unique, since a repeated one would replace the earlier control in the hash.
        m_controls.insert(field.key, control);
        form->addRow(field.caption, control);
    }
    QScrollArea* scroll = makeTouchScrollArea(body, this);

    yetkilerButton->setObjectName(QStringLiteral("yetkilerButton"));
    kapatButton->setObjectName(QStringLiteral("kapatButton"));
    SetButtonImage(yetkilerButton, 8, 32, 2);
    SetButtonImage(kapatButton, 10, 32, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yetkilerButton);
    buttons->addWidget(kapatButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    // Either error is only remembered here; the controls are still filled from what the logic
    // holds, and showEvent() reports the text.
    try {
        m_logic.load();
    } catch (const ConvertError& e) {
        m_loadError = e.message();
    } catch (const SettingsError& e) {
        m_loadError = e.message();
    }
    fillControls();

    // Connected after fillControls(), so selecting the stored style doesn't count as a change. The
    // cast needs "STYLE" to be a field of kind List.
    connect(static_cast<QComboBox*>(control(QStringLiteral("STYLE"))), &QComboBox::currentIndexChanged, this,
            &TayarlarForm::styleChanged);
    connect(kapatButton, &QPushButton::clicked, this, &TayarlarForm::accept);
    connect(yetkilerButton, &QPushButton::clicked, this, [this] {
        // The rights window opens over this one and deletes itself on closing; edits made here
        // stay in their controls meanwhile.
        auto* rights = new TyetkilerForm(this);
        rights->setAttribute(Qt::WA_DeleteOnClose);
        rights->open();
    });
    resize(480, 800);
}

void TayarlarForm::fillControls()
{
    for (const SettingsFormLogic::Field& field : SettingsFormLogic::fields()) {
        QWidget* c = control(field.key);
        switch (field.kind) {
        case Kind::Text:
        case Kind::Password: static_cast<QLineEdit*>(c)->setText(m_logic.text(field.key)); break;
        case Kind::List: static_cast<QComboBox*>(c)->setCurrentIndex(m_logic.value(field.key)); break;
        case Kind::Number: static_cast<QLineEdit*>(c)->setText(QString::number(m_logic.value(field.key))); break;
        }
    }
}

void TayarlarForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but the load error is reported only the first time.
    if (m_shown)
        return;
    m_shown = true;
    if (!m_loadError.isEmpty())
        vlMessageBox(QStringLiteral("Hata"), m_loadError, this);
}

void TayarlarForm::styleChanged(int index)
{
    // Index changes before the first showing come from setting up the form, not from the user.
    if (!m_shown)
        return;
    const QString name = settingsStyleName(index);
    SetSendStatus(QStringLiteral("Stil: ") + styleResourceName(name));
    // This changes the running program's look; the choice enters the logic only in accept().
    applyShellStyle(name);
}

void TayarlarForm::accept()
{
    // Checked before anything is copied, so a number that isn't ready leaves the logic untouched
    // and the window open.
    if (!numberFieldsReady(this))
        return;
    for (const SettingsFormLogic::Field& field : SettingsFormLogic::fields()) {
        QWidget* c = control(field.key);
        switch (field.kind) {
        case Kind::Text:
        case Kind::Password: m_logic.setText(field.key, static_cast<QLineEdit*>(c)->text()); break;
        case Kind::List: m_logic.setValue(field.key, static_cast<QComboBox*>(c)->currentIndex()); break;
        case Kind::Number: m_logic.setNumber(field.key, SafeStrToFloat(static_cast<QLineEdit*>(c)->text())); break;
        }
    }
    // A failed save keeps the window and its contents, so the user can try again.
    if (runShowingSettingsError([this] { m_logic.save(); }, this))
        QDialog::accept();
}

} // namespace vl::client
