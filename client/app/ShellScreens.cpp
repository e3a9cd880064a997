/*
 * Fills the registry with one opener for each screen and with the maker of the background sending
 * session. Most openers are built by ScreenRegistry::dialog from a factory, whose arguments a
 * request type decodes with fromArgs, and for two screens also from a function that reads the
 * answer out of the form. The order dispatch, the customer visit and the activity report have
 * hand-written openers, since they chain windows or pass the call on. Many lambdas keep a
 * reference to the registry, which must therefore outlive every screen, and the data module must
 * be set before registration starts.
 */
#include "client/app/ShellScreens.h"

#include "client/accounts/ReportSql.h"
#include "client/accounts/ui/TCariSecFrm.h"
#include "client/accounts/ui/TaracDepoFrm.h"
#include "client/accounts/ui/TaraclarFrm.h"
#include "client/accounts/ui/TcariBilgiForm.h"
#include "client/accounts/ui/ThesapEkstresiFrm.h"
#include "client/accounts/ui/TmusteriListForm.h"
#include "client/accounts/ui/TmusteriMenuForm.h"
#include "client/accounts/ui/TreportBaseFrm.h"
#include "client/accounts/ui/TreportViewFrm.h"
#include "client/accounts/ui/TstokSatisFiyatlariForm.h"
#include "client/accounts/ui/TtahsilatForm.h"
#include "client/accounts/ui/TvadesiGecenFaturalarForm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/download/ui/TdataUpForm.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/TAskForm.h"
#include "client/core/upload/SendingSession.h"
#include "client/core/upload/ui/TdataSendFrm.h"
#include "client/core/upload/ui/TgunKapatForm.h"
#include "client/core/upload/ui/TgunSonuForm.h"
#include "client/documents/ui/TdepoHareketFrm.h"
#include "client/documents/ui/TfaturaForm.h"
#include "client/documents/ui/TfiyatGorFrm.h"
#include "client/documents/ui/TsayimFrm.h"
#include "client/documents/ui/TsevkiyatSiparisSecForm.h"
#include "client/documents/ui/TsiparisSevkFrm.h"
#include "client/documents/ui/TtalepFrm.h"
#include "client/printing/FileBluetoothManager.h"
#include "client/printing/ui/ListPrintScreen.h"
#include "client/printing/ui/TbluetoothPrinter.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/PrintDialogAnswer.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/SatisFiyatlariRequest.h"
#include "client/shell/StockFormRequest.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "client/shell/ui/TayarlarForm.h"
#include "client/shell/ui/TraporlarFrm.h"
#include "client/shell/ui/TuserListForm.h"
#include "client/shell/ui/TveriTabaniForm.h"

#include <QCoreApplication>

#include <memory>

