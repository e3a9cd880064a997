#pragma once

// The T-SQL batch of one trade document in LOGO: the head that sets the
// batch's variables, the INVOICE row (invoices only), the stock fiche, the
// e-invoice or e-archive detail of a sales invoice (EFATURA, not LOGO GO 2),
// the customer and payment lines (invoices only), then the item lines with
// their discounts (LogoFaturaLines). Each row is tied to the rows it
// belongs to by the key its own insert gave, never by the table's largest
// key. The adapter makes the look-ups (the customer's e-invoice flag, the
// numbers) and hands in their results. Pure and thread-safe; a value that
// cannot be written throws AdapterError.

#include "logo/LogoFaturaKind.h"
#include "logo/LogoTables.h"

#include "records/RecordLayouts.h"
#include "records/UploadStreams.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vl::server {

class LogoFaturaScript {
public:
    struct Settings {
        bool logoGO2 = false;
        bool kdvDahil = false; // [GENEL] KDVDAHILFIYAT: prices include VAT
        bool eFatura = false;  // [GENEL] EFATURA
        bool sigara = false;   // [GENEL] SIGARA: VAT exception 806
    };
    struct Input {
        records::TFaturaBaslikRecord header; // as the adapter adjusted it (VAT included prices)
        std::vector<records::TFaturaSatirRecord> lines;
        double faturaTutari = 0; // the sum of quantity × price (and VAT when prices include it)
        QString faturaNo;        // the invoice's number
        QString fisNo;           // the stock fiche's number
        int eFaturaFlag = 0;     // 1: the customer takes e-invoices, 2: e-archive
    };

    // The upload as the batch writes it: the document amount summed from
    // the lines (their VAT included when the prices include it), and then
    // the header's VAT moved into its amount. Numbers and flag are left empty.
    static Input prepare(const records::FaturaStream& document, bool kdvDahil);

    static QString build(const LogoTables& tables, TFaturaTip tip, const Input& input, const Settings& settings);

    // The batch's variables, declared once at its top.
    static QStringList declarations();
};

} // namespace vl::server
