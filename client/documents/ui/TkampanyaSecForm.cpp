/*
 * Shows the rows of a KampanyaSecim as a touch list and reports the ID of the selected one. The
 * rows are turned into widgets once, in the constructor, and the picker is not kept afterwards.
 * The ID travels as item data, so choose() needs neither the picker nor the row's position to find
 * it.
 */
#include "client/documents/ui/TkampanyaSecForm.h"

#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/DocumentsUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

constexpr int kIdRole = Qt::UserRole;

QLabel* rowLabel(const QString& text, const char* name, int pointSize, bool bold, Qt::Alignment align, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// The given stock's name across the top; its code, discounts and option days
// down the left; the price and the quantity given down the right.
QWidget* rowWidget(const KampanyaSecim::Row& row)
{
    // Made without a parent: setItemWidget() in the constructor hands it to the list, which then
    // owns it.
    auto* widget = new QWidget;
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(6, 4, 6, 4);
    // The name spans both columns; the rows below it split into a stretching left column and a
    // right one as wide as its text.
    grid->addWidget(rowLabel(row.cinsi, "cinsi", 20, true, Qt::AlignLeft, widget), 0, 0, 1, 2);
    grid->addWidget(rowLabel(row.stokKodu, "stokKodu", 14, false, Qt::AlignLeft, widget), 1, 0);
    grid->addWidget(rowLabel(row.fiat, "fiat", 16, false, Qt::AlignRight, widget), 1, 1);
    grid->addWidget(rowLabel(row.iskonto, "iskonto", 14, false, Qt::AlignLeft, widget), 2, 0);
    grid->addWidget(rowLabel(row.miktar, "miktar", 16, true, Qt::AlignRight, widget), 2, 1);
    grid->addWidget(rowLabel(row.opsiyon, "opsiyon", 14, false, Qt::AlignLeft, widget), 3, 0);
    grid->setColumnStretch(0, 1);
    return widget;
}

} // namespace

TkampanyaSecForm::TkampanyaSecForm(const KampanyaSecim& picker, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Kampanyalı Ürünler"));
    m_list->setObjectName(QStringLiteral("ListBox1"));
    enableKineticScrolling(m_list);
    for (const KampanyaSecim::Row& row : picker.rows) {
        auto* item = new QListWidgetItem(m_list);
        item->setData(kIdRole, row.id);
        QWidget* widget = rowWidget(row);
        // The item itself has no text, so without this hint the list would give the row a height
        // that does not fit the labels laid over it.
        item->setSizeHint(widget->sizeHint());
        m_list->setItemWidget(item, widget);
    }
    auto* sec = makeButton(QStringLiteral("Seç"), "Button1", 2, 48, this);
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeaderBand(QStringLiteral("Kampanyalı Ürünler"), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(bottomKeys(sec, iptal));
    connect(sec, &QPushButton::clicked, this, &TkampanyaSecForm::choose);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

void TkampanyaSecForm::choose()
{
    QListWidgetItem* current = m_list->currentItem();
    // A current item can be unselected in Qt, so both are checked. Without a selection
    // m_kampanyaID keeps its 0, and that 0 is what OnOkClick carries.
    if (current && current->isSelected())
        m_kampanyaID = current->data(kIdRole).toInt();
    emit OnOkClick(m_kampanyaID);
    accept();
}

} // namespace vl::client
