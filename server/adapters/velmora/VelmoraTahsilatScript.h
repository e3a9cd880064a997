#pragma once

// The T-SQL that writes one collection into the Velmora back office: the
// header in TBLCARIGIRIS, one item row per payment in TBLCARIGIRISDETAY,
// one row per cheque, promissory note or card payment in TBLCEKGIRIS,
// TBLSENETGIRIS or TBLVISAGIRIS with the next portfolio number, and the
// customer's balance. Without a number from the device the script numbers
// the collection itself. Numbers that are not numeric are skipped when the
// next number is taken, so one odd number cannot stop every later
// collection. Dates are always written day first ('dd.mm.yyyy'); card
// numbers are masked. Pure: one object builds one script.

#include "records/UploadStreams.h"

#include <QString>
#include <QStringList>

namespace vl::server {

class VelmoraTahsilatScript {
public:
    // The PRIM of the item rows: the salesperson's rate, read when the
    // script runs, under PRIMTIPI 1 or 2; otherwise 0.
    static QString premiumText(qint32 primTipi, qint32 personelId);

    // The whole collection with the reserved header key kartNo. Items of
    // kinds other than cash, cheque, note, card and other are skipped.
    // Throws AdapterError for a number or date that cannot be written.
    static QString build(const records::CollectionStream& c, qint32 kartNo, const QString& premium);

private:
    VelmoraTahsilatScript(const records::TCariGirisRecord& header, QString premium);

    // The writers, in the order the script needs them; each shares the
    // script, the item counter and the premium text.
    void addTahsilatBaslik();
    void addNakitSatir(const records::TCariGirisSatirRecord& item);
    void addDigerSatir(const records::TCariGirisSatirRecord& item);
    void addCekSatirlari(const std::vector<records::TCekGirisRecord>& cekler);
    void addSenetSatirlari(const std::vector<records::TSenetGirisRecord>& senetler);
    void addVisaSatirlari(const std::vector<records::TVisaGirisRecord>& kartlar);

    // One TBLCARIGIRISDETAY row with the next item number.
    void addItem(int islem, const QString& portfoyNo, const QString& aciklama, const QString& vade,
                 const QString& tutar);
    // The next portfolio number of a table into @PortfoyNo, then the item
    // row that carries it.
    void addPortfolioItem(int islem, const char* table, const QString& vade, const QString& tutar);
    // BASLIKID, STATUS, KAYITTARIHI and SIRANO of a cheque's, a note's or a
    // card payment's row: the collection and the item it belongs to.
    QStringList collectionLink() const;
    // After a blank line, INSERT INTO table(columns) SELECT values, the
    // columns and the values each on one line.
    void addInsertSelect(const char* table, const char* columns, const QStringList& values);

    const records::TCariGirisRecord& m_header;
    QString m_premium;
    QStringList m_s;
    int m_sira = 0;
};

} // namespace vl::server
