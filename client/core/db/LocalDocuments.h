#pragma once

// The client's own saving of a trade document and of a collection into the
// local tables, as the document entry and collection screens store them:
// header and lines (or collection items with their cheque, note and card
// rows), the stock and customer-balance effects, the activity-log row and,
// for an outgoing sale paid at once or in part, its collection. Rows are
// written with ENTEGRE = 0 and SENDSERVER = 0 for the upload engine.
//
// The screens' refusals that depend on what the user sees (discount limit,
// balance closing, region and risk limits) stay with the screens; a document
// without lines and a collection without items are refused here as well.
// Each save runs in one transaction under the data module's lock: it is
// stored whole or not at all (an edit's removal of the old version included).
// The customer's BAKIYE moves in the customer's currency (the rows'
// CARIDOVIZTUTARI) and TLBAKIYE in lira, by exactly what TvlDM's deletions
// take back, so an unchanged edit or a save and its deletion leave both as
// they were.
//
// Errors: DbError from the database, ConvertError for a number that cannot
// be written, std::invalid_argument for an empty document or a kind that is
// not a trade document. Any thread.
//
//     LocalDocuments docs(vlDM());
//     LocalDocuments::Fatura f;
//     f.kind = TFaturaType::ftSatis; f.cariID = 12; f.tarih = QDate(2024, 5, 2);
//     f.lines.append(line);  f.faturaTutari = 118; f.kdvTutari = 18;
//     const int kartNo = docs.FaturaSakla(f);

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TTahsilatSatir.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vl::client {

class LocalInsert;
class TvlDM;

class LocalDocuments {
public:
    // A trade document as the entry form holds it when it is saved; amounts
    // are the form's totals.
    struct Fatura {
        TFaturaType kind = TFaturaType::ftSatis;
        int cariID = 0;
        // Empty: the next number (YeniBelgeNo).
        QString belgeNo;
        QString aciklama;
        QDate tarih;
        // Document discounts: percents and amounts.
        double altIskonto1Y = 0;
        double altIskonto2Y = 0;
        double altIskonto1 = 0;
        double altIskonto2 = 0;
        double satirIskontosu = 0;
        QString ozelKod1;
        QString ozelKod2;
        // Symbol of the document's currency (TBLDOVIZLER.SEMBOL); empty: none.
        QString dovizName;
        double kur = 1;
        // The signed-in user's warehouse and salesperson when not set.
        std::optional<int> depo;
        std::optional<int> personel;
        double faturaTutari = 0;
        double kdvTutari = 0;
        double otvTutari = 0;
        bool istiyor = false;
        // Branch name of the customer (outgoing sales kinds); empty: none.
        QString subeAdi;
        QList<TFaturaSatirObject> lines;
        // Payment of an outgoing sale: paid in cash at once, closed by card,
        // or paid in part (nakit + krediKart).
        bool pesin = false;
        bool kkKapat = false;
        double nakit = 0;
        double krediKart = 0;
        QString banka;
        QString kartAdi;
        double longitude = 0;
        double latitude = 0;
        // Edit mode: the stored document (KARTNO) this one replaces; 0 for a new one.
        int editKartNo = 0;
    };

    // A collection as the collection screen holds it when it is saved.
    struct Tahsilat {
        int cariID = 0;
        QDate tarih;
        QString aciklama;
        QString ozelKod1;
        QString ozelKod2;
        bool istiyor = true;
        QList<TTahsilatSatir> lines;
        double longitude = 0;
        double latitude = 0;
        // Edit mode: the stored collection (KARTNO) this one replaces; 0 for a new one.
        int editKartNo = 0;
    };

    // dm must outlive this.
    explicit LocalDocuments(TvlDM& dm);

    // The next document number of the kind's table, with the salesperson's
    // prefix, at least the salesperson's minimum, padded to 7 digits.
    QString YeniBelgeNo(TFaturaType kind);
    // The same for collections.
    QString YeniTahsilatNo();

    // Stores the document; returns its KARTNO.
    int FaturaSakla(const Fatura& doc);
    // Stores the collection; returns its KARTNO.
    int TahsilatSakla(const Tahsilat& doc);

private:
    struct CollectionHeader {
        QString aciklama;
        QDate tarih;
        int cariID = 0;
        int personel = 0;
        int kasa = 0;
        double tutar = 0;
        QString ozelKod1;
        QString ozelKod2;
        QString ozelKod3;
        bool istiyor = true;
        // The KARTNO of the sale (of kind ozelKod3) that wrote it as its
        // payment; 0 for a collection of its own.
        int faturaKartNo = 0;
    };

    // What a document's rows take from the signed-in user and the stored cards.
    struct FaturaLookups {
        int depo = 0;
        int personel = 0;
        int dovizID = 0;
        // The rate of the customer's currency that converts the total.
        double cariKur = 1;
        QString personelKod5;
        QString cariKod5;
        int opsiyonGun = 0;
        int subeID = 0;
    };

    QString nextNumber(const QString& table, int minimum);
    FaturaLookups lookUp(const Fatura& doc, int depo, int personel);
    // Inside the caller's transaction; each returns what it wrote.
    int insertFaturaHeader(const Fatura& doc, const FaturaLookups& l);
    void insertFaturaLines(const Fatura& doc, int kartNo, const FaturaLookups& l);
    // The selling or buying rate of the customer's currency; 1 for none.
    double customerRate(int cariID, bool buyingRate);
    void moveStock(const Fatura& doc);
    void postBalance(const Fatura& doc, int kartNo);
    // Adds (sign +1) or takes (-1) the stored amounts of header row kartNo to
    // or from the customer's balances.
    void postToCustomer(const QString& header, int kartNo, int cariID, int sign);
    int insertCollectionHeader(const CollectionHeader& h);
    void insertItem(int baslik, const QString& text, const QDate& vade, double tutar, int siraNo, int islem);
    void insertCek(int baslik, const TCekData& cek, int siraNo);
    void insertSenet(int baslik, const TSenetData& senet, int siraNo);
    void insertVisa(int baslik, const TVISAData& visa, int siraNo);
    // The payment of sale kartNo, linked to it (FATURAKARTNO), so that the
    // sale's edit or deletion takes it back while neither has been sent.
    void salePayment(const Fatura& doc, int kartNo, int personel);
    void insert(const LocalInsert& row);

    TvlDM& m_dm;
};

} // namespace vl::client
