/*
 * Moves single values between a raw record and a QVariant: the descriptor's type picks the
 * conversion and its offset the place in memory. Numbers pass through toNumber() and dates through
 * dayNumberFromVariant() before anything is stored, so a value that throws leaves its field as it
 * was. The record must be of the kind the descriptor belongs to, as nothing here can check that.
 */
#include "records/FieldAccess.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/WireError.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vl::records {

namespace {

QString fieldError(const FieldDesc& f, const QVariant& v, const char* what)
{
    return QStringLiteral("field %1: value '%2' %3")
        .arg(QString::fromLatin1(f.name.data(), f.name.size()), v.toString(), QString::fromLatin1(what));
}

// Blank text counts as 0, like a null. Text such as "nan" or "inf" can convert successfully, hence
// the separate test for a finite result.
double toNumber(const FieldDesc& f, const QVariant& v)
{
    bool ok = false;
    double d = 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0.0;
        d = s.toDouble(&ok); // QString::toDouble always reads '.' decimals
    } else {
        d = v.toDouble(&ok);
    }
    if (!ok || !std::isfinite(d))
        throw WireError(fieldError(f, v, "is not a finite number"));
    return d;
}

// Copying bytes avoids a typed pointer into the record, so the field's offset need not suit the
// alignment of T.
template <class T>
void store(void* record, const FieldDesc& f, T value)
{
    std::memcpy(static_cast<char*>(record) + f.offset, &value, sizeof value);
}

template <class T>
T load(const void* record, const FieldDesc& f)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + f.offset, sizeof value);
    return value;
}

} // namespace

double dayNumberFromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::QDateTime: return toDayNumber(value.toDateTime());
    case QMetaType::QDate: return toDayNumber(value.toDate());
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return 0.0;
        // Each pattern must match the whole text, so "2024-05-01 10:30" falls through to the one
        // without seconds. A date without a time becomes midnight.
        for (const char* fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
            const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
            if (dt.isValid())
                return toDayNumber(dt);
        }
        // Text that fits no pattern may still be a day number: "45000.5" is noon on 2023-03-15.
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
        throw WireError(QStringLiteral("value '%1' is not a date").arg(s));
    }
    // Other types, such as integers and doubles, are taken as day numbers already.
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw WireError(QStringLiteral("value '%1' is not a date").arg(value.toString()));
        return d;
    }
    }
}

QVariant fieldValue(const void* record, const FieldDesc& f)
{
    switch (f.type) {
    case FieldType::Int32: return load<qint32>(record, f);
    case FieldType::Double:
    case FieldType::DateTime: return load<double>(record, f);
    // Widened to double so that callers get one type for both floating-point kinds.
    case FieldType::Single: return double(load<float>(record, f));
    case FieldType::Byte: return uint(load<quint8>(record, f));
    case FieldType::Text255:
        return readTextUnits(reinterpret_cast<const char16_t*>(static_cast<const char*>(record) + f.offset), 256);
    case FieldType::Text64:
        return readTextUnits(reinterpret_cast<const char16_t*>(static_cast<const char*>(record) + f.offset), 65);
    case FieldType::Reserved: break;
    }
    return {};
}

void setFieldValue(void* record, const FieldDesc& f, const QVariant& value)
{
    const bool null = value.isNull() || !value.isValid();
    switch (f.type) {
    case FieldType::Int32: {
        const double d = null ? 0.0 : toNumber(f, value);
        // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3. The range is tested after rounding and before the cast, because casting a
        // double that does not fit is undefined; 2147483647.4 is still accepted, 2147483647.5 is
        // not.
        const double r = std::round(d);
        if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
            throw WireError(fieldError(f, value, "does not fit a 32-bit integer"));
        store<qint32>(record, f, static_cast<qint32>(r));
        return;
    }
    case FieldType::Double: store<double>(record, f, null ? 0.0 : toNumber(f, value)); return;
    case FieldType::Single: store<float>(record, f, null ? 0.0f : static_cast<float>(toNumber(f, value))); return;
    // Stored as a flag: every number other than zero becomes 1, so 7 and 0.4 both read back as 1.
    case FieldType::Byte: store<quint8>(record, f, (!null && toNumber(f, value) != 0.0) ? 1 : 0); return;
    // Needs no null test of its own, since dayNumberFromVariant() gives 0 for null.
    case FieldType::DateTime: store<double>(record, f, dayNumberFromVariant(value)); return;
    case FieldType::Text255:
        writeTextUnits(null ? QString() : value.toString(),
                       reinterpret_cast<char16_t*>(static_cast<char*>(record) + f.offset), 256);
        return;
    case FieldType::Text64:
        writeTextUnits(null ? QString() : value.toString(),
                       reinterpret_cast<char16_t*>(static_cast<char*>(record) + f.offset), 65);
        return;
    // The value is ignored and the bytes are cleared, so reserved space has fixed contents.
    case FieldType::Reserved: std::memset(static_cast<char*>(record) + f.offset, 0, f.size); return;
    }
}

} // namespace vl::records
