#pragma once

// What a number field says when it refuses input, beside the field. By
// default a label floats over the field's window just above the field (a
// number pad's keys sit below its entry), or below it when there is no room
// above; touches pass through it. A window may instead give the field a hint
// placed in its own layout (place()), which then takes room of its own.
// Shown for a few seconds after a refusal, or for as long as the field's
// number is in doubt. GUI thread only; owned by its parent widget.

#include <QLabel>
#include <QPointer>
#include <QTimer>

class QLineEdit;

namespace vl {

class NumberHint : public QLabel {
    Q_OBJECT
public:
    // The field's hint, a floating one made on first use.
    static NumberHint* of(QLineEdit* field);
    // Makes a hint for field that parent's layout places; hidden until used.
    static NumberHint* place(QLineEdit* field, QWidget* parent);

    // Shows text; lasting keeps it until hideHint(), otherwise it goes by itself.
    void showHint(const QString& text, bool lasting);
    void hideHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberHint(QLineEdit* field, QWidget* parent, bool floating);
    // A floating hint's place over the window, beside the field.
    void moveBesideField();

    QPointer<QLineEdit> m_field;
    bool m_floating;
    QTimer m_timer;
};

} // namespace vl
