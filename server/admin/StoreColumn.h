#pragma once

// One column of an administration grid over a store table: how its value
// is shown, edited and stored.

#include "admin/ChoiceList.h"
#include "core/TypedNumber.h"

#include <QString>
#include <QVector>

#include <memory>

namespace vl::server {

enum class StoreColumnKind {
    Text,    // stored as text, at most maxLength characters when set
    Integer, // whole number
    Decimal, // number; typed with ',' or '.' for the decimal point
    Date,    // a day, stored as "yyyy-MM-dd HH:mm:ss" at midnight
    Tick,    // 1 ticked, 0 not
    Choice,  // a code, shown by its caption from choices
};

// What a number column takes as typed (a sign, decimals); codes and whole
// numbers take no decimal point.
inline TypedNumber::Kind numberKind(StoreColumnKind kind)
{
    return {.negative = true, .whole = kind != StoreColumnKind::Decimal};
}

struct StoreColumn {
    StoreColumn(QString name_, QString header_, StoreColumnKind kind_ = StoreColumnKind::Text)
        : name(std::move(name_))
        , header(std::move(header_))
        , kind(kind_)
    {
    }

    QString name;
    QString header;
    StoreColumnKind kind = StoreColumnKind::Text;
    bool editable = true;
    // false: a tick that marks rows for a bulk command and is never stored.
    bool stored = true;
    int maxLength = 0;
    std::shared_ptr<const ChoiceList> choices;
    // A code the list lacks shows as the bare number; otherwise as an empty cell.
    bool unlistedShowsCode = true;
    // A new row is stored only once every required column holds a value, and
    // a stored row's value there cannot be emptied; optionalWhen names a
    // choice column whose codes in optionalCodes make this one not needed (a
    // rule "is empty" compares with no value).
    bool required = false;
    QString optionalWhen;
    QVector<qint32> optionalCodes;
};

} // namespace vl::server
