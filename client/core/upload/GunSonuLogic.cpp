/*
 * Compares what the device holds with what the server has logged, and puts back to unsent whatever
 * the server lacks. check drives it: buildStream packs the activity view into records, the server
 * answers with records of the same type, and applyAnswer turns these into ENTEGRE = 0 updates.
 * Nothing is uploaded here; clearing that flag makes TVLSender's selections find the documents
 * again. Texts for the result label go out through the callback as the steps proceed.
 */
#include "client/core/upload/GunSonuLogic.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/remote/SetUpFromSettings.h"
#include "client/core/upload/DataSendLogic.h"
#include "client/core/upload/TVLSender.h"

#include "records/FieldAccess.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

namespace vl::client {

using namespace records;

GunSonuLogic::GunSonuLogic(TvlDM& dm, int timeoutMs)
    : m_dm(dm)
    , m_timeoutMs(timeoutMs)
{
}

QString GunSonuLogic::needsUpdateText(int n)
{
    return QStringLiteral("%1 İşlem Güncellenmeli").arg(n);
}

QString GunSonuLogic::updatedText(int n)
{
    return QStringLiteral("%1 İşlem Güncellendi").arg(n);
}

QString GunSonuLogic::tableOfTip(int tip)
{
    // The view's own numbering of the kinds.
    static const char* const kTables[] = {
        "TBLSATFATBASLIK", "TBLSATFATIADEBASLIK", "TBLSATIRSBASLIK", "TBLALFATBASLIK", "TBLALFATIADEBASLIK",
        "TBLALIRSBASLIK",  "TBLALSIPBASLIK",      "TBLVERSIPBASLIK", "TBLCARIGIRIS",   "TBLSTOKCIKISBASLIK",
    };
    // TIP 1 is the first entry, so TIP 2 gives kTables[1], TBLSATFATIADEBASLIK. The range test
    // keeps a number from the server's answer from indexing outside the table.
    if (tip < 1 || tip > 10)
        return {};
    return QString::fromLatin1(kTables[tip - 1]);
}

QByteArray GunSonuLogic::buildStream()
{
    Query q;
    m_dm.openQ(QStringLiteral("Select TIP, KARTNO, CARIID, TUTARI, KAYITTARIHI from FAALIYET"), &q);
    QByteArray S;
    for (; !q.eof(); q.next()) {
        auto r = zeroed<TGunSonuRecord>();
        r.TIP = q.asInteger(QStringLiteral("TIP"));
        r.KARTNO = q.asInteger(QStringLiteral("KARTNO"));
        r.CARIID = q.asInteger(QStringLiteral("CARIID"));
        r.TUTARI = q.asDouble(QStringLiteral("TUTARI"));
        r.KAYITTARIHI = dayNumberFromVariant(q.value(QStringLiteral("KAYITTARIHI")));
        appendRecord(S, r);
    }
    return S;
}

void GunSonuLogic::check(const std::function<void(const QString&)>& label)
{
    // Held to the end of the function, so the sent flags cannot be changed by an upload step
    // between building the stream and applying the answer.
    const auto run = TVLSender::runLock();
    TvlClient client;
    setUpFromSettings(client, m_dm, m_timeoutMs);
    const QByteArray S = buildStream();
    client.testConnection();
    const QByteArray answer = client.vlServerMethodsClient().gunSonu(m_dm.activeUser().FPersonel, S);
    // The back office has all it was asked about; what the device has not
    // sent yet (transfers, counts, visits ... are not asked about) keeps the
    // day from being up to date.
    if (readRecords<TGunSonuRecord>(answer).empty()) {
        qint64 waiting = 0;
        for (qint64 n : DataSendLogic(m_dm, 0).count())
            waiting += n;
        if (waiting > 0) {
            label(waitingText(waiting));
            return;
        }
    }
    applyAnswer(answer, label);
}

QString GunSonuLogic::waitingText(qint64 n)
{
    return QStringLiteral("%1 İşlem Gönderilmeyi Bekliyor").arg(n);
}

int GunSonuLogic::applyAnswer(const QByteArray& answer, const std::function<void(const QString&)>& label)
{
    const std::vector<TGunSonuRecord> missing = readRecords<TGunSonuRecord>(answer);
    if (missing.empty()) {
        label(QString::fromUtf8(kUpToDateText));
        return 0;
    }
    const int n = int(missing.size());
    label(needsUpdateText(n));
    // All flags change together: an error part way leaves the earlier updates uncommitted, and the
    // label stays at the text from needsUpdateText because updatedText follows the commit.
    DbTransaction transaction(m_dm);
    for (const TGunSonuRecord& r : missing) {
        const QString table = tableOfTip(r.TIP);
        // Such a record has no local table to update, yet it is still part of n.
        if (table.isEmpty())
            continue;
        m_dm.ExecQ(QStringLiteral("UPDATE %1 SET ENTEGRE = 0 WHERE KARTNO = :KARTNO").arg(table), false, nullptr,
                   {{QStringLiteral("KARTNO"), r.KARTNO}});
    }
    transaction.commit();
    label(updatedText(n));
    return n;
}

} // namespace vl::client
