/*
 * Supplies ServerListForm with the two steps that differ per list, the server request for one
 * customer and stock unit and the parsing of its reply.
 */
#include "client/accounts/ui/TstokSatisFiyatlariForm.h"

#include "client/accounts/ServerListRows.h"

namespace vl::client {

// The request is copied into m_request because fetchStream still needs its numbers after the
// constructor returns.
TstokSatisFiyatlariForm::TstokSatisFiyatlariForm(const ScreenRegistry& registry, const SatisFiyatlariRequest& request,
                                                 QWidget* parent, int timeoutMs)
    : ServerListForm(registry, QStringLiteral("Satış Fiyatları"), timeoutMs, parent)
    , m_request(request)
{
    showStock(request.cariID, request.cinsi);
}

QByteArray TstokSatisFiyatlariForm::fetchStream(const ServerListFetch& fetch) const
{
    return fetch.fetch(ServerListFetch::Kind::SatisFiyatlari, m_request.cariID, m_request.birimID);
}

ServerList TstokSatisFiyatlariForm::rows(const QByteArray& stream) const
{
    return ServerListRows::satisFiyatlari(stream);
}

} // namespace vl::client
