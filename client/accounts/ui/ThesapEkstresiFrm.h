#pragma once

// "Hesap Ekstresi": the customer's account statement from the server.
// "Detay" on a sales-invoice row (kind 2) fetches its lines and opens
// "Fatura Detay" with the row's debit as the grand total; rows of other
// kinds do nothing. "Detaylı Eks." opens the detailed statement. See
// ServerListForm for the fetch. GUI thread only.

#include "client/accounts/ui/ServerListForm.h"

namespace vl::client {

class ThesapEkstresiFrm : public ServerListForm {
    Q_OBJECT

public:
    ThesapEkstresiFrm(const ScreenRegistry& registry, int kartNo, QWidget* parent = nullptr,
                      int timeoutMs = TvlClient::kDefaultTimeoutMs);

    int FKartNo() const { return customerKartNo(); }

protected:
    QByteArray fetchStream(const ServerListFetch& fetch) const override;
    ServerList rows(const QByteArray& stream) const override;
    void listShown() override;

private:
    void detay();

    const ScreenRegistry& m_registry;
    const int m_timeoutMs;
};

} // namespace vl::client
