#pragma once

// The batch with which the LOGO adapter turns the configured firm name
// ([DATABASE] FIRMAADI) and period year (DONEMADI) into LOGO's firm and
// period numbers. Its one row has FIRMA, DONEM, FIRMAID and DONEMID; an
// unknown firm or period gives NULL. Of several periods of the firm that
// begin on or after 1 January of the year, the earliest is taken. Pure and
// thread-safe; both names are written as N'...' literals.

#include <QString>

namespace vl::server {

class LogoConnectBatch {
public:
    static QString build(const QString& firmaAdi, const QString& donemAdi);
};

} // namespace vl::server
