/*
 * Draws product rows, either as catalogue rows with picture, price and an "Ekle" key or as plainer
 * bulk rows, and edits their quantity in place. partRect is the one source for where the picture,
 * field and key are: painting, tap detection and the editor's position all use it. sizeHint and
 * pieces repeat the same wrapping decisions, so a change to one needs the same change in the
 * other. Taps on the picture and the field come through editorEvent, taps on the key through an
 * event filter on the viewport. A quantity reaches the model through setModelData, which passes
 * over input the validator does not accept.
 */
#include "client/documents/ui/ProductRowDelegate.h"

#include "client/core/ui/NumberEntry.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "core/ui/NumberField.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>
#include <utility>

namespace vl::client {

namespace {

// The margin is used on all four sides of a bulk row but only left and right of a catalogue row;
// the gap separates neighbouring parts.
constexpr int kProductMargin = 6;
constexpr int kProductGap = 6;
// The catalogue's rows are low, so that a phone shows five of them.
constexpr int kCatalogueMargin = 4;
constexpr int kCatalogueEkleWidth = 80;
constexpr int kCatalogueAdetWidth = 70;
constexpr int kBulkAdetWidth = 100;
// A touch target is never lower than this.
constexpr int kMinBoxHeight = 44;

QFont productFont(QFont font, int pointSize, bool bold)
{
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// The field and the key share this height. Text 30 high gives the minimum of 44, text 40 high
// gives 50.
int boxHeight(const QFont& adet)
{
    return std::max(kMinBoxHeight, QFontMetrics(adet).height() + 10);
}

int heightOf(const QFont& font)
{
    return QFontMetrics(font).height();
}

} // namespace

// view must not be null, as its viewport is read at once; as the parent it also owns the delegate.
ProductRowDelegate::ProductRowDelegate(bool catalogue, int miktarKeyboard, std::function<QPixmap(int row)> picture,
                                       QAbstractItemView* view)
    : RowDelegate(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_catalogue(catalogue)
    , m_miktarKeyboard(miktarKeyboard)
    , m_picture(std::move(picture))
{
    // The key's taps are watched on the list itself: a press that closes an
    // open quantity field (handing its text to its row) keeps the view from
    // passing the release on to the delegate.
    if (m_catalogue)
        m_view->viewport()->installEventFilter(this);
}

QSize ProductRowDelegate::pictureSize()
{
    return {64, 64};
}

// Row heights, name wrapping and tap areas are measured from these fonts, so a changed size moves
// more than the text.
ProductRowDelegate::Fonts ProductRowDelegate::fonts(const QFont& base) const
{
    if (m_catalogue)
        return {productFont(base, 14, true), productFont(base, 13, true), productFont(base, 11, false),
                productFont(base, 16, false)};
    return {productFont(base, 20, true), productFont(base, 14, true), productFont(base, 13, false),
            productFont(base, 20, false)};
}

// Takes over an open quantity before the caller goes on. True means nothing was open on the
// current row or its text was handed to setModelData; false means the number is not ready and the
// field stays open. The editor is not closed in either case.
bool ProductRowDelegate::commitEditing(QAbstractItemView* view) const
{
    const QModelIndex current = view->currentIndex();
    QWidget* editor = view->indexWidget(current);
    if (!editor)
        return true;
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && !numberFieldReady(edit))
        return false;
    setModelData(editor, view->model(), current);
    return true;
}

// Height of a row whose name takes nameLines lines, with any price beside it; sizeHint adds the
// price's own line when it stands below. With a name 30 high and a lower part of 48, a bulk row is
// 6 + 30 + 6 + 48 + 6 = 96.
int ProductRowDelegate::rowHeight(const QFont& font, int nameLines) const
{
    const Fonts f = fonts(font);
    const int name = linesHeight(f.title, nameLines);
    // The code and the stock text beside the field (and the key).
    const int lower = std::max(2 * heightOf(f.line), boxHeight(f.adet));
    // The picture sets a minimum: with a name 20 high and a lower part of 44 the body would be 64,
    // just the picture's height. The 2 added to the price leaves it a little room above the field.
    if (m_catalogue) {
        // The picture | the name with the price at its right, over the lower part.
        const int body = std::max(pictureSize().height(), std::max(name, heightOf(f.price) + 2) + lower);
        return kCatalogueMargin + body + kCatalogueMargin;
    }
    return kProductMargin + name + kProductGap + lower + kProductMargin;
}

QRect ProductRowDelegate::area(const QRect& rect) const
{
    return m_catalogue ? rect.adjusted(kProductMargin, kCatalogueMargin, -kProductMargin, -kCatalogueMargin)
                       : rect.adjusted(kProductMargin, kProductMargin, -kProductMargin, -kProductMargin);
}

// Rectangle of one part in the row's own coordinates, empty for a part this kind of row lacks. In
// a catalogue row from x = 0, 360 wide, the area ends at 353: the key covers 274 to 353, the field
// 198 to 267, with 6 pixels between them. The + 1 is there because QRect's right() and bottom()
// are the last pixel inside.
QRect ProductRowDelegate::partRect(Part part, const QRect& rect, const QFont& font) const
{
    const Fonts f = fonts(font);
    const QRect a = area(rect);
    const int box = boxHeight(f.adet);
    if (m_catalogue) {
        // Field and key hang from the bottom edge, so a longer name pushes them down instead of
        // running into them.
        const int boxTop = a.bottom() + 1 - box;
        switch (part) {
        case Part::Picture:
            return {QPoint(a.left(), a.top() + (a.height() - pictureSize().height()) / 2), pictureSize()};
        case Part::Ekle: return {a.right() + 1 - kCatalogueEkleWidth, boxTop, kCatalogueEkleWidth, box};
        case Part::Adet:
            return {a.right() + 1 - kCatalogueEkleWidth - kProductGap - kCatalogueAdetWidth, boxTop,
                    kCatalogueAdetWidth, box};
        case Part::None: break;
        }
        return {};
    }
    switch (part) {
    case Part::Adet: return {a.right() + 1 - kBulkAdetWidth, a.bottom() + 1 - box, kBulkAdetWidth, box};
    case Part::Picture:
    case Part::Ekle:
    case Part::None: break;
    }
    return {};
}

// Bulk rows yield empty rectangles for key and picture, and an empty QRect contains no point, so
// only the field can be hit there.
ProductRowDelegate::Part ProductRowDelegate::partAt(const QPoint& point, const QRect& rect, const QFont& font) const
{
    for (Part part : {Part::Ekle, Part::Adet, Part::Picture}) {
        if (partRect(part, rect, font).contains(point))
            return part;
    }
    return Part::None;
}

// The room for the name's first line, with the price's width taken off; an empty price gives the
// full room. In a catalogue row 360 wide the name starts at 76, so a price 60 wide leaves 212
// pixels and no price leaves 278. Callers set the height themselves once the name is wrapped.
QRect ProductRowDelegate::nameRoom(const QRect& rect, const QFont& font, const QString& price) const
{
    const Fonts f = fonts(font);
    const QRect a = area(rect);
    // The catalogue's texts stand right of the picture; the price is read
    // whole, the name gives way to it.
    const int left = m_catalogue ? partRect(Part::Picture, rect, font).right() + 1 + kProductGap : a.left();
    const int priceWidth = price.isEmpty() ? 0 : QFontMetrics(f.price).horizontalAdvance(price);
    const int right = a.right() - priceWidth - (priceWidth > 0 ? kProductGap : 0);
    return {left, a.top(), right - left + 1, heightOf(f.title)};
}

// Compares the name in the room left by the price with the name in the full room. pieces and
// sizeHint both decide through this, which keeps the painted row and its reserved height in step.
bool ProductRowDelegate::priceBeside(const QRect& rect, const QFont& font, const QString& name,
                                     const QString& price) const
{
    return price.isEmpty()
        || fitsBeside(name, fonts(font).title, nameRoom(rect, font, price).width(),
                      nameRoom(rect, font, QString()).width());
}

// Height of the price's rectangle, and of the extra line sizeHint reserves when the price goes
// below the name.
int ProductRowDelegate::priceHeight(const QFont& font) const
{
    const Fonts f = fonts(font);
    return m_catalogue ? heightOf(f.price) : heightOf(f.title);
}

// Yields the row's texts with their places and fonts; boxes, picture and key bevel are painted
// separately in paint.
QList<RowSegment> ProductRowDelegate::pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Fonts f = fonts(option.font);
    const QRect a = area(option.rect);
    QList<RowSegment> out;
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString price = index.data(ListRowDelegate::kRightRole).toString();
    // The price stands beside the name only while the name reads as well
    // there; otherwise under it, and the name takes the width.
    const bool beside = priceBeside(option.rect, option.font, name, price);
    QRect nameRect = nameRoom(option.rect, option.font, beside ? price : QString());
    // Grows to the lines the name really takes, at most kNameLines. The price below and the height
    // from sizeHint depend on the same count.
    nameRect.setHeight(linesHeight(f.title, int(wrappedLines(name, f.title, nameRect.width(), kNameLines).size())));
    const QRect adet = partRect(Part::Adet, option.rect, option.font);
    out.append({nameRect, f.title, name, Qt::AlignLeft | Qt::AlignVCenter, true, QColor(), QColor(), kNameLines});
    if (!price.isEmpty()) {
        const int priceWidth = QFontMetrics(f.price).horizontalAdvance(price);
        const int priceTop = beside ? a.top() : nameRect.bottom() + 1;
        out.append({QRect(a.right() + 1 - priceWidth, priceTop, priceWidth, priceHeight(option.font)), f.price, price,
                    Qt::AlignRight | Qt::AlignVCenter, false, QColor(), QColor()});
    }
    // The code and the stock text stand beside the field, under the name.
    const int textLeft = nameRect.left();
    const int textRight = adet.left() - kProductGap - 1;
    const int lineHeight = heightOf(f.line);
    // Counted up from the bottom with the same lower part as in rowHeight, so spare height falls
    // between the name and these lines.
    int top = a.bottom() + 1 - std::max(2 * lineHeight, adet.height());
    // Both lines are added even when empty, so the second keeps its place if the first has no
    // text.
    for (int role : {ListRowDelegate::kLine2Role, ListRowDelegate::kLine3Role}) {
        out.append({QRect(textLeft, top, textRight - textLeft + 1, lineHeight), f.line, index.data(role).toString(),
                    Qt::AlignLeft | Qt::AlignVCenter, true, QColor(), QColor()});
        top += lineHeight;
    }
    // The field and the key keep their own colours on a selected row.
    out.append({adet.adjusted(4, 0, -4, 0), f.adet, index.data(kAdetRole).toString(), Qt::AlignRight | Qt::AlignVCenter,
                false, QColor(), option.palette.color(QPalette::Text)});
    if (m_catalogue)
        out.append({partRect(Part::Ekle, option.rect, option.font), f.adet, QStringLiteral("Ekle"), Qt::AlignCenter,
                    false, QColor(), option.palette.color(QPalette::ButtonText)});
    return out;
}

// The order matters: background first, then picture, key and field boxes, then the texts. Filling
// the field after drawPieces would cover the quantity.
void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyle* style = drawBackground(painter, option, index);
    const QWidget* widget = option.widget;

