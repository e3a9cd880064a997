#pragma once

// What a number field says when it refuses input, beside the field. By
// default a label floats over the field's window just below the field, or
// above it when there is no room below: what tells the person what they are
// changing (a line's product and unit, the field's caption) stands above a
// field or beside it, and stays readable. Touches pass through it. A window
// may instead give the field a hint placed in its own layout (place()),
// which keeps its room whether it shows or not, so nothing around it moves.
// Shown for a few seconds after a refusal, or for as long as the field's
// number is in doubt. GUI thread only; owned by its parent widget.

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLineEdit;

namespace vl {

class NumberHint : public QLabel {
    Q_OBJECT
public:
    // The field's hint, a floating one made on first use.
    static NumberHint* of(QLineEdit* field);
    // Makes a hint for field that parent's layout places; hidden until used.
    // Its room is as high as the longest of texts() needs at its width (and
    // its own text), shown or not; texts is asked whenever its room is
    // measured. A window that changes what texts() gives calls updateGeometry().
    static NumberHint* place(QLineEdit* field, QWidget* parent, std::function<QStringList()> texts);

    // Shows text; lasting keeps it until hideHint(), otherwise it goes by itself.
    void showHint(const QString& text, bool lasting);
    void hideHint();

    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberHint(QLineEdit* field, QWidget* parent, bool floating);
    // A floating hint's place over the window, beside the field.
    void moveBesideField();

    // The height text takes at width, chrome included.
    int textHeight(const QString& text, int width) const;

    QPointer<QLineEdit> m_field;
    bool m_floating;
    // A placed hint's possible texts, whose room it keeps.
    std::function<QStringList()> m_roomTexts;
    QTimer m_timer;
};

} // namespace vl
