/*
 * Supplies the base form with the two steps that differ for the detailed statement: which kind of
 * data to fetch and how to turn the stream into rows.
 */
#include "client/accounts/ui/TdetayliEkstreForm.h"

#include "client/accounts/ServerListRows.h"

namespace vl::client {

TdetayliEkstreForm::TdetayliEkstreForm(const ScreenRegistry& registry, int kartNo, QWidget* parent, int timeoutMs)
    : ServerListForm(registry, QStringLiteral("Detaylı Hesap Ekstresi"), timeoutMs, parent)
{
    showCustomer(kartNo);
}

// Runs on the worker thread, so it uses only the customer's key and touches no widget.
QByteArray TdetayliEkstreForm::fetchStream(const ServerListFetch& fetch) const
{
    return fetch.fetch(ServerListFetch::Kind::DetayEkstre, customerKartNo());
}

ServerList TdetayliEkstreForm::rows(const QByteArray& stream) const
{
    return ServerListRows::detayliEkstre(stream);
}

} // namespace vl::client
