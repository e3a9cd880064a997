/*
 * Shows the products of one group at a time and collects a basket, which goes to the opener
 * through OnOkClick. A tapped group runs fillProducts(), which has the logic load its rows and
 * copies them into the list; addRow() passes a row and its quantity to the logic, and
 * refreshBasket() redraws the result. A list row's number is also its index in m_logic->rows(), so
 * the two must keep the same order. The logic is made last in the constructor and stays null if
 * that fails, so code that can run without it checks first. Resizing rearranges the same widgets
 * for a narrow or wide window.
 */
#include "client/documents/ui/TstokListFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BusyCursor.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/ListFilter.h"
#include "client/documents/ui/BasketList.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/ProductRowDelegate.h"
#include "client/documents/ui/TviewPictureForm.h"

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// From this width the groups and the basket stand beside the products.
constexpr int kWideWidth = 800;

// The group of the cards without a group value.
const char kNoGroupText[] = "(Grubu Olmayanlar)";

// A filter box with a caption before it, so the two boxes are told apart.
QWidget* captioned(const QString& caption, QLineEdit* box, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, row));
    layout->addWidget(box, 1);
    return row;
}

// The rows a list shows on a phone, whatever the rest of the window needs.
constexpr int kGroupRows = 1;
constexpr int kProductRows = 5;
constexpr int kBasketRows = 2;
// Used both for drawing the rows and for the lists' minimum heights, so a change here keeps the
// two in step.
constexpr int kGroupRowHeight = 50;
constexpr int kBasketRowHeight = 56;

// The picture of a RESIM value: none when there is none (the row shows a
// neutral box); a null image, with the reader's error, when the bytes are no
// picture.
QImage decodePicture(const QByteArray& bytes, QString& error)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer itself and recognises the image format from the bytes.
    QImageReader reader(&buffer);
    const QImage picture = reader.read();
    if (picture.isNull())
        error = reader.errorString();
    return picture;
}

QLineEdit* filterBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setPlaceholderText(QStringLiteral("Ürün Cinsi Girin"));
    return box;
}

} // namespace

