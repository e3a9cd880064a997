/*
 * Reads one customer's card once, while the dialog is being built, and lays it out as a scrollable
 * column of read-only fields. The texts come ready-made from CariBilgiLogic, and the form keeps
 * neither the card nor the key afterwards, so showing changed data takes a new form.
 */
#include "client/accounts/ui/TcariBilgiForm.h"

#include "client/accounts/CariBilgiLogic.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// Text can be selected with the mouse for copying but not edited. Word wrap lets a long value grow
// downwards instead of widening the form.
QLabel* value(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TcariBilgiForm::TcariBilgiForm(int kartNo, QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Cari Kart Bilgileri"));
    // Declared outside the try block so that a failed read still leaves a card to build the fields
    // from.
    CariBilgi card;
    try {
        card = CariBilgiLogic::read(vlDM(), kartNo);
    } catch (const DbError&) {
        // The data module has shown the error; the card stays empty.
    }

    // Created without a parent; it is handed to makeTouchScrollArea below, once the rows are in
    // the layout.
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    // A field too wide for the space beside its caption moves to the line under it, which suits
    // the narrow portrait form.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(QStringLiteral("Firma Kodu"), value(card.kod, "kod", fields));
    form->addRow(QStringLiteral("Firma Adı"), value(card.ad, "ad", fields));
    form->addRow(QStringLiteral("Ünvanı"), value(card.unvan, "unvan", fields));
    form->addRow(QStringLiteral("Yetkili"), value(card.yetkili, "yetkili", fields));
    // The caption comes with the card instead of being fixed here, so it needs a label of its own
    // with a name.
    auto* bakiyeCaption = new QLabel(card.bakiyeCaption, fields);
    bakiyeCaption->setObjectName(QStringLiteral("Label6"));
    form->addRow(bakiyeCaption, value(card.bakiye, "bakiye", fields));
    auto* adres = new QPlainTextEdit(card.adres, fields);
    adres->setObjectName(QStringLiteral("adres"));
    adres->setReadOnly(true);
    // The height is capped at 90 pixels; a longer address scrolls inside its box.
    adres->setMaximumHeight(90);
    form->addRow(QStringLiteral("Adres"), adres);
    form->addRow(QStringLiteral("Telefon"), value(card.telefon, "telefon", fields));
    // The index runs from 0 to 4 while names and captions count from 1: i = 0 gives "ok1" and "1.
    // Özel Kod", i = 4 gives "ok5". The array name must outlive the call to value, which turns the
    // pointer into a string of its own.
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = QByteArray("ok") + QByteArray::number(i + 1);
        form->addRow(QStringLiteral("%1. Özel Kod").arg(i + 1), value(card.ozelKod.at(i), name.constData(), fields));
    }
    form->addRow(QStringLiteral("Alım İskontosu"), value(card.alisIskonto, "alisk", fields));
    form->addRow(QStringLiteral("Satış İskontosu"), value(card.satisIskonto, "satisk", fields));
    form->addRow(QStringLiteral("Ödeme Günü"), value(card.opsiyon, "opsiyon", fields));

    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("Button1"));
    // Keeps Enter from pressing "Kapat" by default.
    kapat->setAutoDefault(false);
    SetButtonImage(kapat, 3, 32, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeaderBand(QStringLiteral("Cari Kart Bilgileri"), this));
    layout->addWidget(makeTouchScrollArea(fields, this), 1);
    layout->addWidget(kapat);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 800);
}

} // namespace vl::client
