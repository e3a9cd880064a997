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
    // What a cheque or a note puts into the portfolio: texts as SQL values,
    // the amount and the due day (a day number) as the device sent them.
    struct Portfolio {
        qint32 islem = 0;
        QString belgeNo;
        double tutari = 0;
        double vade = 0;
        qint32 firmaMusteri = 0;
        QString vergiDairesi = QStringLiteral("NULL");
        QString vergiNo = QStringLiteral("NULL");
        QString adres1 = QStringLiteral("NULL");
        QString adres2 = QStringLiteral("NULL");
    };

    static QString nakit(const Collection& c, const records::TCariGirisSatirRecord& item, qint64 cariHareketKey);

    static Portfolio cek(const records::TCekGirisRecord& cek);
    static Portfolio senet(const records::TSenetGirisRecord& senet);
    // A cheque's or a note's movement, its portfolio card and that card's
    // movement. A cheque's movement names the card and the card's movement,
    // a note's the card only.
    static QString portfolioCariHareket(const Collection& c, const Portfolio& p, const PortfolioKeys& k);
    static QString cekSenet(const Collection& c, const Portfolio& p, const PortfolioKeys& k);
    static QString cekSenetHareket(const Collection& c, const Portfolio& p, const PortfolioKeys& k);

    // A card payment: the movement, then the card movement that names it;
    // the bank is found by its name (0 when 4M1A has no bank of that name).
    static QString kartCariHareket(const Collection& c, const records::TVisaGirisRecord& kart, qint64 cariHareketKey);
    static QString krediKartiHareket(const Collection& c, const records::TVisaGirisRecord& kart, qint64 cariHareketKey);

    // The moment the device wrote the collection, as 4M1A's time text.
    static QString saat(const records::TCariGirisRecord& header);
};

} // namespace vl::server
