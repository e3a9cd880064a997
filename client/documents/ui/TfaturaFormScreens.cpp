// The dialogs and screens the document entry form opens for its logic. The
// stock windows of this folder are made here; the screens of other folders
// are asked of the screen registry by name.

#include "client/documents/ui/TfaturaForm.h"

#include "client/core/kinds/TPrintType.h"
#include "client/core/ui/AskDialogs.h"
#include "client/documents/FaturaFormLogic.h"
#include "client/documents/ui/StokListWindow.h"
#include "client/documents/ui/TReadBarkodForm.h"
#include "client/documents/ui/TextStokEkleFrm.h"
#include "client/documents/ui/TkampanyaSecForm.h"
#include "client/documents/ui/TsatirBilgiFrm.h"
#include "client/documents/ui/TstokSecFrm.h"
#include "client/documents/ui/TyeniStokForm.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/SatisFiyatlariRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

namespace vl::client {

void TfaturaForm::message(const QString& title, const QString& text)
{
    vlMessageBox(title, text, this);
}

// The answer arrives after this method has returned. Going through run() makes the logic work with
// the controls as they are at that moment and shows the result afterwards.
void TfaturaForm::ask(const QString& title, const QString& text, Action onOk)
{
    AskFor(
        title, text, nullptr, [this, onOk = std::move(onOk)](TAskForm*) { run(onOk); }, this);
}

// The pattern of the pickers below: the window is a child of this form, its answer is connected
// before it opens, and open() returns at once. With this form as the connection's context, no
// answer is delivered after the form is gone. Only the unit's number is passed on; the first
// argument is dropped.
void TfaturaForm::openStokSec(const StockPricing& pricing, std::function<void(int)> onOk)
{
    auto* form = new TstokSecFrm(pricing, this);
    connect(form, &TstokSecFrm::OnOkClick, this,
            [this, onOk = std::move(onOk)](int, int birimKartNo) { run([&] { onOk(birimKartNo); }); });
    form->open();
}

// run() calls onOk before it returns, so holding the line by reference inside the inner lambda is
// sound. A call put off until later would need its own copy.
void TfaturaForm::openExtStokEkle(const StockPricing& pricing, std::function<void(const TFaturaSatirObject&)> onOk)
{
    auto* form = new TextStokEkleFrm(pricing, this);
    connect(form, &TextStokEkleFrm::OnOkClick, this,
            [this, onOk = std::move(onOk)](const TFaturaSatirObject& line) { run([&] { onOk(line); }); });
    form->open();
}

void TfaturaForm::openStokList(const StokListOptions& options, bool basit,
                               std::function<void(const QList<TSiparisObject>&)> onOk)
{
    // This window takes its callback directly instead of through a signal, but the answer passes
    // through run() like the others.
    openStokListWindow(
        options, basit,
        [this, onOk = std::move(onOk)](const QList<TSiparisObject>& sepet) { run([&] { onOk(sepet); }); }, this);
}

void TfaturaForm::openKamera(std::function<void(const QStringList&)> onOk)
{
    auto* form = new TReadBarkodForm(this);
    // The codes go to the logic as one list in one run(), so the form is redrawn once per delivery
    // and not once per code.
    connect(form, &TReadBarkodForm::onAddBarkod, this,
            [this, onOk = std::move(onOk)](const QStringList& codes) { run([&] { onOk(codes); }); });
    form->open();
}

void TfaturaForm::openSatirBilgi(const TFaturaSatirObject& line, const SatirBilgiOptions& options,
                                 std::function<void(const TFaturaSatirObject&)> onOk)
{
    auto* form = new TsatirBilgiFrm(line, options, this);
    // The window hands back an edited line of its own. The document changes only when the logic's
    // onOk takes that line over.
    connect(form, &TsatirBilgiFrm::OnOkClick, this,
            [this, onOk = std::move(onOk)](const TFaturaSatirObject& edited) { run([&] { onOk(edited); }); });
    form->open();
}

void TfaturaForm::openYeniStok(std::function<void(const TStokKart&)> onOk)
{
    auto* form = new TyeniStokForm(this);
    connect(form, &TyeniStokForm::OnOkClick, this,
            [this, onOk = std::move(onOk)](const TStokKart& kart) { run([&] { onOk(kart); }); });
    form->open();
}

void TfaturaForm::openKampanyaSec(const KampanyaSecim& picker, std::function<void(int)> onOk)
{
    auto* form = new TkampanyaSecForm(picker, this);
    connect(form, &TkampanyaSecForm::OnOkClick, this,
            [this, onOk = std::move(onOk)](int kampanyaID) { run([&] { onOk(kampanyaID); }); });
    form->open();
}

// The customer card, price check, collection and past prices screens are opened without a
// callback, so closing them does not refresh this form. Figures they may have changed appear with
// the next showState.
void TfaturaForm::openCariBilgi(int kartNo)
{
    m_registry.open(ShellScreen::CariBilgi, CariScreenRequest{kartNo}.toArgs(), this);
}

void TfaturaForm::openFiyatGor()
{
    m_registry.open(ShellScreen::PriceCheck, this);
}

void TfaturaForm::openTahsilat(int kartNo, double longitude, double latitude)
{
    m_registry.open(ShellScreen::Tahsilat, CariScreenRequest{kartNo, longitude, latitude}.toArgs(), this);
}

void TfaturaForm::openSatisFiyatlari(int cariID, int birimID, const QString& cinsi)
{
    m_registry.open(ShellScreen::SatisFiyatlari, SatisFiyatlariRequest{cariID, birimID, cinsi}.toArgs(), this);
}

void TfaturaForm::openPrintDialog(int kartNo, TFaturaType kind, Action onClosed)
{
    // onClosed runs whatever the dialog's result was, so cancelling the print still lets the logic
    // go on. It is called directly and not through run(), so a number field in doubt cannot hold
    // it back.
    m_registry.open(ShellScreen::PrintDialog, PrintDialogRequest{TPrintType::ptFatura, kartNo, kind}.toArgs(), this,
                    [onClosed = std::move(onClosed)](int, const QVariantMap&) { onClosed(); });
}

void TfaturaForm::documentSaved()
{
    emit OnOkClick();
}

void TfaturaForm::closeForm(bool saved)
{
    // done() ends the dialog with the result the opener receives through finished(), without
    // passing through reject().
    done(saved ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace vl::client