TstokListFrm::TstokListFrm(const StokListOptions& options, QWidget* parent)
    : QDialog(parent)
    , m_grupLB(new QListWidget(this))
    , m_grupFilter(filterBox("grupFilter", this))
    , m_sipList(new QListWidget(this))
    , m_toplamLabel(new QLabel(this))
    , m_stokLB(new QListWidget(this))
    , m_stokFilter(filterBox("stokFilter", this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Stok Listesi"));
    m_grupLB->setObjectName(QStringLiteral("grupLB"));
    m_sipList->setObjectName(QStringLiteral("sipList"));
    m_stokLB->setObjectName(QStringLiteral("stokLB"));
    m_toplamLabel->setObjectName(QStringLiteral("toplamLabel"));
    setUpRowList(m_grupLB, {.height = kGroupRowHeight, .titleSize = 16, .titleBold = true}, m_grupFilter);
    setUpRowList(m_sipList,
                 {.height = kBasketRowHeight, .titleSize = 16, .titleBold = false, .rightWidth = 70, .line2Size = 14});
    m_stokLB->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_stokLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QListWidget* list : {m_grupLB, m_sipList, m_stokLB})
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Decoded as its row is first drawn, kept while the group is shown.
    m_products = new ProductRowDelegate(
        true, vlDM().activeUser().FMiktarKB, [this](int row) { return productPicture(row); }, m_stokLB);
    // The view does not take ownership of a delegate; this one is freed as a child of m_stokLB.
    m_stokLB->setItemDelegate(m_products);
    enableKineticScrolling(m_stokLB);
    connect(m_products, &ProductRowDelegate::ekleClicked, this, [this](int row) {
        // The quantity is read from the row's data, so an open editor has to be written back
        // first: with 5 typed over the initial 1, the data could still say 1. If the commit fails,
        // nothing is added.
        if (!m_products->commitEditing(m_stokLB))
            return;
        addRow(row, m_stokLB->item(row)->data(ProductRowDelegate::kAdetRole).toString());
    });
    connect(m_products, &ProductRowDelegate::pictureTapped, this, [this](int row) {
        const QPixmap picture = productPicture(row);
        if (!picture.isNull())
            PictureView(picture.toImage(), this);
    });
    connect(m_stokFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Rows are hidden, not removed, so their numbers stay valid as indexes into the logic's
        // rows. The list's count is tested first: with an empty list the loop ends before it
        // touches m_logic, which may be null.
        for (int row = 0; row < m_stokLB->count() && row < m_logic->rows().size(); ++row) {
            const StokListRow& r = m_logic->rows().at(row);
            m_stokLB->item(row)->setHidden(!rowMatchesFilter({r.cinsi, r.stokKodu}, text));
        }
    });

    auto* sil = makeButton(QStringLiteral("Sil"), "SpeedButton1", 3, 32, this);
    auto* miktar = makeButton(QStringLiteral("Miktar"), "SpeedButton2", 0, 32, this);
    auto* kaydet = makeButton(QStringLiteral("Kaydet"), "Button1", 2, 48, this);
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this);
    m_grupFilterRow = captioned(QStringLiteral("Grup"), m_grupFilter, this);
    m_stokFilterRow = captioned(QStringLiteral("Ürün"), m_stokFilter, this);
    m_basketBlock = new QWidget(this);
    auto* basketLayout = new QVBoxLayout(m_basketBlock);
    basketLayout->setContentsMargins(0, 0, 0, 0);
    basketLayout->addWidget(m_sipList, 1);
    // The total beside the basket's keys, so the products keep the height.
    auto* basketKeys = new QHBoxLayout;
    basketKeys->addWidget(m_toplamLabel, 1);
    basketKeys->addWidget(sil);
    basketKeys->addWidget(miktar);
    basketLayout->addLayout(basketKeys);
    // The frame is drawn inside the widget's height, so it is added on top of the rows. With a
    // frame 1 pixel wide, the groups get 1 * 50 + 2 = 52 and the basket 2 * 56 + 2 = 114.
    m_grupLB->setMinimumHeight(kGroupRows * kGroupRowHeight + 2 * m_grupLB->frameWidth());
    m_sipList->setMinimumHeight(kBasketRows * kBasketRowHeight + 2 * m_sipList->frameWidth());
    // Five rows of one-line names show; a row whose name takes two lines is a
    // little higher.
    m_stokLB->setMinimumHeight(kProductRows * m_products->rowHeight(m_stokLB->font(), 1) + 2 * m_stokLB->frameWidth());
    m_blocks = new QGridLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_blocks, 1);
    layout->addLayout(bottomKeys(kaydet, iptal));

    // The group comes from the item's key, not its text, because cards without a group show a
    // caption that is no group value.
    connect(m_grupLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { fillProducts(item->data(ListRowDelegate::kKeyRole).toString()); });
    connectBasketKeys(
        sil, miktar, m_sipList, m_logic, [this] { refreshBasket(); }, this);
    connect(kaydet, &QPushButton::clicked, this, [this] {
        // Without a logic an empty basket is sent, and the form still closes with OK.
        emit OnOkClick(m_logic ? m_logic->siparis() : QList<TSiparisObject>());
        accept();
    });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    arrangeBlocks(false);
    resize(480, 800);

    try {
        // Built after the widgets and connections, so a failure can be shown over a complete form.
        // The return then leaves m_logic null and the group list empty, which means no product can
        // be loaded.
        m_logic = std::make_unique<StokListLogic>(vlDM(), options, false);
    } catch (const ConvertError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    }
    refreshBasket();
    fillGroups();
}

TstokListFrm::~TstokListFrm() = default;

