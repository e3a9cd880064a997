#pragma once

// The rewriting of a device-made key once the server has given the card its
// own key: every column of every local table that refers to the card takes
// the server's key, in one transaction, so no document, line, collection,
// visit, count or request is left behind under the old negative key. The
// tables and columns come from the local schema: a customer is referred to
// by CARIID columns, a stock card by STOKID columns, a unit by BIRIMID
// columns (and by the stock card's ANABIRIM and the alternative barcodes'
// BIRIMKARTNO). Throws DbError; nothing is changed then.

namespace vl::client {

class TvlDM;

class KeyExchange {
public:
    explicit KeyExchange(TvlDM& dm);

    void replaceCustomerKey(int oldKey, int newKey);
    // The card's units all move to newStok; the unit oldBirim (when the card
    // had one) becomes newBirim, which is also the card's main unit.
    void replaceStockKeys(int oldStok, int newStok, int oldBirim, bool hadUnit, int newBirim);

private:
    void rewriteColumn(const char* column, int oldKey, int newKey);

    TvlDM& m_dm;
};

} // namespace vl::client
