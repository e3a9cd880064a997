/*
 * Takes layout item texts apart and shapes the values printed in their place. ParseDesignItem
 * supplies the W that FormatField applies and the P from which DecimalMask makes a number picture.
 * Malformed item texts end in zeros or empty fields, not in an exception.
 */
#include "client/printing/PrintLayoutTexts.h"

#include "client/core/messages/MessageSink.h"

#include <QHash>
#include <QRegularExpression>

namespace vl::client {

namespace {

// toInt also refuses a number beyond the int range, so an overflow is reported and becomes 0 just
// like a misspelt one.
int readNumber(const QString& part, const QString& itemText, MessageSink* messages)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    if (ok)
        return value;
    if (messages)
        messages->showMessage(itemText + QStringLiteral("\r\nYazımında Hata:\r\n")
                              + QStringLiteral("\"%1\" geçerli bir tam sayı değil").arg(part));
    return 0;
}

} // namespace

// "Tel:(10,5,20,2) TR" gives B "Tel:", X 10, Y 5, W 20, P 2 and N " TR".
TPrinterLineData ParseDesignItem(const QString& text, MessageSink* messages)
{
    TPrinterLineData item;
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return item;
    const qsizetype firstClose = text.indexOf(QLatin1Char(')'));
    if (firstClose >= 0)
        item.N = text.mid(firstClose + 1);
    item.B = text.left(open);
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return item;
    // Empty parts are dropped and do not hold a place: "(5,,7)" gives X 5 and Y 7, so a number to
    // be left out must be written as 0.
    static const QRegularExpression separators(QStringLiteral("[, ]"));
    const QStringList parts = text.mid(open + 1, close - open - 1).split(separators, Qt::SkipEmptyParts);
    int* const fields[] = {&item.X, &item.Y, &item.W, &item.P};
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        *fields[i] = readNumber(parts[i].trimmed(), text, messages);
    return item;
}

// One character replaces one character, so positions measured before folding still hold
// afterwards.
QString ToAsciiTurkish(const QString& text)
{
    static const QHash<QChar, QChar> kFolds = {
        {QChar(u'Ç'), QLatin1Char('C')}, {QChar(u'Ö'), QLatin1Char('O')}, {QChar(u'Ü'), QLatin1Char('U')},
        {QChar(u'ç'), QLatin1Char('c')}, {QChar(u'ö'), QLatin1Char('o')}, {QChar(u'ü'), QLatin1Char('u')},
        {QChar(u'Ğ'), QLatin1Char('G')}, {QChar(u'ğ'), QLatin1Char('g')}, {QChar(u'İ'), QLatin1Char('I')},
        {QChar(u'ı'), QLatin1Char('i')}, {QChar(u'Ş'), QLatin1Char('S')}, {QChar(u'ş'), QLatin1Char('s')},
    };
    QString out = text;
    for (QChar& c : out) {
        const auto it = kFolds.constFind(c);
        if (it != kFolds.constEnd())
            c = *it;
    }
    return out;
}

QString FormatField(const TPrinterLineData& item, const QString& text, bool rightAlign, bool fold)
{
    QString out = fold ? ToAsciiTurkish(text) : text;
    // W 5 turns "123" into "  123" or "123  " and cuts "1234567" to "12345"; a W of 0 or less
    // leaves the length alone.
    if (item.W > 0) {
        if (out.size() > item.W)
            out.truncate(item.W);
        else
            out = rightAlign ? out.rightJustified(item.W) : out.leftJustified(item.W);
    }
    return out;
}

// Three decimals give "#,#0.##0"; the early exit keeps the count n - 1 from going negative.
QString DecimalMask(int n)
{
    if (n < 1)
        return QStringLiteral("#,#0");
    return QStringLiteral("#,#0.") + QString(n - 1, QLatin1Char('#')) + QLatin1Char('0');
}

} // namespace vl::client