void TstokListFrm::keyPressEvent(QKeyEvent* event)
{
    // QDialog turns Escape into reject(), which would close the form without handing over the
    // basket; a key taken here does not get that far.
    if (swallowEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

void TstokListFrm::fillGroups()
{
    QStringList groups;
    try {
        // Read in full before an item is added, so a database error leaves the list empty and not
        // half filled.
        groups = m_logic->groups();
    } catch (const DbError&) {
        return;
    }
    for (const QString& group : groups) {
        // Cards without a group value are listed under the empty group.
        auto* item = new QListWidgetItem(group.isEmpty() ? QString::fromUtf8(kNoGroupText) : group, m_grupLB);
        // Keeps the true value, which is empty for the cards without a group; fillProducts() is
        // called with it.
        item->setData(ListRowDelegate::kKeyRole, group);
    }
    // The first group's products are shown at once.
    if (m_grupLB->count() > 0) {
        // Selecting a row in code does not emit itemClicked, so the products have to be loaded by
        // the call that follows.
        m_grupLB->setCurrentRow(0);
        fillProducts(groups.first());
    }
}

void TstokListFrm::fillProducts(const QString& group)
{
    const BusyCursor busy;
    // Cleared first, while the list and the logic's rows still belong together, because this runs
    // the filter's slot. A text left in the box would also not match the new rows, which start out
    // visible.
    m_stokFilter->clear();
    m_stokLB->clear();
    try {
        m_logic->fillGroup(group);
    } catch (const PriceGroupError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    } catch (const DbError&) {
        return;
    }
    // The cache is keyed by row number; kept over a change of group, it would put the old group's
    // pictures on the new rows.
    m_pictures.clear();
    // Stops the list from repainting while the rows are added one by one.
    m_stokLB->setUpdatesEnabled(false);
    for (const StokListRow& r : m_logic->rows()) {
        auto* item = new QListWidgetItem(r.cinsi, m_stokLB);
        // List items are not editable by default, and the quantity editor needs the flag. As the
        // list has no edit triggers, a tap or key does not open an editor by itself.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setData(ListRowDelegate::kKeyRole, r.birimID);
        item->setData(ListRowDelegate::kRightRole, r.fiyatText);
        item->setData(ListRowDelegate::kLine2Role, r.stokKodu);
        item->setData(ListRowDelegate::kLine3Role, r.depoText);
        // Each product starts with a quantity of 1, held as text because the logic's add() takes
        // it that way.
        item->setData(ProductRowDelegate::kAdetRole, QStringLiteral("1"));
    }
    m_stokLB->setUpdatesEnabled(true);
    // The new items have no size hint yet, and the layout with several columns sets one on each.
    layOutProducts();
}

QPixmap TstokListFrm::productPicture(int row)
{
    // The delegate and the tap handler both come through here with a bare row number, so it is
    // checked against the logic's present rows.
    if (!m_logic || row < 0 || row >= m_logic->rows().size())
        return {};
    const auto cached = m_pictures.constFind(row);
    if (cached != m_pictures.constEnd())
        return *cached;
    QString error;
    const QImage image = decodePicture(m_logic->rows().at(row).resim, error);
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    // An empty result is stored too. A product without a picture, or with unreadable bytes, is
    // thus decoded once per loaded group and not at each repaint, and its error is reported once.
    m_pictures.insert(row, picture);
    // Told once, after the drawing that found it.
    if (!error.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, error] { vlMessageBox(QStringLiteral("Hata"), error, this); }, Qt::QueuedConnection);
    return picture;
}

void TstokListFrm::addRow(int row, const QString& adet)
{
    m_stokLB->setCurrentRow(row);
    std::optional<FormMessage> message;
    try {
        // A message returned by the logic and one made from a price group error take the same way
        // to the user below. A database error leaves the method at once, with the basket display
        // unchanged.
        message = m_logic->add(row, adet);
    } catch (const PriceGroupError& e) {
        message = FormMessage{QStringLiteral("Hata"), e.message()};
    } catch (const DbError&) {
        return;
    }
    if (message)
        vlMessageBox(message->title, message->text, this);
    // Also reached after a message, so the display matches the logic whether or not the product
    // went in.
    refreshBasket();
}

void TstokListFrm::refreshBasket()
{
    if (!m_logic)
        return;
    fillBasketList(m_sipList, *m_logic);
    m_toplamLabel->setText(m_logic->totalText());
}

void TstokListFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The blocks are placed before the products are laid out, because their place decides how much
    // width the product list gets.
    arrangeBlocks(width() >= kWideWidth);
    layOutProducts();
}

