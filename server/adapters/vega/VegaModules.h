#pragma once

// VEGA's module numbers: the numbers under which the duplicate log keeps
// each document kind, the header table VEGA holds the kind in and how the
// ERP look-up tells it apart there, and the module of each day-end kind.
// VEGA keeps returns in the invoice tables of the other direction with
// IADE = 1. Pure and thread-safe.

#include <QString>

#include <optional>

namespace vl::server {

class VegaModules {
public:
    static constexpr qint32 kTahsilat = 1;
    static constexpr qint32 kSatisFatura = 2;
    static constexpr qint32 kDepoHareket = 18;

    struct HeaderTable {
        QString stem;                 // TBL<stem>BASLIK: CARGIR, SATFAT, ...
        QString condition;            // " AND ISNULL(IADE, 0) = 1" or empty
        bool withoutCustomer = false; // FIRMANO is compared with 0 (transfers)
    };
    // The header table of a module; nullopt for a number VEGA does not use.
    static std::optional<HeaderTable> headerTable(qint32 modul);

    // The module of a day-end kind (1 sales invoice ... 10 stock issue);
    // -1 for any other kind.
    static qint32 gunSonuModul(qint32 kind);
};

} // namespace vl::server