    painter->save();
    if (m_catalogue) {
        const QRect box = partRect(Part::Picture, option.rect, option.font);
        // Calling an empty std::function throws, so a delegate made without a picture source gets
        // a null pixmap and draws the neutral box.
        const QPixmap picture = m_picture ? m_picture(index.row()) : QPixmap();
        if (picture.isNull()) {
            // A neutral box where a stock has no picture.
            painter->setPen(option.palette.color(QPalette::Mid));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the smaller rectangle.
            painter->drawRect(box.adjusted(0, 0, -1, -1));
        } else {
            // Scaled to fit and centred: a picture of 128 by 64 is shown as 64 by 32 with 16
            // pixels free above and below. Smaller pictures are enlarged.
            const QSize shown = picture.size().scaled(box.size(), Qt::KeepAspectRatio);
            painter->drawPixmap(
                QRect(box.topLeft() + QPoint((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2),
                      shown),
                picture);
        }
        QStyleOptionButton ekle;
        ekle.rect = partRect(Part::Ekle, option.rect, option.font);
        ekle.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButtonBevel, &ekle, painter, widget);
    }
    const QRect adet = partRect(Part::Adet, option.rect, option.font);
    painter->fillRect(adet, option.palette.color(QPalette::Base));
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawRect(adet.adjusted(0, 0, -1, -1));
    painter->restore();
    drawPieces(painter, option, index);
}

