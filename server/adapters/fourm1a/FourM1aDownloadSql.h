#pragma once

// The SELECTs with which the 4M1A adapter reads master data, counts and the
// editors' lists out of a 4M1A database (Firebird dialect). Each download
// SELECT names its columns after the fields of the record it fills, and
// supplies every field of that record (what 4M1A does not keep as NULL,
// which the record fillers make 0 or empty), so the shared fillers take the
// rows as they come.
//
// Which rows count: a customer is active when COALESCE(IDPERSONEL, -1) < 1
// and COALESCE(DURUMU, 0) = 0; a stock card when COALESCE(AKTIFSTOK, 1) = 1.
// The downloads and the counts of StartSend share these conditions and the
// filters, so the counts are what the downloads deliver.
//
// Pure and thread-safe. Keys and numbers enter the text only as integers
// (the page keys as the marker);
// the filters' values arrive quoted (FourM1aFilters).

#include "FourM1aFilters.h"

#include <QString>

namespace vl::server {

class FourM1aDownloadSql {
public:
    // Paged downloads: at most `limit` rows with keys above the statement's
    // one '?' marker (the last key the device has), in key order; one text
    // for every page (ErpConnection::queryWithKeys). Customers carry BAKIYE
    // and TLBAKIYE; stock cards ENVANTER (their quantity on hand) beside
    // GIREN and CIKAN.
    static QString cariPage(int limit, const FourM1aFilters& filters);
    static QString stokPage(int limit, const FourM1aFilters& filters);
    static QString birimPage(int limit, const FourM1aFilters& filters);
    // The same rows without a limit, for a cursor read page by page
    // (PageCursors): every row above the key, in key order straight from the
    // key index, with no sort of the whole result before its first row.
    static QString cariRows(const FourM1aFilters& filters);
    static QString stokRows(const FourM1aFilters& filters);
    static QString birimRows(const FourM1aFilters& filters);

    static QString depolar();
    // Salespeople with the ERP's password in the extra column ERPPASSWORD and
    // PASSWORD empty: only its hash may go out.
    static QString personeller();
    static QString bankalar();
    // KARTNO, KASAADI, ACIKLAMA.
    static QString kasalar();
    static QString muadilKodlar();
    static QString envanter();
    static QString ekstre(qint32 cariId);
    // The debits of the downloaded customers by due date (the movement's
    // own date when it has none): CARIID, VADE, BORC. And each one's
    // credits, reversed debits included: CARIID, ALACAK.
    static QString dueDebits(const FourM1aFilters& filters);
    static QString creditTotals(const FourM1aFilters& filters);

    // One row: FCARI, FSTOK, FBIRIM, FPERSONEL, FDEPO, FKASA, FBANKA.
    static QString counts(const FourM1aFilters& filters);

    // The editors' lists. keys: integers joined by ", " (sqlKeyList), or empty.
    // readCari reads back any customer that selectCari lists.
    static QString selectCari(const QString& keys, bool isNot);
    static QString readCari(const QString& keys);
    static QString selectPersonel();
    static QString selectStok();

private:
    // first: "FIRST n " or empty; outerOrder: " ORDER BY X.KARTNO" or empty.
    static QString cariSelect(const QString& first, const QString& outerOrder, const FourM1aFilters& filters);
    static QString stokSelect(const QString& first, const QString& outerOrder, const FourM1aFilters& filters);
    static QString birimSelect(const QString& first, const FourM1aFilters& filters);
    // The active customers with KARTNO and columns, those of keys left out
    // (isNot) or only those.
    static QString editorCari(const QString& columns, const QString& keys, bool isNot);
};

} // namespace vl::server
