#pragma once

// The T-SQL batch that writes one collection into VEGA, built by six writers
// in a fixed order: the header (TBLCARGIRBASLIK with its ledger row), then
// every cash and other item in upload order, then all cheques, all notes and
// all card payments, each with the rows VEGA keeps for its kind (portfolio,
// movements, cash desk, banks and cities it did not know). The collection's
// number follows the key its header gets; keys of the rows just written come
// from SCOPE_IDENTITY() and the next portfolio numbers are read under an
// update lock. Dates are written day first ('dd.mm.yyyy'); card numbers only
// masked. Pure: the adapter fills an empty card name from VEGA beforehand.

#include "vega/VegaTables.h"

#include "records/UploadStreams.h"

#include <QString>
#include <QStringList>

namespace vl::server {

class VegaTahsilatScript {
public:
    // numberPrefix: [DATABASE] BELGEBASLIK. Items of kinds other than cash,
    // cheque, note, card and other are skipped. Throws AdapterError for a
    // number or date that cannot be written.
    static QString build(const records::CollectionStream& c, const VegaTables& tables, const QString& numberPrefix);

private:
    VegaTahsilatScript(const records::CollectionStream& c, const VegaTables& tables);

    void addBaslik(const QString& numberPrefix);
    void addNakit(const records::TCariGirisSatirRecord& item, bool cash);
    void addCekler();
    void addSenetler();
    void addKartlar();

    // The customer's title for the cash-desk texts.
    void setFirmaAdi();
    // A bank of the code: found by KOD (and MUSBANKA where given) or added.
    void addBankaKontrol(const QString& banka, const QString& musBankaCondition, int musBanka);
    // The next portfolio number of the collection items into @DetailIND2.
    void setNextPortNo();
    // The general ledger row of an item.
    void addGenelHareket(const QString& vade, int islemIzahat, const QString& belgeLink, const QString& tutar,
                         const QString& islemNo, const QString& aciklama);
    // The cash-desk row of an item; the values are script expressions.
    struct KasaRow {
        const char* islem; // the kind of cash movement
        const char* gelir; // the amount received
        QString aciklama;
        const char* lineLink; // the item's row
        const char* userNo;
        const char* islemTipi; // 1 cash, 2 cheque, 3 note
    };
    void addKasa(const KasaRow& row);
    void set(const char* variable, const QString& value);

    const records::CollectionStream& m_c;
    const VegaTables& m_t;
    QStringList m_s;
};

} // namespace vl::server
