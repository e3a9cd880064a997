#pragma once

// "Vadesi Geçen Faturalar": the customer's overdue invoices from the
// server. "Detay" fetches the selected invoice's lines and opens "Fatura
// Detay" with the row's amount as the grand total. See ServerListForm for
// the fetch. GUI thread only.

#include "client/accounts/ui/ServerListForm.h"

namespace vl::client {

class TvadesiGecenFaturalarForm : public ServerListForm {
    Q_OBJECT

public:
    TvadesiGecenFaturalarForm(const ScreenRegistry& registry, int kartNo, QWidget* parent = nullptr,
                              int timeoutMs = TvlClient::kDefaultTimeoutMs);

protected:
    QByteArray fetchStream(const ServerListFetch& fetch) const override;
    ServerList rows(const QByteArray& stream) const override;

private:
    void detay();
};

} // namespace vl::client
