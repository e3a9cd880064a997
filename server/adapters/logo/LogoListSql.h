#pragma once

// The SQL texts the LOGO adapter hands to windows and callers: the lists of
// the administration windows (customers, salespeople, stock cards), the
// stock lists of the quick menu, the price check, the reports over the
// server's extra tables and the invoice texts of a period. Pure and
// thread-safe: keys enter as integers, texts as N'...' literals, columns
// only from this adapter's own maps; errors are AdapterError.

#include "logo/LogoTables.h"

#include <QString>

namespace vl::server {

class LogoListSql {
public:
    explicit LogoListSql(LogoTables tables);

    // keys: integers joined by ", " (sqlKeyList), or empty. The picker
    // leaves the listed customers out.
    QString selectCari(const QString& keys) const;
    QString readCari(const QString& keys) const;
    QString selectPersonel() const;
    QString selectStok() const;

    // Salespeople as users; PASS is NULL, a password never leaves LOGO.
    static QString userNames();
    QString selectBanka() const;
    QString selectDepo() const;
    QString selectKasa() const;
    QString selectBirim() const;

    // The quick-menu column of an index: 0 SPECODE, 1 SPECODE2, 2 SPECODE,
    // 3 SPECODE2, 4 SPECODE3, 5 SPECODE4, 6 SPECODE5, 7 SPECODE, 8 SPECODE,
    // 9 SPECODE2 ... 12 SPECODE5; any other index is refused.
    static QString stockListColumn(int index);
    // Distinct values of the group column among the stock cards whose filter
    // column holds `value`; the sub-groups also within group G.
    QString stokList(int grupFld, int filterFld, const QString& value) const;
    QString stokAltGrup(int altGrupFld, int grupFld, int filterFld, const QString& value, const QString& G) const;
    // Units of the stock cards in the list with the sale price of the price
    // group (limited to 1..4); G empty: every sub-group.
    QString stoklar(int altGrupFld, int filterFld, const QString& value, const QString& G, int fiyatGrubu) const;

    QString pcposStok(qint32 birimKNo, qint32 stokId, int fiyatGrubu) const;
    QString findCari(qint32 cariId) const;
    QString stokData(qint32 stokId) const;
    QString fiyatGor(qint32 birimId, qint32 stokId, qint32 depoId) const;

    // talep: the period's TBLTALEPBASLIK or TBLTALEPDETAY.
    static QString talepBaslik(const QString& talep);
    QString talepDetay(const QString& talep) const;
    // table: the period's TBLVLZIYARET, TBLGPSDATA or TBLLOG.
    QString ziyaret(const QString& table) const;
    QString gpsData(const QString& table) const;
    QString logData(const QString& table) const;

    static QString firmaNames();
    static QString donemNames();
    // tip 0: purchase invoices; 1: sales invoices; any other: all.
    QString faturaBaslik(int tip) const;
    QString faturaDetay(int tip) const;

private:
    QString onHand(const QString& stock, const QString& warehouseCondition) const;

    LogoTables m_tables;
};

} // namespace vl::server
