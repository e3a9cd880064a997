/*
 * Runs one data download from the server into the local database and reports how it ended. run()
 * drives it: Start() fetches the record counts and removes sent data, the steps follow in their
 * fixed order, and the queued writes are drained before Finish() renews the region balance and the
 * settings are saved. Exceptions from these stages become the outcome, step and error of the
 * Result. The cancel flag is shared with the remote client and checked before each step and each
 * fetch.
 */
#include "client/core/download/DownloadEngine.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/download/DownloadSettings.h"
#include "client/core/download/DownloadStepTexts.h"
#include "client/core/download/SentDataCleanup.h"
#include "client/core/download/StopWatch.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/remote/ReplyPayload.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"

#include "core/Clock.h"
#include "core/Error.h"
#include "records/SmallAnswers.h"
#include "records/WireError.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vl::client {

QString DownloadEngine::Result::message() const
{
    switch (outcome) {
    case Outcome::Completed: return QStringLiteral("Veri Güncelleme %1 sn. de Tamamlandı.").arg(seconds);
    case Outcome::Cancelled:
        return QStringLiteral("Veri güncelleme %1 adımında iptal edildi. Henüz yenilenmeyen tablolar eski verilerini "
                              "korur; hiçbir ayar değişmedi.")
            .arg(step);
    case Outcome::Failed: break;
    }
    // Both texts go in with one arg call, so a "%1" inside the step or error text is not taken for
    // a placeholder.
    return QStringLiteral("Veri güncelleme tamamlanamadı.\r\n%1: %2\r\nHenüz yenilenmeyen tablolar eski verilerini "
                          "korur; hiçbir ayar değişmedi.")
        .arg(step, error);
}

