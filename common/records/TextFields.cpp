/*
 * Moves text between QString and fixed UTF-16 arrays; the typed converters hand their array and
 * its size, 256 or 65 units, to the two generic functions.
 */
#include "records/TextFields.h"

#include <cstring>

namespace vl::records {

void writeTextUnits(const QString& s, char16_t* units, int capacity)
{
    // Clearing the whole array first supplies the terminator and keeps old memory out of the
    // record.
    std::memset(units, 0, sizeof(char16_t) * capacity);
    qsizetype n = s.size();
    const qsizetype limit = capacity - 2; // one unit short of the last, which stays NUL
    if (n > limit) {
        n = limit;
        // With capacity 65 the limit is 63: if unit 62 is a high surrogate, its partner would be
        // cut off, so 62 units are kept.
        if (QChar::isHighSurrogate(s.at(n - 1).unicode()))
            --n;
    }
    std::memcpy(units, s.utf16(), sizeof(char16_t) * n);
}

QString readTextUnits(const char16_t* units, int capacity)
{
    int n = 0;
    while (n < capacity && units[n] != 0)
        ++n;
    return QString(reinterpret_cast<const QChar*>(units), n);
}

void StrToWideArray(const QString& s, TString255& a)
{
    writeTextUnits(s, a.u, 256);
}

void StrToShortWideArray(const QString& s, TString64& a)
{
    writeTextUnits(s, a.u, 65);
}

QString WideArrayToStr(const TString255& a)
{
    return readTextUnits(a.u, 256);
}

QString ShortWideArrayToStr(const TString64& a)
{
    return readTextUnits(a.u, 65);
}

} // namespace vl::records
