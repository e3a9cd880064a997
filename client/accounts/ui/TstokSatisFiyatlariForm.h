#pragma once

// "Satış Fiyatları": the past sale prices of one stock unit to one
// customer, from the server (a compressed reply). See ServerListForm for
// the fetch. GUI thread only.

#include "client/accounts/ui/ServerListForm.h"
#include "client/shell/SatisFiyatlariRequest.h"

namespace vl::client {

class TstokSatisFiyatlariForm : public ServerListForm {
    Q_OBJECT

public:
    TstokSatisFiyatlariForm(const ScreenRegistry& registry, const SatisFiyatlariRequest& request,
                            QWidget* parent = nullptr, int timeoutMs = TvlClient::kDefaultTimeoutMs);

protected:
    QByteArray fetchStream(const ServerListFetch& fetch) const override;
    ServerList rows(const QByteArray& stream) const override;

private:
    const SatisFiyatlariRequest m_request;
};

} // namespace vl::client
