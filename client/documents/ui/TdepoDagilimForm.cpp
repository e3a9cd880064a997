/*
 * Fills a dialog once, in its constructor, with the warehouse rows of one stock card. The widgets
 * and the close key are set up first; then a DepoDagilimLogic, which lives only as long as the
 * constructor, supplies the heading and the rows. Nothing is read again later, so newer quantities
 * need a newly created dialog.
 */
#include "client/documents/ui/TdepoDagilimForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/DepoDagilimLogic.h"
#include "client/documents/ui/ListRowDelegate.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace vl::client {

TdepoDagilimForm::TdepoDagilimForm(int stokID, QWidget* parent)
    : QDialog(parent)
    , m_stokLabel(new QLabel(this))
    , m_list(new QListWidget(this))
    , m_kapatButton(new QPushButton(QStringLiteral("Kapat"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Ürün Depo Dağılım"));
    m_stokLabel->setObjectName(QStringLiteral("stokLabel"));
    m_stokLabel->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("depoList"));
    setUpRowList(m_list, {.height = 50, .titleSize = 20, .titleBold = true, .rightWidth = 150, .line2Size = 13});
    m_kapatButton->setObjectName(QStringLiteral("kapatButton"));
    SetButtonImage(m_kapatButton, 3, 32, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeaderBand(QStringLiteral("Ürün Depo Dağılımı"), this));
    layout->addWidget(m_stokLabel);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_kapatButton);
    connect(m_kapatButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 800);

    // The optional lets the logic be built inside the try and still be used after it. The early
    // return comes after the layout and the connection, so the dialog can still be closed with its
    // key.
    std::optional<DepoDagilimLogic> logic;
    try {
        logic.emplace(vlDM(), stokID);
    } catch (const DbError&) {
        // The data module has shown the error.
        return;
    }
    m_stokLabel->setText(logic->stokKodu() + QStringLiteral("\n") + logic->cinsi());
    for (const DepoDagilimRow& row : logic->rows()) {
        // Giving m_list as the parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(row.kod, m_list);
        item->setData(ListRowDelegate::kRightRole, DepoDagilimLogic::miktarText(row.miktar));
        item->setData(ListRowDelegate::kLine2Role, row.aciklama);
    }
}

} // namespace vl::client
