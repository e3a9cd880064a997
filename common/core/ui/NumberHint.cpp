/*
 * Shows a field's refusal text in a label that either floats over the window or sits in a layout.
 * The field carries a pointer to its hint in a dynamic property, which is how of() finds the same
 * one again. A floating hint filters its window's events while shown and follows the field as the
 * window changes; a placed one leaves its position to the layout and reserves height through
 * heightForWidth.
 */
#include "core/ui/NumberHint.h"

#include <QEvent>
#include <QLineEdit>

namespace vl {

namespace {

constexpr char kHintProperty[] = "vlNumberHint";
// Long enough to read, short enough not to cover the next field for good.
constexpr int kHintMilliseconds = 4000;
// A floating hint is at least this wide, so that it is read in a few lines.
constexpr int kMinimumWidth = 300;
constexpr int kGap = 2;

} // namespace

NumberHint::NumberHint(QLineEdit* field, QWidget* parent, bool floating)
    : QLabel(parent)
    , m_field(field)
    , m_floating(floating)
{
    setObjectName(QStringLiteral("numberHint"));
    setWordWrap(true);
    setMargin(4);
    // A long hint wraps within the width it is given; it never widens its window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral("background: #fff3cd; color: #5c1a00; border: 1px solid #c62828;"));
    if (floating)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // A hint made later for the same field replaces this entry, so of() then returns the newer
    // one.
    field->setProperty(kHintProperty, QVariant::fromValue<QObject*>(this));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NumberHint::hideHint);
}

NumberHint* NumberHint::of(QLineEdit* field)
{
    if (auto* hint = qobject_cast<NumberHint*>(field->property(kHintProperty).value<QObject*>()))
        return hint;
    return new NumberHint(field, field->window(), true);
}

NumberHint* NumberHint::place(QLineEdit* field, QWidget* parent, std::function<QStringList()> texts)
{
    auto* hint = new NumberHint(field, parent, false);
    // Only placed hints get this function; a floating hint leaves it empty and is measured by its
    // own text alone.
    hint->m_roomTexts = std::move(texts);
    // Its height follows its width from the start, not only once it has a text.
    QSizePolicy policy = hint->sizePolicy();
    policy.setHeightForWidth(true);
    policy.setRetainSizeWhenHidden(true);
    hint->setSizePolicy(policy);
    return hint;
}

void NumberHint::showHint(const QString& text, bool lasting)
{
    setText(text);
    // A timer still running from an earlier brief hint would otherwise hide the lasting one.
    if (lasting)
        m_timer.stop();
    else
        m_timer.start(kHintMilliseconds);
    if (m_floating) {
        moveBesideField();
        // Qt keeps a filter only once per object, so repeated calls need just the one removal in
        // hideHint().
        window()->installEventFilter(this);
        raise();
    }
    show();
}

void NumberHint::hideHint()
{
    m_timer.stop();
    hide();
    if (m_floating)
        window()->removeEventFilter(this);
}

int NumberHint::heightForWidth(int width) const
{
    int height = QLabel::heightForWidth(width);
    if (m_roomTexts) {
        for (const QString& text : m_roomTexts())
            height = qMax(height, textHeight(text, width));
    }
    return height;
}

int NumberHint::textHeight(const QString& text, int width) const
{
    const int edge = frameWidth() + margin();
    const QMargins chrome = contentsMargins() + QMargins(edge, edge, edge, edge);
    // With a margin of 4, a frame width of 1 and no contents margins, a width of 300 leaves 290
    // for the text. The minimum of 1 keeps the rectangle valid when the chrome takes everything.
    const QRect room(0, 0, qMax(1, width - chrome.left() - chrome.right()), QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(room, int(alignment()) | Qt::TextWordWrap, text).height() + chrome.top()
        + chrome.bottom();
}

bool NumberHint::eventFilter(QObject* watched, QEvent* event)
{
    // A layout request can move the field without any change in the window's size.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        moveBesideField();
    return QLabel::eventFilter(watched, event);
}

void NumberHint::moveBesideField()
{
    QWidget* area = parentWidget();
    if (!m_field || !area)
        return;
    const QRect field(m_field->mapTo(area, QPoint(0, 0)), m_field->size());
    // Leaving kGap on both sides also keeps the upper limit of the qBound below from falling under
    // its lower one.
    const int width = qMin(area->width() - 2 * kGap, qMax(field.width(), kMinimumWidth));
    const int height = heightForWidth(width);
    // Lines up the right edges: a field ending at pixel 619 puts a hint 300 wide at 320, unless
    // the window's edges push it inwards.
    const int x = qBound(kGap, field.right() - width + 1, area->width() - width - kGap);
    // QRect::bottom() is the last row inside the field: from bottom 129 the hint starts at 132,
    // leaving rows 130 and 131 free.
    const int below = field.bottom() + kGap + 1;
    const int above = field.top() - height - kGap;
    // With too little room on both sides the hint stays below.
    const int y = below + height <= area->height() || above < 0 ? below : above;
    setGeometry(x, y, width, height);
}

} // namespace vl
