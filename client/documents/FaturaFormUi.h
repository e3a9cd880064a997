#pragma once

// What the document entry form's logic asks of its window: messages and
// questions, the dialogs of the document's own roads (stock picker, advanced
// add, the two basket pickers, camera, line editor, new stock card, campaign
// picker), the screens of the customer and printing side, and the end of the
// form. Every call returns at once; the logic goes on in the callbacks,
// which the window runs later on the GUI thread when the user answers. The
// window owns the dialogs it shows, so no callback runs after the window and
// its logic are gone. Tests answer with a script.

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TSiparisObject.h"
#include "client/core/kinds/TStokKart.h"
#include "client/documents/KampanyaSecim.h"
#include "client/documents/SatirBilgiLogic.h"
#include "client/documents/StockPricing.h"
#include "client/documents/StokListLogic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vl::client {

class FaturaFormUi {
public:
    using Action = std::function<void()>;

    virtual ~FaturaFormUi() = default;

    // The client's message box (vlMessageBox) with its title.
    virtual void message(const QString& title, const QString& text) = 0;
    // A question with its title: "Tamam" runs onOk, "İptal" nothing.
    virtual void ask(const QString& title, const QString& text, Action onOk) = 0;

    // The stock picker (TstokSecFrm); onOk gets the chosen unit's key (-1: none).
    virtual void openStokSec(const StockPricing& pricing, std::function<void(int birimKartNo)> onOk) = 0;
    // The advanced add dialog (TextStokEkleFrm); onOk gets its line.
    virtual void openExtStokEkle(const StockPricing& pricing, std::function<void(const TFaturaSatirObject&)> onOk) = 0;
    // The simple bulk entry (basit) or the picture catalogue; onOk gets the basket.
    virtual void openStokList(const StokListOptions& options, bool basit,
                              std::function<void(const QList<TSiparisObject>&)> onOk) = 0;
    // The camera reader (TReadBarkodForm); onOk gets the codes read.
    virtual void openKamera(std::function<void(const QStringList&)> onOk) = 0;
    // The line editor (TsatirBilgiFrm) on a copy of line; onOk gets the edited line.
    virtual void openSatirBilgi(const TFaturaSatirObject& line, const SatirBilgiOptions& options,
                                std::function<void(const TFaturaSatirObject&)> onOk) = 0;
    // The new stock card form (TyeniStokForm); onOk gets the card when it is saved.
    virtual void openYeniStok(std::function<void(const TStokKart&)> onOk) = 0;
    // The campaign picker (TkampanyaSecForm); onOk gets the chosen ID (0: none).
    virtual void openKampanyaSec(const KampanyaSecim& picker, std::function<void(int kampanyaID)> onOk) = 0;

    // The customer card (TcariBilgiForm) of customer kartNo.
    virtual void openCariBilgi(int kartNo) = 0;
    // The price check form (TfiyatGorFrm).
    virtual void openFiyatGor() = 0;
    // A new collection (TtahsilatForm) of customer kartNo at the visit's position.
    virtual void openTahsilat(int kartNo, double longitude, double latitude) = 0;
    // The customer's past sale prices of a unit (TstokSatisFiyatlariForm).
    virtual void openSatisFiyatlari(int cariID, int birimID, const QString& cinsi) = 0;
    // The print dialog ("Fatura Yazdır") for stored document kartNo of kind;
    // onClosed runs when it has closed.
    virtual void openPrintDialog(int kartNo, TFaturaType kind, Action onClosed) = 0;

    // A document was stored: the opener's OnOkClick.
    virtual void documentSaved() = 0;
    // Closes the form with OK (saved) or cancel.
    virtual void closeForm(bool saved) = 0;
};

} // namespace vl::client