namespace vl::client {

namespace {

// The answer of the picker alone: the chosen key, 0 when none was chosen.
const QString kKartNo = QStringLiteral("kartNo");

// The picker; on a pick the visit menu of that customer. done runs when the
// menu closes, or when the picker closes without a pick.
void openCustomerVisit(const ScreenRegistry& registry, QWidget* parent, ScreenRegistry::Done done)
{
    // open() does not wait for the user, so this function returns while the picker is still on
    // screen; everything after that happens in the two connected lambdas.
    auto* picker = new TCariSecFrm(parent);
    // Shared by both lambdas, which run after this function has returned, so a local variable
    // would no longer exist. It tells the finished handler whether the menu has taken over the
    // duty to call done.
    auto picked = std::make_shared<bool>(false);
    QObject::connect(picker, &TCariSecFrm::OnOkClick, picker, [&registry, parent, picker, picked, done](int key) {
        // The signal alone does not count as a pick. Without one the flag stays false, and the
        // finished handler below reports Rejected.
        if (!picker->picked())
            return;
        *picked = true;
        // The menu gets the picker's parent and not the picker itself, so it does not disappear
        // together with the picker.
        auto* menu = new TmusteriMenuForm(registry, key, parent);
        // The menu's own result is ignored: once a customer was picked, the visit is reported as
        // Accepted, however the menu was closed.
        QObject::connect(menu, &QDialog::finished, menu, [done](int) {
            if (done)
                done(QDialog::Accepted, {});
        });
        menu->open();
    });
    // Stays silent after a pick, because the menu will call done when it closes; otherwise the
    // caller would hear of the end while the visit is still going on, and then a second time. This
    // relies on OnOkClick being emitted before finished.
    QObject::connect(picker, &QDialog::finished, picker, [picked, done](int) {
        if (!*picked && done)
            done(QDialog::Rejected, {});
    });
    picker->open();
}

} // namespace

// No window is created here. Each factory runs when its screen is opened and gets the parent for
// the new window as p.
void registerShellScreens(ScreenRegistry& registry)
{
    registry.add(ShellScreen::Settings, ScreenRegistry::dialog([](QWidget* p) { return new TayarlarForm(p); }));
    registry.add(ShellScreen::Users, ScreenRegistry::dialog([](QWidget* p) { return new TuserListForm(p); }));
    registry.add(ShellScreen::Download, ScreenRegistry::dialog([](QWidget* p) {
                     auto* form = new TdataUpForm(p);
                     // The form only emits its status text; this connection carries it to
                     // SetSendStatus. With the form itself as context, the connection ends when
                     // the form is destroyed.
                     QObject::connect(form, &TdataUpForm::sendStatusChanged, form,
                                      [](const QString& text) { SetSendStatus(text); });
                     return form;
                 }));
    // The registry is handed to the forms that open further screens through it. It is captured by
    // reference, not copied, so screens registered later are found as well.
    registry.add(ShellScreen::DatabaseForm,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TveriTabaniForm(registry, p); }));
    registry.add(ShellScreen::Reports,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TraporlarFrm(registry, p); }));
    registry.add(ShellScreen::ManualSend, ScreenRegistry::dialog([](QWidget* p) { return new TdataSendFrm(p); }));
    registry.add(ShellScreen::DayEndCheck, ScreenRegistry::dialog([](QWidget* p) { return new TgunSonuForm(p); }));
    registry.add(ShellScreen::DayClose, ScreenRegistry::dialog([](QWidget* p) { return new TgunKapatForm(p); }));
    registry.add(ShellScreen::PrintDialog,
                 ScreenRegistry::dialog(
                     [](QWidget* p, const QVariantMap& args) {
                         // The arguments arrive as a QVariantMap, so the caller needs no knowledge
                         // of the form's class. The request turns them into the print type, the
                         // customer or document key and the document kind that the printer form
                         // takes.
                         const PrintDialogRequest r = PrintDialogRequest::fromArgs(args);
                         return new TbluetoothPrinter(vlDM(),
                                                      std::make_shared<FileBluetoothManager>(vlDM().homeFolder()),
                                                      {r.printType, r.kartNo, r.faturaType}, p);
                     },
                     [](const QDialog& form) {
                         // The cast relies on the form being the one made by the factory just
                         // above; if that factory returns another class, this function has to
                         // change with it. The values are read from the form, so it must still
                         // exist at this point.
                         const auto& dialog = static_cast<const TbluetoothPrinter&>(form);
                         return PrintDialogAnswer{dialog.deviceName(), dialog.secure()}.toValues();
                     }));
    // Unlike in the factories, vlDM() is called here during registration, and so is
    // applicationDirPath(), which needs the QCoreApplication. Only the Bluetooth manager is made
    // later, when the inner lambda is called.
    registry.add(ShellScreen::ListPrint,
                 listPrintScreen(
                     registry, vlDM(), [] { return std::make_shared<FileBluetoothManager>(vlDM().homeFolder()); },
                     QCoreApplication::applicationDirPath()));
    registry.add(ShellScreen::FaturaForm, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TfaturaForm(registry, FaturaFormRequest::fromArgs(args), p);
                 }));
    registry.add(ShellScreen::StockCount, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TsayimFrm(registry, StockFormRequest::fromArgs(args), p);
                 }));
    registry.add(ShellScreen::Tahsilat, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TtahsilatForm(registry, CariScreenRequest::fromArgs(args), p);
                 }));
    // The statement needs just the customer key, so the rest of the CariScreenRequest is dropped;
    // the collection screen above takes the whole request.
    registry.add(ShellScreen::HesapEkstresi, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new ThesapEkstresiFrm(registry, CariScreenRequest::fromArgs(args).kartNo, p);
                 }));
    registry.add(ShellScreen::SatisFiyatlari, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TstokSatisFiyatlariForm(registry, SatisFiyatlariRequest::fromArgs(args), p);
                 }));
    // The menu learns the picker has closed (and lets the sender go on) before
    // the dispatch form opens: the dispatch runs with sending active.
    registry.add(
        ShellScreen::OrderDispatch, [&registry](QWidget* p, const QVariantMap&, const ScreenRegistry::Done& done) {
            // The picker is built first because it is the one that knows whether there are orders
            // waiting.
            auto* picker = new TsevkiyatSiparisSecForm(p);
            if (!picker->hasOrders()) {
                // The picker was never shown and has no finished handler yet, so deleting it
                // reports nothing. The message box takes its place, and its closing gives the
                // caller the Rejected answer, so done is also called when there was nothing to
                // choose.
                delete picker;
                TAskForm* box =
                    vlMessageBox(QStringLiteral("Sevkiyat"), QStringLiteral("Sevk Edilecek Bekleyen Sipariş Yok"), p);
                QObject::connect(box, &QDialog::finished, box, [done](int) {
                    if (done)
                        done(QDialog::Rejected, {});
                });
                return;
            }
            QObject::connect(picker, &QDialog::finished, picker, [&registry, p, picker, done](int result) {
                // Read before done runs, because done is the caller's code and the picker should
                // not be needed after it.
                const int siparisID = picker->FSiparisID();
                if (done)
                    done(result, {});
                // An id of 0 or below means that no order was chosen, and nothing more opens. The
                // dispatch form reports to nobody: done has already been called with the picker's
                // result. Its parent is p, since the picker is closing.
                if (siparisID > 0)
                    (new TsiparisSevkFrm(registry, siparisID, p))->open();
            });
            picker->open();
        });
    registry.add(ShellScreen::WarehouseTransfer,
                 ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TdepoHareketFrm(registry, StockFormRequest::fromArgs(args), p);
                 }));
    registry.add(ShellScreen::StockRequest, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TtalepFrm(registry, StockFormRequest::fromArgs(args), p);
                 }));
    registry.add(ShellScreen::CustomerVisit,
                 [&registry](QWidget* parent, const QVariantMap&, ScreenRegistry::Done done) {
                     openCustomerVisit(registry, parent, std::move(done));
                 });
    // The caller gets a map with one entry, so it can read the key without knowing the picker's
    // class; a closed picker without a choice still answers, with key 0.
    registry.add(ShellScreen::CariSec,
                 ScreenRegistry::dialog([](QWidget* p, const QVariantMap&) { return new TCariSecFrm(p); },
                                        [](const QDialog& form) {
                                            const auto& picker = static_cast<const TCariSecFrm&>(form);
                                            return QVariantMap{{kKartNo, picker.picked() ? picker.CariKartNo() : 0}};
                                        }));
    registry.add(ShellScreen::CariBilgi, ScreenRegistry::dialog([](QWidget* p, const QVariantMap& args) {
                     return new TcariBilgiForm(CariScreenRequest::fromArgs(args).kartNo, p);
                 }));
    registry.add(ShellScreen::VadesiGecenFaturalar,
                 ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TvadesiGecenFaturalarForm(registry, CariScreenRequest::fromArgs(args).kartNo, p);
                 }));
    registry.add(ShellScreen::AracDepo,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TaracDepoFrm(registry, p); }));
    registry.add(ShellScreen::MusteriList,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TmusteriListForm(registry, p); }));
    registry.add(ShellScreen::Tools, ScreenRegistry::dialog([](QWidget* p) { return new TaraclarFrm(p); }));
    // Each opening gets a Bluetooth manager of its own over the data module's home folder.
    registry.add(ShellScreen::PriceCheck, ScreenRegistry::dialog([&registry](QWidget* p) {
                     return new TfiyatGorFrm(registry, std::make_shared<FileBluetoothManager>(vlDM().homeFolder()), p);
                 }));
    // The builder needs only the kind of report from the arguments, while the view below decodes
    // the full request; both read their map through ReportViewRequest.
    registry.add(ShellScreen::ReportBuilder, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TreportBaseFrm(vlDM(), registry, ReportViewRequest::builderKind(args), p);
                 }));
    registry.add(ShellScreen::ReportView, ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TreportViewFrm(vlDM(), registry, ReportViewRequest::fromArgs(args), p);
                 }));
    // Has no window of its own: it opens the report view with the ready activity report and hands
    // done on, so the caller gets the view's answer. The arguments given by the caller are
    // ignored. The view is looked up when the screen is opened, so the order of the two
    // registrations does not matter.
    registry.add(ShellScreen::ActivityReport, [&registry](QWidget* p, const QVariantMap&, ScreenRegistry::Done done) {
        registry.open(ShellScreen::ReportView, ReportSql::faaliyet().toArgs(), p, std::move(done));
    });
    // Every call makes a new session over the current data module, and the unique_ptr makes the
    // caller its owner: the session lives as long as the caller keeps it.
    registry.setBackgroundSending([](bool autoSend) { return std::make_unique<SendingSession>(vlDM(), autoSend); });
}

} // namespace vl::client
