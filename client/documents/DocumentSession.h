#pragma once

// The open trade document of the document entry form, apart from its
// widgets: its lines in list order with the texts of their rows, the entry
// and discount and payment fields, the totals, and what the form does with
// them: every road that adds a line ends in SatirEkle (quantity restriction,
// merging, stock on hand, campaigns, totals, the scratch copy); the totals
// with the card steps; the campaign offer; saving through LocalDocuments
// (which writes every document, collection, balance and stock row) and
// loading a stored document. The form sets the public fields up (FormShow),
// copies its controls into `fields` before calling and shows them after.
//
// Threads: the GUI thread. Windows are reached through DocumentUi, whose
// callbacks come back later; the session must outlive them (the window owns
// both). Database errors have been shown by the data module when they reach
// the session; public calls let DbError through, except FaturaSakla, which
// reports a failed save itself, and the callbacks, which end quietly.
//
//     DocumentSession s(vlDM(), ui, TFaturaType::ftSatis);
//     s.FCariKart.FKartNo = 12;  vlDM().ReadMusteriData(s.FCariKart, TFaturaType::ftSatis);
//     s.fields.barkod = "8690123456789";  s.BarkodAra();
//     if (s.FaturaSakla(false)) ...

#include "client/core/kinds/TEditType.h"
#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TMusteri.h"
#include "client/core/kinds/TSiparisObject.h"
#include "client/core/kinds/TStokKart.h"
#include "client/documents/DocumentTotals.h"
#include "client/documents/FaturaTemp.h"
#include "client/documents/KampanyaSecim.h"
#include "client/documents/UnitLookup.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vl::client {

class DocumentUi;
class TvlDM;

class DocumentSession {
public:
    // What the form's controls hold.
    struct Fields {
        QString barkod;
        QString miktar = QStringLiteral("1");
        bool cbFast = false;
        // Document discount percents and amounts.
        QString isky1 = QStringLiteral("0");
        QString isky2 = QStringLiteral("0");
        QString iskt1 = QStringLiteral("0");
        QString iskt2 = QStringLiteral("0");
        bool KDVCheck = true;
        bool isteCheck = true;
        bool pesinCB = false;
        bool KKKapat = false;
        double nakitEdit = 0;
        double krediKartEdit = 0;
        QString belgeNo;
        QString aciklama;
        QString ok1;
        QString ok2;
        // The chosen branch of the customer; empty: none.
        QString subeAdi;
        QString banka;
        QString kartAdi;
        QDate tarih;
    };

    // The texts of a line's row in the list; the item text is the line's Cinsi.
    struct RowTexts {
        QString right;
        QString stokKodu;
        QString stokBilgi;
    };

    // dm and ui must outlive this. kind is a trade kind (std::invalid_argument otherwise).
    DocumentSession(TvlDM& dm, DocumentUi& ui, TFaturaType kind);

    // --- Set up by the form ----------------------------------------------------
    TMusteri FCariKart;
    TEditType FEditType = TEditType::edtAdd;
    // The stored document edited or viewed.
    int FKartNo = 0;
    int FKKFiyatGrubu = 1;
    // The column the barcode field searches: STOKKODU, CINSI or BARKOD.
    QString FSorguField = QStringLiteral("BARKOD");
    QStringList FBayrakKodList;
    double FLongitude = 0;
    double FLatitude = 0;
    Fields fields;

    // The document's currency is always the lira.
    static constexpr double FKur = 1;
    static QString FDovizName() { return QStringLiteral("TL"); }

    TFaturaType FFaturaType() const { return m_kind; }
    const QList<TFaturaSatirObject>& lines() const { return m_lines; }
    const QList<RowTexts>& rows() const { return m_rows; }
    const Totals& totals() const { return m_totals; }
    bool FCokIskonto() const { return m_cokIskonto; }
    bool FLoading() const { return m_loading; }
    const QString& FLastUrun() const { return m_lastUrun; }

    // --- Line entry --------------------------------------------------------------
    // Enter in the barcode field: looks up at once a scale barcode or, with
    // cbFast, any code; true when the quantity field is to take the focus.
    bool barkodKeyUp();
    // Enter in the quantity field: refuses 0 and above 999999, else looks up.
    void miktarKeyUp();
    // Looks up fields.barkod and adds the unit found, then empties the
    // barcode field and sets the quantity to 1.
    void BarkodAra();
    // Adds line (a copy), or merges it into a line of the same unit, price
    // and discounts, when the restriction and the stock on hand allow.
    void SatirEkle(const TFaturaSatirObject& line);
    // The stock picker's chosen unit (above 0), quantity 1.
    void StokEkleTamam(int birimKartNo);
    // The advanced add dialog's line.
    void GelismisStokEkleTamam(const TFaturaSatirObject& line);
    // The list pickers' basket.
    void SepettenEkle(const QList<TSiparisObject>& basket);
    // The camera's codes, each looked up as if typed.
    void KameraBarkodEkle(const QStringList& codes);
    // The new stock card form's card: stored with the next negative keys,
    // then added as a line.
    void YeniStokTamam(const TStokKart& card);
    // The line editor's result for line index; its row shows its price.
    void setLine(int index, const TFaturaSatirObject& line);
    // Removes line index and its scratch row.
    void removeLine(int index);
    // Writes line index into the scratch table.
    void TempSatirSakla(int index);

    // --- Totals -------------------------------------------------------------------
    void ToplamHesapla(bool withCard);
    // A discount percent changed.
    void OnIskChange();
    // A discount amount changed.
    void OnIskTutarChange();

    // --- Saving and loading -----------------------------------------------------
    QString YeniBelgeNo();
    // Refuses with a message (no lines, too much discount, and for outgoing
    // sales an open balance, the region limit, the risk limit) or stores the
    // document (replacing the stored one in edit mode) and hands its new key
    // to DocumentUi::saved. False when nothing was stored.
    bool FaturaSakla(bool Yazdir);
    // Loads stored document FKartNo (edit and view).
    void FaturaOku();

    // --- Campaigns ------------------------------------------------------------------
    // Offers the campaigns the document's quantity of line's stock reaches.
    void KampanyaKontrol(const TFaturaSatirObject& line);
    // Adds the chosen campaign's line, replacing the stock's earlier one.
    void KampanyaEkle(const KampanyaSecim& picker, int kampanyaID);

private:
    // Units at the customer's price group, with the card price group's price.
    UnitLookup lookup() const;
    // The first unit whose searched column (FSorguField), or stock code for
    // BARKOD, begins with text, or whose column begins with prefix7 when
    // given, or whose alternative barcode begins with text.
    std::optional<UnitRow> findByText(const QString& text, const QString& prefix7) const;
    int protokolID();
    void SatirOlustur(const UnitRow& row, double quantity);
    bool MiktarKisitKontrol(const TFaturaSatirObject& line);
    RowTexts rowTexts(const TFaturaSatirObject& line, double unitPrice) const;
    void refuse(const QString& title, const QString& text);

    TvlDM& m_dm;
    DocumentUi& m_ui;
    const TFaturaType m_kind;
    FaturaTemp m_temp;
    QList<TFaturaSatirObject> m_lines;
    QList<RowTexts> m_rows;
    Totals m_totals;
    bool m_loading = false;
    bool m_cokIskonto = false;
    QString m_lastUrun;
    // The customer's protocol, found once per customer.
    std::optional<std::pair<int, int>> m_protokol;
};

} // namespace vl::client
