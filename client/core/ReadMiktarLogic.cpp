/*
 * Builds an amount from single pad keys or from one whole typed text, and reads it as a number on
 * request.
 */
#include "client/core/ReadMiktarLogic.h"

#include "client/core/NumberTexts.h"

#include <QRegularExpression>

namespace vl::client {

void ReadMiktarLogic::press(const QString& key)
{
    const QString point = QString::fromLatin1(kDecimalKey);
    // isDigit also accepts the digits of other scripts, so the bound of 128 keeps the entry to
    // ASCII digits, as kEntryPattern does.
    const bool digit = key.size() == 1 && key.at(0).isDigit() && key.at(0).unicode() < 128;
    if (!digit && key != point)
        return;
    if (m_text == QLatin1String("0"))
        m_text.clear();
    if (key == point && m_text.contains(point))
        return;
    m_text += key;
}

bool ReadMiktarLogic::type(const QString& typed)
{
    if (!acceptable(typed))
        return false;
    m_text = typed;
    return true;
}

bool ReadMiktarLogic::acceptable(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromLatin1(kEntryPattern)));
    return pattern.match(text).hasMatch();
}

double ReadMiktarLogic::value() const
{
    return SafeStrToFloat(m_text);
}

} // namespace vl::client