// The name's line count depends on the width, so the row's width has to be settled before anything
// is measured.
QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem row = withRowWidth(option);
    const Fonts f = fonts(row.font);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString price = index.data(ListRowDelegate::kRightRole).toString();
    const bool beside = priceBeside(row.rect, row.font, name, price);
    const QRect room = nameRoom(row.rect, row.font, beside ? price : QString());
    const int nameLines = int(wrappedLines(name, f.title, room.width(), kNameLines).size());
    return {row.rect.width(), rowHeight(row.font, nameLines) + (beside ? 0 : priceHeight(row.font))};
}

QWidget* ProductRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ADET"));
    // The same font as the painted quantity, so the text does not change size when the field
    // opens.
    edit->setFont(fonts(option.font).adet);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setUpNumberEntry(edit, m_miktarKeyboard);
    return edit;
}

void ProductRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(index.data(kAdetRole).toString());
        // With everything selected, the first digit typed replaces the old quantity.
        edit->selectAll();
    }
}

void ProductRowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A quantity in doubt is not taken (its validator holds it Intermediate).
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && edit->hasAcceptableInput())
        model->setData(index, edit->text(), kAdetRole);
}

// Sees the viewport's events in catalogue mode, and the events of open editors, on which the view
// installs its delegate as a filter.
bool ProductRowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport) {
        watchEkleTap(event);
        // Returning false lets the list handle the event too; the base filter is skipped because
        // it would treat the viewport as an editor.
        return false;
    }
    // A tap elsewhere would close a quantity in doubt and drop it unseen, and
    // the row's key would then take the quantity the row had before: the
    // field stays open, marked, until it is mended, or until another row is
    // chosen, which leaves this row's quantity as it was.
    if (event->type() == QEvent::FocusOut) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && !edit->hasAcceptableInput())
            return false;
    }
    return RowDelegate::eventFilter(watched, event);
}

