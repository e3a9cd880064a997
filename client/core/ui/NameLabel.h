#pragma once

// A label for a name people typed (a customer's, a stock's) that shows whole
// however narrow its room: the text wraps at its spaces and, where a word is
// longer than the line, inside the word, so a long name takes more lines
// instead of widening the window or being cut. Plain text only. GUI thread
// only.

#include <QLabel>

class QTextLayout;

namespace vl::client {

class NameLabel : public QLabel {
    Q_OBJECT

public:
    explicit NameLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text into lines of width pixels; the height they take.
    qreal layOut(QTextLayout& layout, int width) const;
    QMargins textMargins() const;
};

} // namespace vl::client