void TstokListFrm::arrangeBlocks(bool wide)
{
    // Resize events come in quick succession; the grid is rebuilt only when the width crosses the
    // limit, for example from 799 to 800.
    if (m_wide == wide)
        return;
    m_wide = wide;
    for (QWidget* block : {m_grupFilterRow, static_cast<QWidget*>(m_grupLB), m_stokFilterRow,
                           static_cast<QWidget*>(m_stokLB), m_basketBlock})
        m_blocks->removeWidget(block);
    // Stretch factors belong to the grid and outlast the removed widgets. Row 1 stretches in the
    // wide layout and must not in the narrow one; four rows cover both layouts.
    for (int i = 0; i < 4; ++i) {
        m_blocks->setRowStretch(i, 0);
        m_blocks->setColumnStretch(i, 0);
    }
    if (wide) {
        m_blocks->addWidget(m_grupFilterRow, 0, 0);
        m_blocks->addWidget(m_grupLB, 1, 0);
        m_blocks->addWidget(m_basketBlock, 2, 0);
        m_blocks->addWidget(m_stokFilterRow, 0, 1);
        // The products span rows 1 and 2, beside both the groups and the basket. With the column
        // stretches of 2 and 3, a width of 800 splits into roughly 320 and 480, before margins and
        // spacing.
        m_blocks->addWidget(m_stokLB, 1, 1, 2, 1);
        m_blocks->setColumnStretch(0, 2);
        m_blocks->setColumnStretch(1, 3);
        m_blocks->setRowStretch(1, 1);
        m_blocks->setRowStretch(2, 1);
        // Lifts the height limit that the narrow layout puts on these two lists.
        for (QListWidget* list : {m_grupLB, m_sipList})
            list->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // The groups and the basket keep their few rows; the products take the rest.
    m_blocks->addWidget(m_grupFilterRow, 0, 0);
    m_blocks->addWidget(m_stokFilterRow, 0, 1);
    m_blocks->addWidget(m_grupLB, 1, 0, 1, 2);
    m_blocks->addWidget(m_stokLB, 2, 0, 1, 2);
    m_blocks->addWidget(m_basketBlock, 3, 0, 1, 2);
    m_blocks->setColumnStretch(0, 1);
    m_blocks->setColumnStretch(1, 1);
    m_blocks->setRowStretch(2, 1);
    // With the maximum equal to the minimum, both lists have a fixed height, and row 2, the
    // products, takes the spare space.
    for (QListWidget* list : {m_grupLB, m_sipList})
        list->setMaximumHeight(list->minimumHeight());
}

void TstokListFrm::layOutProducts()
{
    const int columns = StokListLogic::productColumns(width());
    // A long name takes a second line, so each row is as high as its own name.
    m_stokLB->setResizeMode(QListView::Adjust);
    // An invalid grid size turns the grid off, so rows may differ in height.
    if (columns == 1) {
        m_stokLB->setViewMode(QListView::ListMode);
        m_stokLB->setGridSize(QSize());
        return;
    }
    // The 2 pixels taken off each column keep the last one from wrapping: 600 pixels in 3 columns
    // give cells of 198, 594 in all. Before the list has a real width the result could be
    // negative, so 1 is the least. The height is that of a name of kNameLines lines, since the
    // cells of a grid share one size.
    const QSize cell(std::max(1, m_stokLB->viewport()->width() / columns - 2),
                     m_products->rowHeight(m_stokLB->font(), kNameLines));
    m_stokLB->setViewMode(QListView::IconMode);
    // Items in icon mode can be dragged about by default; fixed ones keep their places while the
    // list is scrolled by touch.
    m_stokLB->setMovement(QListView::Static);
    m_stokLB->setGridSize(cell);
    // The hint makes the item itself as large as its grid cell, so the delegate has the whole cell
    // to draw in.
    for (int row = 0; row < m_stokLB->count(); ++row)
        m_stokLB->item(row)->setSizeHint(cell);
}

} // namespace vl::client
