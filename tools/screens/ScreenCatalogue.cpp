/*
 * Builds the list of screens to walk, each as a name and a function that opens the screen only
 * when the tour calls it. Some cases go through the registry by screen id and others run a factory
 * that constructs the dialog. Small builders turn typed requests into the argument maps, using the
 * keys of ScreenFixture, so the stored documents a case names are the rows that fixture inserts.
 * The arguments are computed once, when the list is first asked for, while the windows are created
 * anew at each opening. The fixture must therefore be alive when a case is opened.
 */
#include "ScreenCatalogue.h"

#include "ScreenFixture.h"

#include "client/accounts/ReportSql.h"
#include "client/accounts/ui/TcekFrm.h"
#include "client/accounts/ui/TdetayliEkstreForm.h"
#include "client/accounts/ui/TekstreSatFatDetayFrm.h"
#include "client/accounts/ui/TelfeneriForm.h"
#include "client/accounts/ui/TlocationForm.h"
#include "client/accounts/ui/TmusteriMenuForm.h"
#include "client/accounts/ui/TsenetFrm.h"
#include "client/accounts/ui/TvisaFrm.h"
#include "client/accounts/ui/TyeniCariForm.h"
#include "client/accounts/ui/TziyaretForm.h"
#include "client/core/db/TvlDM.h"
#include "client/documents/ui/TsiparisSevkFrm.h"
#include "client/documents/ui/TstokFiyatForm.h"
#include "client/documents/ui/TtalepSatislarForm.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/FaturaFormRequest.h"
#include "client/shell/ListPrintRequest.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ReportViewRequest.h"
#include "client/shell/SatisFiyatlariRequest.h"
#include "client/shell/StockFormRequest.h"
#include "client/shell/ui/AdminPasswordForm.h"
#include "client/shell/ui/TadminForm.h"
#include "client/shell/ui/TbuttonForm.h"
#include "client/shell/ui/TdepoSecFrm.h"
#include "client/shell/ui/TkasaSecFrm.h"
#include "client/shell/ui/TloginForm.h"
#include "client/shell/ui/TmainForm.h"
#include "client/shell/ui/TuserPropForm.h"
#include "client/shell/ui/TyetkilerForm.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace vl::test {

