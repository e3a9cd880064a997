#pragma once

// The sales proposal of the stock request without its widgets: what the
// salesperson sold from the vehicle's warehouse, as the server proposes it
// (remote method createTalepFatura, a run of 16-byte TTalepSatirRecord),
// shown for every unit of every stock card (the proposed ones with their
// quantity, all others with 0) beside the stock on hand in the unit; and the
// quantities the salesperson types, handed to the request as data. The
// proposal is carried into SQL through a temporary table filled by bound
// inserts, so its size is not limited by SQL text.
//
// fetch runs on a worker thread (it blocks on the network); the rest on the
// GUI thread. Throws RemoteError (fetch) and DbError.
//
//     const QByteArray reply = TalepSatislarLogic::fetch(dm);  // worker
//     logic.FillProposal(reply);                               // GUI thread
//     request.AddProposal(logic.chosen(adetTexts));

#include "client/core/kinds/TSiparisObject.h"
#include "client/core/remote/TvlClient.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vl::client {

class TvlDM;

struct TalepOneriRow {
    int birimID = 0;
    int stokID = 0;
    QString cinsi;
    QString birimAdi;
    // The proposed quantity: 0 for a unit the server did not propose.
    double miktar = 0;
    double depo = 0;
    // "Satış : <quantity> <unit>" and "Depo : <stock> <unit>".
    QString satisText;
    QString depoText;
};

class TalepSatislarLogic {
public:
    // dm must outlive this.
    explicit TalepSatislarLogic(TvlDM& dm);

    // Asks the server of the settings file for the signed-in salesperson's
    // proposal (warehouse FDepo, salesperson FPersonel). Any thread.
    static QByteArray fetch(TvlDM& dm, int timeoutMs = TvlClient::kDefaultTimeoutMs);

    // Replaces the rows by the proposal in reply, read while 16 bytes remain.
    void FillProposal(const QByteArray& reply);
    const QList<TalepOneriRow>& rows() const { return m_rows; }

    // The typed quantities (one text per row, in row order; empty or no
    // number is 0) rounded to 2 decimals; only those above 0.
    QList<TSiparisObject> chosen(const QStringList& adetTexts) const;

private:
    TvlDM& m_dm;
    QList<TalepOneriRow> m_rows;
};

} // namespace vl::client
