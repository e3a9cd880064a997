/*
 * Shows one customer's list from the server and opens the details of the selected row.
 * ServerListForm drives the list through fetchStream and rows, while detay makes a second request
 * of its own through runRemote.
 */
#include "client/accounts/ui/TvadesiGecenFaturalarForm.h"

#include "client/accounts/ServerListRows.h"
#include "client/accounts/ui/TekstreSatFatDetayFrm.h"
#include "client/core/ui/AskDialogs.h"

#include <QPushButton>
#include <QTableWidget>

namespace vl::client {

TvadesiGecenFaturalarForm::TvadesiGecenFaturalarForm(const ScreenRegistry& registry, int kartNo, QWidget* parent,
                                                     int timeoutMs)
    : ServerListForm(registry, QStringLiteral("Vadesi Geçen Faturalar"), timeoutMs, parent)
{
    showCustomer(kartNo);
    connect(addButton(QStringLiteral("Detay"), "detayButton", 7, 2), &QPushButton::clicked, this,
            &TvadesiGecenFaturalarForm::detay);
}

QByteArray TvadesiGecenFaturalarForm::fetchStream(const ServerListFetch& fetch) const
{
    return fetch.fetch(ServerListFetch::Kind::VadesiGecen, customerKartNo());
}

ServerList TvadesiGecenFaturalarForm::rows(const QByteArray& stream) const
{
    return ServerListRows::vadesiGecen(stream);
}

// Does nothing without a selected row. The number and the amount are read before the request and
// captured by value, so the details match the row chosen even if the selection changes before the
// reply arrives.
void TvadesiGecenFaturalarForm::detay()
{
    if (grid()->currentRow() < 0)
        return;
    const int invoice = selectedText(ServerListRows::VgKartNo).toInt();
    const QString tutari = selectedText(ServerListRows::VgTutari);
    runRemote([invoice](const ServerListFetch& fetch) { return fetch.faturaDetay(0, invoice); },
              [this, tutari](const Reply& reply) {
                  // A failed request is reported here and the detail form is not opened, as there
                  // is no usable stream to give it.
                  if (!reply.error.isEmpty()) {
                      vlMessageBox(QStringLiteral("Hata"), reply.error, this);
                      return;
                  }
                  TekstreSatFatDetayFrm::ShowFaturaDetayForm(0, reply.stream, tutari, this);
              });
}

} // namespace vl::client
