#pragma once

// The screens and actions the menus of the shell, and the screens of every
// part of the client, open. A screen never creates another subsystem's
// screen itself: it asks for one of these by name (with arguments where the
// screen takes some), and the program's screen registry knows which window
// (if any) stands behind it. A screen with no window registered behind it
// answers with a "not available" notice.

#include <QString>

namespace vl::client {

enum class ShellScreen {
    // The main menu's eight buttons.
    CustomerVisit,
    OrderDispatch,
    StockRequest,
    WarehouseTransfer,
    StockCount,
    PriceCheck,
    Reports,
    Tools,
    // Data exchange and the end of the day.
    Download,
    ManualSend,
    DayEndCheck,
    DayClose,
    // Database maintenance and administration.
    DatabaseForm,
    Settings,
    Users,
    // Screens other screens open, with arguments.
    PrintDialog,
    // A list printed on a paired printer picked first (ListPrintRequest).
    ListPrint,
    // The document entry form (FaturaFormRequest).
    FaturaForm,
    // The customer card, a collection and the account statement
    // (CariScreenRequest).
    CariBilgi,
    Tahsilat,
    HesapEkstresi,
    // A customer's overdue invoices from the server (CariScreenRequest).
    VadesiGecenFaturalar,
    // The customer picker alone: answers "kartNo", 0 when none was chosen.
    CariSec,
    // The report menu's vehicle depot stock and customer list.
    AracDepo,
    MusteriList,
    // A customer's past sale prices of a unit (SatisFiyatlariRequest).
    SatisFiyatlari,
    // The report builder of a kind and the report viewer (ReportViewRequest),
    // and the activity report in the viewer.
    ReportBuilder,
    ReportView,
    ActivityReport,
};

// The name the user knows the screen by.
QString shellScreenCaption(ShellScreen screen);

// The notice shown for a screen with no window registered behind it.
QString notAvailableTitle();
QString notAvailableText(ShellScreen screen);

} // namespace vl::client
