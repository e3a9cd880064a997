#pragma once

// The statements of one collection in 4M1A. Every item becomes a customer
// movement (CARIHAREKETLER); a cheque or a promissory note also becomes a
// portfolio card (CEKSENET) with its portfolio movement (CEKSENETHAREKET),
// and a card payment a card movement (KREDIKARTIHAREKET). The caller
// reserves the keys from the generators, so each row names the rows of its
// own item. Device texts enter only quoted; pure and thread-safe; throws
// AdapterError for a value that cannot be written.

#include "records/RecordLayouts.h"

#include <QString>

namespace vl::server {

class FourM1aTahsilatSql {
public:
    struct Collection {
        const records::TCariGirisRecord& header;
        // The salesperson's name, which every movement carries as OZELKOD1.
        QString salesperson;
        // The commission percent expression, or empty when none is earned.
        QString prim;
    };
    // Keys of one cheque's or note's rows.
    struct PortfolioKeys {
        qint64 cariHareket = 0;
        qint64 cekSenet = 0;
        qint64 cekSenetHareket = 0;
    };

    static QString nakit(const Collection& c, const records::TCariGirisSatirRecord& item, qint64 cariHareketKey);

    // A cheque: the movement names its portfolio card and that card's movement.
    static QString cekCariHareket(const Collection& c, const records::TCekGirisRecord& cek, const PortfolioKeys& k);
    static QString cekCekSenet(const Collection& c, const records::TCekGirisRecord& cek, const PortfolioKeys& k);
    static QString cekCekSenetHareket(const Collection& c, const records::TCekGirisRecord& cek,
                                      const PortfolioKeys& k);

    // A note: the movement names its portfolio card only.
    static QString senetCariHareket(const Collection& c, const records::TSenetGirisRecord& senet,
                                    const PortfolioKeys& k);
    static QString senetCekSenet(const Collection& c, const records::TSenetGirisRecord& senet,
                                 const PortfolioKeys& k);
    static QString senetCekSenetHareket(const Collection& c, const records::TSenetGirisRecord& senet,
                                        const PortfolioKeys& k);

    // A card payment: the movement, then the card movement that names it;
    // the bank is found by its name (0 when 4M1A has no bank of that name).
    static QString kartCariHareket(const Collection& c, const records::TVisaGirisRecord& kart, qint64 cariHareketKey);
    static QString krediKartiHareket(const Collection& c, const records::TVisaGirisRecord& kart,
                                     qint64 cariHareketKey);

    // The moment the device wrote the collection, as 4M1A's time text.
    static QString saat(const records::TCariGirisRecord& header);
};

} // namespace vl::server
