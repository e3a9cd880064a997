/*
 * Builds the shared frame of a payment entry dialog and decides when it may close with OK. The
 * constructor leaves the form without rows; addText, addDate, addRow and addAmount then append
 * them in the order they are called. On "Kaydet" the number fields are checked first, then
 * refusal(), and only then is the dialog accepted, so a listener to accepted() finds entries that
 * passed both.
 */
#include "client/accounts/ui/PaymentDialog.h"

#include "client/accounts/PaymentEntryCheck.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/KeyboardButton.h"
#include "core/Clock.h"
#include "core/ui/NumberField.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

PaymentDialog::PaymentDialog(const QString& caption, const QString& header, QWidget* parent)
    : QDialog(parent)
{
    // The dialog has to be created with new, because closing it deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(caption);

    auto* content = new QWidget;
    m_fields = new QFormLayout(content);
    // On a narrow screen a field that does not fit beside its label moves below it.
    m_fields->setRowWrapPolicy(QFormLayout::WrapLongRows);

    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydet->setObjectName(QStringLiteral("Button1"));
    SetButtonImage(kaydet, 2, 48, 2);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("Button2"));
    SetButtonImage(iptal, 3, 48, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->addWidget(kaydet, 1);
    buttons->addWidget(iptal, 1);
    buttons->addWidget(new KeyboardButton(this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeHeaderBand(header, this));
    layout->addWidget(makeTouchScrollArea(content, this), 1);
    layout->addLayout(buttons);

    connect(kaydet, &QPushButton::clicked, this, &PaymentDialog::kaydet);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

QString PaymentDialog::refusal() const
{
    // Before addAmount has run there is no field, and the check gets an empty text. An override
    // that still wants the amount check has to call this one.
    return PaymentEntryCheck::amountRefusal(m_tutari ? m_tutari->text() : QString());
}

QLineEdit* PaymentDialog::addText(const char* name, const QString& label, const QString& initial)
{
    auto* edit = new QLineEdit(initial, this);
    edit->setObjectName(QLatin1String(name));
    addRow(label, edit);
    return edit;
}

QDateEdit* PaymentDialog::addDate(const char* name, const QString& label)
{
    auto* edit = new QDateEdit(vl::Clock::today(), this);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    addRow(label, edit);
    return edit;
}

void PaymentDialog::addRow(const QString& label, QWidget* field)
{
    m_fields->addRow(label, field);
}

QLineEdit* PaymentDialog::addAmount()
{
    // Remembered for refusal() and amount(); after a second call both would see only the newer
    // field.
    m_tutari = addText("tutari", QString::fromUtf8(PaymentEntryCheck::kAmountField));
    setUpNumberField(m_tutari, PaymentEntryCheck::kAmountKind);
    m_tutari->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return m_tutari;
}

QDateTime PaymentDialog::dateTimeOf(const QDateEdit* edit)
{
    // Midnight of the chosen day in local time. A value loaded through setDate and read back here
    // therefore loses its time of day.
    return QDateTime(edit->date(), QTime(0, 0));
}

void PaymentDialog::setDate(QDateEdit* edit, const QDateTime& value)
{
    // An invalid value leaves the date already shown, which is today after addDate.
    if (value.isValid())
        edit->setDate(value.date());
}

void PaymentDialog::kaydet()
{
    // When a number field is not ready the dialog stays open, and refusal() is not asked about a
    // text that is still unfinished.
    if (!numberFieldsReady(this))
        return;
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        vlMessageBox(QString::fromUtf8(PaymentEntryCheck::kTitle), refused, this);
        return;
    }
    accept();
}

} // namespace vl::client
