#pragma once

// The document entry form apart from its widgets: what the opener sets
// (kind, customer, edit mode, stored key, position), the set-up when the
// form is shown (rights switches, customer, number, lists, the stored
// document in edit and view mode with its own effect taken out of the
// customer's balance, and a sale's own unsent closing payment ticked again
// and taken out with it), the numbered commands of the toolbar and side menu,
// the buttons beside the fields, and the payment fields. The open document
// itself is a DocumentSession, reached through session(); the window copies
// its controls into session().fields before each call and shows the
// session's state after it.
//
// Threads: the GUI thread. Windows are reached through FaturaFormUi, whose
// callbacks come back later; the window owns the logic and the dialogs, so
// no callback outlives it. Database errors have been shown by the data
// module when they reach the logic: FormShow lets DbError through (the form
// then stays as far as it got); the commands and callbacks end quietly.
// Destroying the logic empties the scratch table TBLFATURATEMP.
//
//     FaturaFormLogic logic(vlDM(), window, TFaturaType::ftSatis);
//     logic.FCariKartNo = 12;
//     logic.FormShow();
//     logic.KomutCalistir(kSakla, -1);

#include "client/core/db/SalePayment.h"
#include "client/core/kinds/FaturaKind.h"
#include "client/core/kinds/TEditType.h"
#include "client/core/settings/TActiveUser.h"
#include "client/documents/DocumentSession.h"
#include "client/documents/DocumentUi.h"
#include "client/documents/FaturaCommands.h"
#include "client/documents/StockPricing.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace vl::client {

class FaturaFormUi;
class TvlDM;

class FaturaFormLogic : private DocumentUi {
public:
    // dm and ui must outlive this. kind is a trade kind (std::invalid_argument otherwise).
    FaturaFormLogic(TvlDM& dm, FaturaFormUi& ui, TFaturaType kind);
    ~FaturaFormLogic() override;

    // --- Set by the opener before FormShow ----------------------------------------
    // The customer; in edit and view mode the stored document's replaces it.
    int FCariKartNo = 0;
    double FLongitude = 0;
    double FLatitude = 0;
    TEditType EditType = TEditType::edtAdd;
    // The stored document (KARTNO) of edit and view mode.
    int KartNo = 0;

    // The set-up of a shown form. Without a settings file every switch
    // counts as missing (on) and the set-up still runs, so a document always
    // has its customer. A customer discount text that cannot be read is
    // shown under "Hata" and the set-up goes on.
    void FormShow();

    DocumentSession& session() { return m_session; }
    const DocumentSession& session() const { return m_session; }
    const FaturaKind& kind() const { return m_kind; }
    // The salesperson's options as the form was shown.
    const TActiveUser& user() const { return m_user; }
    // faturaLabel.
    QString caption() const;

    // --- State for the window ----------------------------------------------------
    // Whether the rights switch of a control (a toolbar button or one of
    // otherControlRights) is on; controls without a switch are.
    bool isEnabled(const QString& control) const;
    // Whether command tag may run: its button's switch is on.
    bool commandAllowed(int tag) const;
    // View mode: no toolbar, no entry row, no side menu, header fields locked.
    bool viewLock() const { return EditType == TEditType::edtView; }
    // The payments tab, "Peşin" and "Kredi Kartı İle Kapat": outgoing sales only.
    bool paymentsShown() const { return m_kind.outgoingSale; }
    // The side menu's items in their order; none in view mode.
    QList<SideMenuItem> sideMenu() const;
    // The customer's branches (subeCombo), the banks (banka) and the chosen
    // bank's card agreements (kartAdi).
    const QStringList& subeler() const { return m_subeler; }
    const QStringList& bankalar() const { return m_bankalar; }
    const QStringList& kartAdlari() const { return m_kartAdlari; }
    // "Bakiye": the customer's balance without this document.
    QString bakiyeText() const;
    // "S. Bk.": the projected balance once the totals ran, the balance before.
    QString sonBakiyeText() const;
    // The totals panel; zeros before the first recompute.
    Totals shownTotals() const;

    // Width of each of the eight toolbar buttons when the tab control is
    // this wide inside its margins: an eighth less one, from 40 to 60.
    static int toolbarButtonWidth(int width);

    // --- Commands ----------------------------------------------------------------
    // Runs command tag (selectedRow: the list's selected line, -1 for none);
    // a command whose switch is off does nothing.
    void KomutCalistir(int tag, int selectedRow);
    // Removes line row, its scratch row, and recomputes.
    void SatirSil(int row);
    // Closes without saving, asking first when there are lines.
    void BelgeIptal();
    // "Tahsilat": a collection of the document's customer.
    void SpeedButton10Click();
    // "Fiyatlar": past sale prices of the selected line's unit.
    void SpeedButton11Click(int selectedRow);
    // "Barkod": the camera reader.
    void SpeedButton12Click();

    // --- Payments ------------------------------------------------------------------
    // The customer's balance with this document, 2 decimals.
    double BelgeBakiyesi() const;
    // The cash or card amount changed or was left: with FFaturaTahsilatTamamla
    // the other amount completes the document balance (never below 0); the
    // totals are recomputed. Twice, so that a card price switch made by the
    // first recompute is reflected.
    void nakitEditChange();
    void nakitEditExit();
    void krediKartEditChange();
    void krediKartEditExit();
    // A bank was chosen: its card agreements, the first one chosen.
    void bankaChange(const QString& banka);

private:
    // DocumentUi, for the session.
    void message(const QString& title, const QString& text) override;
    void ask(const QString& title, const QString& text, Action onOk) override;
    void openYeniStok(std::function<void(const TStokKart&)> onOk) override;
    void openKampanyaSec(const KampanyaSecim& picker, std::function<void(int kampanyaID)> onOk) override;
    void saved(int kartNo, bool yazdir) override;

    void readRights();
    // Loads the stored document and takes it, with the payment it wrote for
    // itself, out of the customer's balance; returns that payment.
    std::optional<SalePayment> takeOutStoredDocument();
    // Ticks the boxes of the stored sale's closing payment.
    void showStoredPayment(const SalePayment& paid);
    StockPricing pricing();
    void StokEkle();
    void GelismisStokEkle();
    void cmdListedenEkle();
    void cmdSatirBilgileri(int row);
    void SatirBilgiTamam(int row, const TFaturaSatirObject& line);
    // Runs a callback's work; a database error has been shown already.
    void quietly(const std::function<void()>& work);
    // The completion pair of the cash and card fields.
    void completePayments(double& other, const double& self, bool balanceAgain);

    TvlDM& m_dm;
    FaturaFormUi& m_ui;
    const FaturaKind& m_kind;
    DocumentSession m_session;
    TActiveUser m_user;
    // Controls whose switch is off.
    QSet<QString> m_off;
    QStringList m_subeler;
    QStringList m_bankalar;
    QStringList m_kartAdlari;
};

} // namespace vl::client
