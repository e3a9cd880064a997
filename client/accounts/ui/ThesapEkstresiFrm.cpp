/*
 * Supplies what a generic server list needs to show an account statement: fetchStream asks for the
 * customer's stream, rows turns it into table rows and listShown sets the column widths. The
 * detail command starts from the table's selected row, fetches that invoice through runRemote and
 * opens its window, or shows the error, from the reply handler. The detailed statement is opened
 * with the same registry, customer and timeout.
 */
#include "client/accounts/ui/ThesapEkstresiFrm.h"

#include "client/accounts/ServerListRows.h"
#include "client/accounts/ui/TdetayliEkstreForm.h"
#include "client/accounts/ui/TekstreSatFatDetayFrm.h"
#include "client/core/ui/AskDialogs.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace vl::client {

namespace {

// ISLEMTIPI of a sales invoice.
constexpr int kSatisFaturasi = 2;

} // namespace

ThesapEkstresiFrm::ThesapEkstresiFrm(const ScreenRegistry& registry, int kartNo, QWidget* parent, int timeoutMs)
    : ServerListForm(registry, QStringLiteral("Hesap Ekstresi"), timeoutMs, parent)
    , m_registry(registry)
    , m_timeoutMs(timeoutMs)
{
    showCustomer(kartNo);
    connect(addButton(QStringLiteral("Detay"), "detayButton", 7, 2), &QPushButton::clicked, this,
            &ThesapEkstresiFrm::detay);
    connect(addButton(QStringLiteral("Detaylı Eks."), "detayliButton", 5, 1), &QPushButton::clicked, this,
            [this] { (new TdetayliEkstreForm(m_registry, customerKartNo(), this, m_timeoutMs))->open(); });
}

QByteArray ThesapEkstresiFrm::fetchStream(const ServerListFetch& fetch) const
{
    return fetch.fetch(ServerListFetch::Kind::Ekstre, customerKartNo());
}

ServerList ThesapEkstresiFrm::rows(const QByteArray& stream) const
{
    return ServerListRows::ekstre(stream);
}

void ThesapEkstresiFrm::listShown()
{
    grid()->horizontalHeader()->setMinimumSectionSize(75);
    grid()->horizontalHeader()->setSectionResizeMode(ServerListRows::EkstreIslem, QHeaderView::Stretch);
}

void ThesapEkstresiFrm::detay()
{
    // currentRow is -1 while no cell is current. toInt gives 0 for text that is not a number, so a
    // row without a readable kind is ignored as well.
    if (grid()->currentRow() < 0 || selectedText(ServerListRows::EkstreIslemTipi).toInt() != kSatisFaturasi)
        return;
    const int invoice = selectedText(ServerListRows::EkstreKartNo).toInt();
    // Key and debit are copied before the request starts, so the reply handler shows the figures
    // of the tapped row whatever the selection is by then.
    const QString borc = selectedText(ServerListRows::EkstreBorc);
    runRemote([invoice](const ServerListFetch& fetch) { return fetch.faturaDetay(0, invoice); },
              [this, borc](const Reply& reply) {
                  if (!reply.error.isEmpty()) {
                      vlMessageBox(QStringLiteral("Hata"), reply.error, this);
                      return;
                  }
                  TekstreSatFatDetayFrm::ShowFaturaDetayForm(0, reply.stream, borc, this);
              });
}

} // namespace vl::client