DownloadEngine::DownloadEngine(TvlDM& dm, Options options, QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_options(std::move(options))
    , FData(records::zeroed<records::TSendData>())
{
    setUpClient(FVLClient);
    FVLClient.setCancelFlag(&m_cancel);
}

DownloadEngine::~DownloadEngine() = default;

const QList<DownloadEngine::Step>& DownloadEngine::steps()
{
    // Built once, on first use; the order of downloadStepTexts() is the order in which run()
    // works.
    static const QList<Step> kSteps = [] {
        QList<Step> out;
        for (const DownloadStepTexts& t : downloadStepTexts())
            out.append(t.step);
        return out;
    }();
    return kSteps;
}

QString DownloadEngine::resultStep(Step step)
{
    const QString label = labelText(step);
    return label.isEmpty() ? stepName(step) : label;
}

QString DownloadEngine::labelText(Step step)
{
    const char16_t* label = stepTexts(step).label;
    return label ? QString::fromUtf16(label) : QString();
}

QString DownloadEngine::stepName(Step step)
{
    return QString::fromLatin1(stepTexts(step).name);
}

void DownloadEngine::checkCancelled() const
{
    if (m_cancel.load())
        throw RemoteError(RemoteError::Kind::Cancelled, QStringLiteral("cancelled"));
}

const wire::MethodInfo& DownloadEngine::methodInfo(const char* method)
{
    const wire::MethodInfo* info = wire::findMethod(QString::fromLatin1(method));
    // An unknown name is a programming mistake; during a run it still ends as a failed Result.
    if (!info)
        throw std::logic_error(std::string("no remote method ") + method);
    return *info;
}

void DownloadEngine::setUpClient(TvlClient& client) const
{
    client.setHost(m_options.address);
    // For FVLClient itself this changes nothing; another client takes over the port that run() has
    // set.
    client.setPort(FVLClient.port());
    client.setApiKey(m_options.apiKey);
    client.setTimeout(m_options.timeoutMs);
}

QByteArray DownloadEngine::fetch(const char* method, const QStringList& args)
{
    checkCancelled();
    const wire::MethodInfo& info = methodInfo(method);
    QByteArray reply;
    {
        // The block ends the watch before the reply is unpacked, so only the call counts as remote
        // time.
        const StopWatch watch(m_timing.remote);
        reply = FVLClient.call(info, args);
    }
    return replyPayload(info, reply);
}

DownloadEngine::Result DownloadEngine::run()
{
    const QDateTime FUpdateStartTime = vl::Clock::now();
    m_timing = Timing();
    WriteBehind writes;
    // Points to a local object, so it is valid only during this run and is cleared before the
    // return.
    m_writes = &writes;
    Result result;
    result.step = QStringLiteral("StartSend");
    try {
        // Inside the try, so an exception from reading the port text becomes part of the Result.
        FVLClient.setPort(TvlClient::portFromText(m_options.port));
        Start();
        for (Step step : steps()) {
            // A failed write ends the download before the next step is fetched.
            if (!writes.failedStep().isEmpty())
                writes.drain();
            result.step = resultStep(step);
            checkCancelled();
            runStep(step);
        }
        // The balance is summed from the tables, so the writes must be in first; a failed write
        // throws here, before any setting is saved.
        writes.drain();
        result.step = QStringLiteral("Finish");
        Finish();
        result.step = QStringLiteral("SaveToXML");
        SaveToXML(m_dm.settingsPath(), {m_options.addressKey, m_options.address, m_options.port, FData, FLogoStr});
        result.step.clear();
        // Set last, so an exception anywhere above leads into the branch below that completes the
        // writes.
        result.outcome = Result::Outcome::Completed;
    } catch (const RemoteError& e) {
        result.outcome =
            e.kind() == RemoteError::Kind::Cancelled ? Result::Outcome::Cancelled : Result::Outcome::Failed;
        result.error = e.message();
    } catch (const DbError& e) {
        result.error = e.message();
    } catch (const records::WireError& e) {
        result.error = e.message();
    } catch (const ConvertError& e) {
        result.error = e.message();
    } catch (const SettingsError& e) {
        result.error = e.message();
    } catch (const std::exception& e) {
        result.error = vl::messageOf(e);
    }
    if (result.outcome != Result::Outcome::Completed) {
        // The steps fetched whole before the stop are written whole; a write
        // that failed stopped the download at its own step, before the
        // failure that ended the run.
        try {
            writes.drain();
        } catch (const std::exception& e) {
            // Even a cancelled run counts as failed once one of its writes has failed.
            result.outcome = Result::Outcome::Failed;
            result.error = vl::messageOf(e);
        }
        // The region balance follows whatever the tables now hold.
        try {
            // A database error here is dropped so that the first failure remains the one reported.
            Finish();
        } catch (const DbError&) {
        }
    }
    // Writes lag behind the fetches, so the step being fetched may be later than the one whose
    // write failed; the failed one is named.
    if (!writes.failedStep().isEmpty())
        result.step = writes.failedStep();
    m_writes = nullptr;
    result.seconds = FUpdateStartTime.secsTo(vl::Clock::now());
    return result;
}

void DownloadEngine::Start()
{
    // Cleared first, so that nothing from an earlier run remains if the server sends no counts.
    FLogoStr.clear();
    FData = records::zeroed<records::TSendData>();
    FProgress.reset(0);
    emit overallProgress(QStringLiteral("%0"), 0.0);
    emit barChanged(0, 0);

    const QByteArray reply = fetch("StartSend");
    const QDate today = vl::Clock::today();
    const std::optional<records::TSendData> data = records::readSendData(reply);
    if (!data)
        return; // no counts: nothing is removed and the steps run with zero counts
    FData = *data;
    const records::TSendData& d = FData;
    // The counts are the server's: summed wide, so that absurd ones cannot wrap the total.
    const qint64 sum = qint64{d.FCari} + d.FStok + d.FPicture + d.FBirim + d.FPersonel + d.FDepo + d.FBayrak + d.FBanka
        + d.FDizayn + d.FKasa;
    // Clamped before the cast: two counts of 2000000000 sum to 4000000000 and give 2147483647.
    const int total = int(std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    FProgress.reset(total);
    emit sendStatus(QStringLiteral("TOPLAMKAYIT %1").arg(total));
    const StopWatch watch(m_timing.database);
    // Reached only after a readable answer, so a failed first call removes nothing.
    deleteSentData(m_dm, today);
}

void DownloadEngine::Finish()
{
    const StopWatch watch(m_timing.database);
    // Summed before the record is changed: bolgeBakiyesi() itself copies the user record, whose
    // mutex is not recursive. If saving the settings fails, run() calls this a second time, which
    // merely sums anew.
    const double balance = m_dm.bolgeBakiyesi();
    m_dm.updateActiveUser([balance](TActiveUser& user) { user.FBolgeBakiye = balance; });
}

} // namespace vl::client
