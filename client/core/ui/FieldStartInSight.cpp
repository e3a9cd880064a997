#include "client/core/ui/FieldStartInSight.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace vl::client {

namespace {

constexpr char kWatchedProperty[] = "vlFieldWatched";

// Watches one field, as its child: a field shows from where its cursor is,
// so its start shows with the cursor at 0. Only a text set by the program is
// turned to its start while the field has no focus; what was typed stays as
// typed, and a selection (an editor that opens with its text selected, to be
// typed over) stays.
class FieldWatch : public QObject {
public:
    explicit FieldWatch(QLineEdit* edit)
        : QObject(edit)
    {
        // A typed change says textEdited, then textChanged; a set one only
        // textChanged. Either moves the cursor after.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_typed = m_editing = true; });
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            m_typed = m_editing;
            m_editing = false;
            m_text = edit->text();
        });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this, edit] {
            if (!m_typed)
                showStart(edit);
        });
        m_text = edit->text();
        showStart(edit);
    }

    // Before the field is drawn: a text set while its signals were blocked
    // (forms that fill their fields without reacting to themselves) is one
    // the program set.
    void beforePaint(QLineEdit* edit)
    {
        if (edit->text() == m_text)
            return;
        m_text = edit->text();
        m_typed = false;
        showStart(edit);
    }

    static void showStart(QLineEdit* edit)
    {
        if (!edit->hasFocus() && !edit->hasSelectedText() && edit->cursorPosition() != 0)
            edit->setCursorPosition(0);
    }

private:
    // The field's text is what a person typed.
    bool m_typed = false;
    // A typed change is under way.
    bool m_editing = false;
    // The text as the watch last knew it.
    QString m_text;
};

// Focus that comes and goes with another window or a popup (a message box
// over the form, the edit's own menu) leaves the editing as it was.
bool editingGoesOn(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QLineEdit* plainField(QObject* watched)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
        return nullptr;
    return edit;
}

} // namespace

void FieldStartInSight::install()
{
    static QPointer<FieldStartInSight> installed;
    if (installed)
        return;
    installed = new FieldStartInSight(qApp);
    qApp->installEventFilter(installed);
}

bool FieldStartInSight::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (QLineEdit* edit = plainField(watched); edit && !edit->property(kWatchedProperty).toBool()) {
            edit->setProperty(kWatchedProperty, true);
            new FieldWatch(edit);
        }
        break;
    case QEvent::Paint:
        if (QLineEdit* edit = plainField(watched)) {
            for (QObject* child : edit->children())
                if (auto* watch = dynamic_cast<FieldWatch*>(child))
                    watch->beforePaint(edit);
        }
        break;
    case QEvent::FocusIn:
        // Typing goes on at the end of the text; a tap puts
        // the cursor where it lands instead, and a selected text is typed over.
        if (QLineEdit* edit = plainField(watched); edit && !editingGoesOn(event) && !edit->hasSelectedText()
            && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            edit->end(false);
        break;
    case QEvent::FocusOut:
        if (QLineEdit* edit = plainField(watched); edit && !editingGoesOn(event))
            edit->setCursorPosition(0);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vl::client
