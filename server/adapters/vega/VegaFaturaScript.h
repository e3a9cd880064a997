#pragma once

// The T-SQL batch that writes one trade document into VEGA: the header, the
// customer's and the general ledger row, the customer's new balance, and per
// line the line row, the stock movement and the warehouse stock row (orders:
// the header, the lines and their open quantities). Keys of the rows just
// written come from SCOPE_IDENTITY(), and a server-made number is taken under
// an update lock from the numbers whose rest after the prefix is all digits,
// so neither VEGA's own users nor an odd number can disturb the batch. Pure:
// the look-ups (the customer's e-invoice flag, the salesperson's warehouse
// and cash box) are made by the adapter and handed in. Texts are N'...'
// literals; numbers come from numeric fields.

#include "vega/VegaFaturaKind.h"
#include "vega/VegaTables.h"

#include "records/RecordLayouts.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vl::server {

class VegaFaturaScript {
public:
    struct Context {
        VegaTables tables;
        // The prefix of a server-made number.
        QString numberPrefix;
        // The customer is an e-invoice user (sales invoices only).
        bool eFatura = false;
        // The salesperson's warehouse and cash box in the server store.
        qint32 depo = 1;
        qint32 kasa = 1;
    };

    // The prefix of server-made numbers: BELGEBASLIK, or "C00" when it is
    // empty, except for sales invoices, which keep an empty one.
    static QString numberPrefix(const VegaFaturaKind& kind, const QString& belgeBaslik);

    // The whole batch. A header without BELGENO is numbered by the batch.
    // Throws AdapterError for a number or date that cannot be written.
    static QString build(const VegaFaturaKind& kind, const records::TFaturaBaslikRecord& header,
                         const std::vector<records::TFaturaSatirRecord>& lines, const Context& context);

private:
    VegaFaturaScript(const VegaFaturaKind& kind, const records::TFaturaBaslikRecord& header, const Context& context);

    void addVariables();
    void addNumber();
    void addHeader();
    void addLedger();
    void addLine(const records::TFaturaSatirRecord& line);
    void set(const char* variable, const QString& value);
    void add(const QStringList& lines) { m_s << lines; }

    const VegaFaturaKind& m_kind;
    const records::TFaturaBaslikRecord& m_header;
    const Context& m_context;
    QStringList m_s;
};

} // namespace vl::server