// Counts a tap when press and release of the left button both fall on the key of the same row.
// Pressing on row 3 and releasing on row 4 does nothing.
void ProductRowDelegate::watchEkleTap(const QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return;
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_view->indexAt(at);
    // Positions and visualRect are both in viewport coordinates. The view's font stands in for
    // option.font, so the tap area matches the painted key as long as rows are drawn in that font.
    const bool onKey = index.isValid() && partAt(at, m_view->visualRect(index), m_view->font()) == Part::Ekle;
    if (event->type() == QEvent::MouseButtonPress) {
        // A persistent index follows its row if the model inserts or removes rows before the
        // release; a press off the key forgets any earlier one.
        m_ekleRow = onKey ? QPersistentModelIndex(index) : QPersistentModelIndex();
        return;
    }
    // Cleared on every left release, so a press serves for one tap at most.
    const QPersistentModelIndex pressed = std::exchange(m_ekleRow, QPersistentModelIndex());
    if (onKey && pressed == index)
        emit ekleClicked(index.row());
}

// Puts the editor exactly over the painted field; the view calls this again when the row moves.
void ProductRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    editor->setGeometry(partRect(Part::Adet, option.rect, option.font));
}

// Acts on the release of the left button; other event types keep the standard behaviour. True
// tells the view the tap was used.
bool ProductRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    switch (partAt(mouse->position().toPoint(), option.rect, option.font)) {
    // Told by watchEkleTap, which sees every tap on the key.
    case Part::Ekle: return true;
    case Part::Picture: emit pictureTapped(index.row()); return true;
    case Part::Adet:
        // option.widget is const, but opening the editor needs the view itself. edit() leads back
        // to createEditor, setEditorData and updateEditorGeometry.
        if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget)))
            view->edit(index);
        return true;
    case Part::None: break;
    }
    return false;
}

} // namespace vl::client
