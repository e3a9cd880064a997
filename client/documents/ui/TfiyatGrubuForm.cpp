/*
 * Offers the four price groups of a line as large keys and reports the one pressed through
 * OnOkClick. The constructor does the work: a FiyatGrubuLogic that lives no longer than the
 * constructor gives the stock text, the key captions and whether the keys are enabled. The dialog
 * therefore keeps showing what was read when it was built.
 */
#include "client/documents/ui/TfiyatGrubuForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/documents/FiyatGrubuLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

TfiyatGrubuForm::TfiyatGrubuForm(const std::optional<TFaturaSatirObject>& stok, TFaturaType kind, bool kdvDahil,
                                 QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Fiyat Grubu"));
    // An optional, so that the logic can be built again with no line when reading the prices
    // throws.
    std::optional<FiyatGrubuLogic> logic;
    try {
        logic.emplace(vlDM(), stok, kind, kdvDahil);
    } catch (const DbError&) {
        // The data module has shown the error; the keys stay without prices.
        logic.emplace(vlDM(), std::nullopt, kind, kdvDahil);
    }

    auto* stokLabel = new QLabel(logic->stokText(), this);
    stokLabel->setObjectName(QStringLiteral("stokLabel"));
    stokLabel->setWordWrap(true);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Stok"), this));
    title->addWidget(stokLabel, 1);
    title->addWidget(new KeyboardButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    for (int group = 1; group <= 4; ++group) {
        const QByteArray name = "F" + QByteArray::number(group) + "Btn";
        auto* key = makeButton(logic->keyText(group), name.constData(), -1, 0, this);
        key->setEnabled(logic->keysEnabled());
        key->setMinimumHeight(72);
        layout->addWidget(key);
        connect(key, &QPushButton::clicked, this, [this, group] {
            // Stored before the signal, so a slot of OnOkClick already finds the group in
            // FFiyatGrubu(). accept() comes last, because closing also leads to the dialog's
            // deletion.
            m_fiyatGrubu = group;
            emit OnOkClick(group);
            accept();
        });
    }
    layout->addStretch();
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this);
    layout->addWidget(iptal);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

} // namespace vl::client
