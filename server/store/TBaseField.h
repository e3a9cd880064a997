#pragma once

// One column of a table definition, as the schema generator turns it into
// SQL for each dialect (TBaseTable and its subclasses).

#include <QString>

namespace vl::server {

// The column kinds the generator knows. Texts are sized in characters.
enum class TFieldType {
    String,
    WideString,
    Integer,
    Boolean,
    Float, // a decimal column: DECIMAL(18, 4) when created, DECIMAL(18, fDecimal) when added
    DateTime,
    AutoInc, // the table's key, filled by the database
    Blob,
    Memo,
};

struct TBaseField {
    QString fName;
    TFieldType fType = TFieldType::Integer;
    int fSize = 0;     // characters of a text column
    int fDecimal = 0;  // decimals of a decimal column when it is added to an existing table
    QString fDefValue; // SQL text of the default, empty for none
};

} // namespace vl::server
