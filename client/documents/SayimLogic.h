#pragma once

// The stock count form without its widgets, and the base of the order
// dispatch, warehouse transfer and stock request logic: the entry of items
// by barcode (scale barcodes included), quantity field, quick mode, stock
// picker, basket and camera; the merging of equal units (same BirimID,
// stokID and Cinsi) into one line; the total; quantity change and removal;
// and the count's own load and save (TBLSAYIM under a name). Subclasses
// change the behaviour through the three hooks, in this order: TotalChanged,
// LineRemoved, CanSetQuantity, and bring their own show, load and save.
//
// The window copies its controls into `fields` before each call and shows
// lines(), rightText() and toplamText() after it. Threads: the GUI thread.
// Database errors have been shown by the data module when they reach the
// logic; the entry calls let DbError through, OnSave reports it by staying
// open (returns false).
//
//     SayimLogic count(vlDM(), ui);
//     count.fields.barkod = "8690000000101";
//     count.fields.hizliSayim = true;
//     if (!count.barkodKeyUp()) ...   // looked up and added at once

#include "client/core/kinds/TEditType.h"
#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TSiparisObject.h"
#include "client/documents/StokListLogic.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vl::client {

class Query;
class SayimUi;
class TvlDM;

class SayimLogic {
public:
    // What the form's controls hold.
    struct Fields {
        QString sayimAdi;
        QString barkod;
        QString miktar = QStringLiteral("1");
        bool hizliSayim = false;
    };

    static constexpr char kHata[] = "Hata";
    static constexpr char kNotFound[] = "Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin";
    // A stored count is found by its name, and the server refuses a count without one.
    static constexpr char kNameMissing[] = "Sayım Adını Girin";

    // dm and ui must outlive this.
    SayimLogic(TvlDM& dm, SayimUi& ui);
    virtual ~SayimLogic();
    SayimLogic(const SayimLogic&) = delete;
    SayimLogic& operator=(const SayimLogic&) = delete;

    TEditType FEditType = TEditType::edtAdd;
    // The order handed to the basket form (dispatch); -1 for none.
    int FSiparisID = -1;
    // The stored count to load (edit and view).
    QString FSayimAdi;
    QStringList FBayrakKodList;
    Fields fields;

    // --- Hooks ------------------------------------------------------------
    // After every recomputation of the total, with the sum of all quantities.
    virtual void TotalChanged(double Total);
    // With a line just before the user removes it.
    virtual void LineRemoved(const TFaturaSatirObject& Line);
    // Before a line (merged, new or changed) takes Quantity; false refuses.
    virtual bool CanSetQuantity(const TFaturaSatirObject& Line, double Quantity);

    // --- The form ---------------------------------------------------------
    // The form's caption and title.
    virtual QString caption() const;
    // The set-up when the form is shown: the total, the stored record in
    // edit and view mode, the flag codes.
    virtual void FormShow();
    // Stores the record (the "Sakla" button) and closes the form; refuses
    // with a message, or stays open after a database error.
    virtual void OnSave();
    // The basket pickers' options ("L. Ekle").
    virtual StokListOptions listOptions() const;
    // The basket form (TbasitTopluGirisForm) rather than the stock list.
    bool basitTopluGiris() const;
    bool editMode() const { return FEditType == TEditType::edtEdit; }
    bool viewMode() const { return FEditType == TEditType::edtView; }
    // The barcode line and the tool bar: new records, and stored ones in edit mode.
    bool entryShown() const;
    // Width of each tool-bar button but "L. Ekle" on a tool bar this wide.
    static int toolbarButtonWidth(int width);

    // --- Entry ------------------------------------------------------------
    // Enter in the barcode field: a scale barcode or, in quick mode, any code
    // is looked up at once; true when the quantity field takes the focus.
    bool barkodKeyUp();
    // Enter in the quantity field: refuses a quantity above 999999 or below
    // 0.0001, else looks up.
    void miktarKeyUp();
    // Quick mode: the quantity is 1.
    void hizliSayimChange(bool on);
    // Looks the barcode field's code up and adds its unit, then empties the
    // barcode field and sets the quantity to 1.
    void ScanBarcode();
    // Adds a copy of Line, or merges its quantity into the line of the same unit.
    void AddCountLine(const TFaturaSatirObject& Line);
    // Looks unit BirimID of stock StokID up and adds Quantity of it.
    void AddByUnit(int BirimID, int StokID, double Quantity);
    // The stock picker's choice, quantity 1 (nothing for a unit below 1).
    void stokSecTamam(int stokKartNo, int birimKartNo);
    void AddBasket(const QList<TSiparisObject>& basket);
    // The camera's codes, each looked up as if typed.
    void AddBarcodes(const QStringList& codes);
    void RefreshTotal();

    // --- Lines ------------------------------------------------------------
    const QList<TFaturaSatirObject>& lines() const { return m_lines; }
    // The quantity (",0.00"), a blank and the unit name.
    QString rightText(int index) const;
    const QString& toplamText() const { return m_toplamText; }
    // The number pad's prompt for line index ("Düzelt").
    QString quantityPrompt(int index) const;
    // The number pad's value for line index.
    void setQuantity(int index, double quantity);
    // "Sil": asks, then removes line index.
    void OnDelete(int index);
    // "Çıkış": closes at once with no lines, else after a question.
    void OnIptal();

protected:
    TvlDM& m_dm;
    SayimUi& m_ui;

    // Adds every row of q (CINSI, MIKTAR, BIRIMADI, BIRIMID, STOKID) through AddCountLine.
    void addRows(Query& q);
    // Quantities and prices as the stored rows take them: three decimals with '.'.
    static QString threeDecimalsText(double value);

private:
    void LoadCount();
    // The first unit matching where; a message when there is none.
    void lookUp(const QString& where, const QVariantMap& params, double quantity);

    QList<TFaturaSatirObject> m_lines;
    QString m_toplamText;
};

} // namespace vl::client
