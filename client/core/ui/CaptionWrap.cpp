#include "client/core/ui/CaptionWrap.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>

namespace vl::client {

namespace {

// The words laid into lines of at most limit pixels; a line holds at least
// one word.
QString linesWithin(const QStringList& words, const QFontMetrics& metrics, int limit)
{
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > limit) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void wrapCaption(QAbstractButton* button, int width)
{
    if (button->sizeHint().width() <= width)
        return;
    const QStringList words = button->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QFontMetrics metrics(button->font());
    constexpr int kStep = 4;
    // The widest lines that fit: the fewest lines.
    int limit = metrics.horizontalAdvance(words.join(QLatin1Char(' ')));
    for (; limit > 0; limit -= kStep) {
        button->setText(linesWithin(words, metrics, limit));
        if (button->sizeHint().width() <= width)
            break;
    }
    if (limit <= 0) {
        button->setText(words.join(QLatin1Char('\n')));
        return;
    }
    // Then as narrow as the same number of lines allows, so they come out
    // even rather than one full line over a short one.
    const qsizetype lines = linesWithin(words, metrics, limit).count(QLatin1Char('\n'));
    while (limit > kStep && linesWithin(words, metrics, limit - kStep).count(QLatin1Char('\n')) == lines)
        limit -= kStep;
    button->setText(linesWithin(words, metrics, limit));
}

} // namespace vl::client