namespace {

using vl::client::ScreenRegistry;
using vl::client::ShellScreen;
using vl::client::TEditType;

using F = ScreenFixture;

// A case opened through the registry. With no args the screen gets an empty map, as when it is
// started without a document.
ScreenCase registered(const char* name, ShellScreen id, QVariantMap args = {})
{
    // The id goes in twice: the function needs it to open the screen, and the last field tells a
    // reader of the list which registered screen is covered. Both captures are copies, so the case
    // can be opened any number of times after this call has returned.
    return {QString::fromUtf8(name), [id, args](const ScreenRegistry& r, QWidget* host) { r.open(id, args, host); },
            id};
}

// A registered list screen with text searched as soon as it shows, so that
// its rows are walked too (the screen without rows is a case of its own).
ScreenCase searched(const char* name, ShellScreen id, const char* text)
{
    // Only the pointer text is captured, not its characters, so it must outlive the list; a string
    // literal does.
    return {QString::fromUtf8(name),
            [id, text](const ScreenRegistry& r, QWidget* host) {
                // Open first: the search below looks for the box among the children of host, and
                // before this call the new window is not there.
                r.open(id, {}, host);
                // The search goes down through all descendants of host, windows parented to it
                // included, so it can also meet a box in a window opened earlier.
                for (auto* box : host->findChildren<QLineEdit*>(QStringLiteral("firmaAdi"))) {
                    // The box and the button are matched through their common window, so the text
                    // never goes into one window and the click to another.
                    QWidget* window = box->window();
                    auto* search = window->findChild<QPushButton*>(QStringLiteral("searchButton"));
                    // A window that is hidden, or has no button of that name, is passed over; the
                    // case then simply shows the screen without a search.
                    if (!window->isVisible() || !search)
                        continue;
                    // The text must be in place before the click, which starts the search with
                    // what the box holds. With "ARK" the fixture has at least customers 5 and 6,
                    // whose names begin with it.
                    box->setText(QString::fromUtf8(text));
                    search->click();
                }
            },
            id};
}

// A window made directly, as its opener makes it.
ScreenCase made(const char* name, std::function<QDialog*(const ScreenRegistry&, QWidget*)> make)
{
    // The factory is kept by value and run at each opening, so each walk gets a new dialog. No
    // registered screen stands behind it, hence the nullopt at the end.
    return {QString::fromUtf8(name),
            [make](const ScreenRegistry& r, QWidget* host) {
                QDialog* d = make(r, host);
                // Nobody keeps the pointer, so the dialog has to delete itself when it is closed
                // or rejected; otherwise hidden dialogs would pile up under host during the tour.
                d->setAttribute(Qt::WA_DeleteOnClose);
                // open() returns at once. exec() would wait here for the dialog to end, and the
                // tour could never press its buttons.
                d->open();
            },
            std::nullopt};
}

// Wraps another case and changes nothing but the flag, so it combines with any of the makers
// above.
ScreenCase first(ScreenCase c)
{
    c.endsProgram = true;
    return c;
}

// Arguments for a customer's screens. The defaults describe a new document; for a stored one pass
// the edit type and its number, as in cari(F::kDebtor, TEditType::edtView, F::kCollection), which
// gives kartNo 1 and belgeNo 1.
QVariantMap cari(int kartNo, TEditType edit = TEditType::edtAdd, int belgeNo = 0)
{
    vl::client::CariScreenRequest r;
    r.kartNo = kartNo;
    r.editType = edit;
    r.belgeNo = belgeNo;
    return r.toArgs();
}

// Arguments for a sales invoice of the debtor, new or stored depending on edit.
QVariantMap fatura(TEditType edit)
{
    vl::client::FaturaFormRequest r;
    r.faturaType = vl::client::TFaturaType::ftSatis;
    r.cariKartNo = F::kDebtor;
    r.editType = edit;
    // A new invoice has no key yet and gets 0; edtEdit and edtView both get F::kInvoice, the
    // invoice that the fixture stores for this same customer.
    r.kartNo = edit == TEditType::edtAdd ? 0 : F::kInvoice;
    return r.toArgs();
}

// Arguments for the stock documents. Transfers and requests are named by kartNo; the stored count
// is named by sayimAdi with kartNo 0, so that text must equal the stored name to the letter, which
// F::countName() ensures.
QVariantMap stock(TEditType edit, int kartNo, const QString& sayimAdi = {})
{
    vl::client::StockFormRequest r;
    r.editType = edit;
    r.kartNo = kartNo;
    r.sayimAdi = sayimAdi;
    return r.toArgs();
}

// Composes a finished report request for the debtor on the fixture's day.
vl::client::ReportViewRequest report(vl::client::TReportType kind, int code)
{
    // The date is that of the stored invoice and collection, so change it together with the
    // fixture's. value() takes it for granted that compose gave a result: pass only a kind and
    // code it accepts, because a failure here stops the whole list from being built and not just
    // one case.
    return vl::client::ReportSql::compose(kind, code, F::kDebtor, F::longName(QStringLiteral("ÖZDEMİR")),
                                          QDate(2024, 6, 3))
        .value();
}

// Lists the cases in the order they are to be walked. The request maps are evaluated right here,
// whereas the bodies of the lambdas wait for the opening; that is why AdminPassword may ask vlDM()
// for the settings path, which needs the data module to be set by then.
std::vector<ScreenCase> makeCases()
{
    using vl::client::TPrintType;
    using vl::client::TReportType;
    namespace c = vl::client;
    // Names end up in the tour's labels, so keep them distinct. One screen may appear several
    // times, once for each state worth seeing: StockCount, for instance, is opened empty and again
    // with the stored count.
    return {
        // The shell's own windows.
        first(made("Login", [](const ScreenRegistry& r, QWidget* p) { return new c::TloginForm(r, p); })),
        made("AdminPassword",
             [](const ScreenRegistry&, QWidget* p) { return new c::AdminPasswordForm(c::vlDM().settingsPath(), p); }),
        first(made("MainMenu", [](const ScreenRegistry& r, QWidget* p) { return new c::TmainForm(r, p); })),
        made("AdminMenu", [](const ScreenRegistry& r, QWidget* p) { return new c::TadminForm(r, p); }),
        made("Rights", [](const ScreenRegistry&, QWidget* p) { return new c::TyetkilerForm(p); }),
        made("Buttons", [](const ScreenRegistry&, QWidget* p) { return new c::TbuttonForm(p); }),
        made("UserDetails", [](const ScreenRegistry&, QWidget* p) { return new c::TuserPropForm(-1, p); }),
        made("WarehousePicker", [](const ScreenRegistry&, QWidget* p) { return new c::TdepoSecFrm(p); }),
        made("CashBoxPicker", [](const ScreenRegistry&, QWidget* p) { return new c::TkasaSecFrm(p); }),
        // Every registered screen.
        registered("CustomerVisit", ShellScreen::CustomerVisit),
        registered("OrderDispatch", ShellScreen::OrderDispatch),
        registered("StockRequest", ShellScreen::StockRequest),
        registered("StockRequestView", ShellScreen::StockRequest, stock(TEditType::edtView, F::kRequest)),
        registered("WarehouseTransfer", ShellScreen::WarehouseTransfer),
        registered("WarehouseTransferEdit", ShellScreen::WarehouseTransfer, stock(TEditType::edtEdit, F::kTransfer)),
        registered("WarehouseTransferView", ShellScreen::WarehouseTransfer, stock(TEditType::edtView, F::kTransfer)),
        registered("StockCount", ShellScreen::StockCount),
        registered("StockCountView", ShellScreen::StockCount, stock(TEditType::edtView, 0, F::countName())),
        registered("PriceCheck", ShellScreen::PriceCheck),
        registered("Reports", ShellScreen::Reports),
        registered("Tools", ShellScreen::Tools),
        registered("Download", ShellScreen::Download),
        registered("ManualSend", ShellScreen::ManualSend),
        registered("DayEndCheck", ShellScreen::DayEndCheck),
        registered("DayClose", ShellScreen::DayClose),
        registered("DatabaseForm", ShellScreen::DatabaseForm),
        registered("Settings", ShellScreen::Settings),
        registered("Users", ShellScreen::Users),
        registered("PrintDialog", ShellScreen::PrintDialog,
                   c::PrintDialogRequest{TPrintType::ptFatura, F::kInvoice, c::TFaturaType::ftSatis}.toArgs()),
        registered("PrintDialogCollection", ShellScreen::PrintDialog,
                   c::PrintDialogRequest{TPrintType::ptTahsilat, F::kCollection, c::TFaturaType::ftSatis}.toArgs()),
        registered("ListPrint", ShellScreen::ListPrint,
                   c::ListPrintRequest{c::ListPrintRequest::kListLayout, QStringLiteral("SATIŞ RAPORLARI"),
                                       report(TReportType::rtSatis, 0).detaySql}
                       .toArgs()),
        registered("FaturaForm", ShellScreen::FaturaForm, fatura(TEditType::edtAdd)),
        registered("FaturaFormEdit", ShellScreen::FaturaForm, fatura(TEditType::edtEdit)),
        registered("FaturaFormView", ShellScreen::FaturaForm, fatura(TEditType::edtView)),
        registered("CariBilgi", ShellScreen::CariBilgi, cari(F::kDebtor)),
        registered("Tahsilat", ShellScreen::Tahsilat, cari(F::kDebtor)),
        registered("TahsilatEdit", ShellScreen::Tahsilat, cari(F::kDebtor, TEditType::edtEdit, F::kCollection)),
        registered("TahsilatView", ShellScreen::Tahsilat, cari(F::kDebtor, TEditType::edtView, F::kCollection)),
        registered("HesapEkstresi", ShellScreen::HesapEkstresi, cari(F::kDebtor)),
        registered("VadesiGecenFaturalar", ShellScreen::VadesiGecenFaturalar, cari(F::kDebtor)),
        registered("CariSec", ShellScreen::CariSec),
        registered("AracDepo", ShellScreen::AracDepo),
        registered("MusteriList", ShellScreen::MusteriList),
        searched("CariSecFound", ShellScreen::CariSec, "ARK"),
        searched("MusteriListFound", ShellScreen::MusteriList, "ARK"),
        registered("SatisFiyatlari", ShellScreen::SatisFiyatlari,
                   c::SatisFiyatlariRequest{F::kDebtor, F::kUnit, F::longName(QStringLiteral("ÇİKOLATALI"))}.toArgs()),
        registered("ReportBuilder", ShellScreen::ReportBuilder,
                   c::ReportViewRequest::builderArgs(TReportType::rtSatis)),
        registered("ReportBuilderCollections", ShellScreen::ReportBuilder,
                   c::ReportViewRequest::builderArgs(TReportType::rtTahsilat)),
        registered("ReportView", ShellScreen::ReportView, report(TReportType::rtSatis, 0).toArgs()),
        registered("ReportViewCollections", ShellScreen::ReportView, report(TReportType::rtTahsilat, 0).toArgs()),
        registered("ReportViewCounts", ShellScreen::ReportView, report(TReportType::rtSayim, 4).toArgs()),
        registered("ActivityReport", ShellScreen::ActivityReport),
        // Windows screens make directly.
        made("VisitMenu",
             [](const ScreenRegistry& r, QWidget* p) { return new c::TmusteriMenuForm(r, F::kDebtor, p); }),
        made("OrderDispatchForm",
             [](const ScreenRegistry& r, QWidget* p) { return new c::TsiparisSevkFrm(r, F::kOrder, p); }),
        made("SalesProposal", [](const ScreenRegistry&, QWidget* p) { return new c::TtalepSatislarForm(p); }),
        made("NewCustomer", [](const ScreenRegistry&, QWidget* p) { return new c::TyeniCariForm(p); }),
        made("VisitNote", [](const ScreenRegistry&, QWidget* p) { return new c::TziyaretForm(F::kDebtor, 0, 0, p); }),
        made("Cheque", [](const ScreenRegistry&, QWidget* p) { return new c::TcekFrm(p); }),
        made("Note", [](const ScreenRegistry&, QWidget* p) { return new c::TsenetFrm(p); }),
        made("Card", [](const ScreenRegistry&, QWidget* p) { return new c::TvisaFrm(p); }),
        made("DetailedStatement",
             [](const ScreenRegistry& r, QWidget* p) { return new c::TdetayliEkstreForm(r, F::kDebtor, p); }),
        made("InvoiceLines",
             [](const ScreenRegistry&, QWidget* p) { return new c::TekstreSatFatDetayFrm(0, {}, {}, p); }),
        made("Torch", [](const ScreenRegistry&, QWidget* p) { return new c::TelfeneriForm(p); }),
        made("Location", [](const ScreenRegistry&, QWidget* p) { return new c::TlocationForm(p); }),
        made("PriceChange",
             [](const ScreenRegistry&, QWidget* p) { return new c::TstokFiyatForm(F::kStock, F::kUnit, p); }),
    };
}

} // namespace

// Returns the same list at every call; the reference stays good until the program ends.
const std::vector<ScreenCase>& screenCases()
{
    // Built at the first call and not at program start, so the strings and requests are not made
    // during static initialisation. If building throws, the next call tries again.
    static const std::vector<ScreenCase> cases = makeCases();
    return cases;
}

} // namespace vl::test
