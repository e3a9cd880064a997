#pragma once

// The extra condition a caller gives the store-campaign operations (the W of
// uygulamaKalanSQL, uygulamaTutar and readUygulamaID). It is never put into
// SQL as given: it is read as comparisons of the campaign movement table's
// own columns with numbers or quoted texts, joined by AND, and written anew
// through the quoting helpers, so it can only narrow the rows an operation
// reads. Pure and thread-safe.
//
// Grammar (keywords and column names in any case):
//   condition  := comparison { AND comparison }
//   comparison := column op value | column IN ( number { , number } )
//   op         := = | <> | != | < | <= | > | >=
//   value      := number | 'text' | N'text'      ('' inside a text is one ')
//   column     := ID CARIID TIP SONKULLANMA TUTAR UYGULAMABELGENO TARIH BARKOD ADET ISLEM

#include <QString>

namespace vl::server {

class UygulamaCondition {
public:
    // The condition as T-SQL; empty for a blank one. Throws AdapterError,
    // quoting the part it could not read, for anything else.
    static QString toSql(const QString& condition);
};

} // namespace vl::server
