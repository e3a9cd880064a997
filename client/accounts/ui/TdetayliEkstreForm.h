#pragma once

// "Detaylı Hesap Ekstresi": the customer's statement line by line, with the
// goods, quantities and prices, from the server. See ServerListForm for the
// fetch. GUI thread only.

#include "client/accounts/ui/ServerListForm.h"

namespace vl::client {

class TdetayliEkstreForm : public ServerListForm {
    Q_OBJECT

public:
    TdetayliEkstreForm(const ScreenRegistry& registry, int kartNo, QWidget* parent = nullptr,
                       int timeoutMs = TvlClient::kDefaultTimeoutMs);

protected:
    QByteArray fetchStream(const ServerListFetch& fetch) const override;
    ServerList rows(const QByteArray& stream) const override;
};

} // namespace vl::client
