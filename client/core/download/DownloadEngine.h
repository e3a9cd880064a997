#pragma once

// The master-data download, without a screen: StartSend for the counts and
// options, the removal of sent data, every download step in its fixed order,
// and at the end the options stored in the settings file. run() does all of
// it, remote calls and database work, on the calling thread (the download
// worker, TUpdateThread); the screen follows it through the signals, which
// are emitted on that thread (connect them queued to widgets).
//
// Whole steps: a step's tables are replaced in one transaction once all its
// data has arrived. The pages of a paged step are collected in a temporary
// table of the connection first, so no remote call runs while the database
// is locked and a download that stops anywhere leaves every table either as
// it was or fully refreshed. Only a download that completes stores the
// server's options; one that fails or is cancelled changes no setting.
//
// One engine per download. cancel() may be called from any thread; a
// running remote call is then aborted.

#include "client/core/download/DownloadProgress.h"
#include "client/core/download/WriteBehind.h"
#include "client/core/remote/TvlClient.h"

#include "records/RecordLayouts.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>

namespace vl::client {

class TvlDM;
class RowWriter;

class DownloadEngine : public QObject {
    Q_OBJECT
public:
    // The steps in the order they run.
    enum class Step {
        ReadDovizler,
        ReadStok,
        ReadBirim,
        ReadMuadilKod,
        ReadCari,
        ReadCariSubeler,
        ReadDepo,
        ReadPersonel,
        ReadBayrakKod,
        ReadDizayn,
        ReadPictures,
        ReadBanka,
        ReadKasa,
        ReadKartAnlasma,
        ReadBolgeCariler,
        ReadProtokol,
        ReadEnvanter,
        ReadUrunKistlama,
        readEtiketKod,
        readDizaynImage,
        readBekleyenSiparis,
        ReadBorcVadesi,
    };
    Q_ENUM(Step)

    struct Options {
        QString address;    // the server's address as typed
        QString port;       // as typed; must be a number
        QString addressKey; // where the address is stored: SERVERIP or SERVERICIP
        QString apiKey;
        int timeoutMs = TvlClient::kDefaultTimeoutMs;
    };

    struct Result {
        enum class Outcome { Completed, Failed, Cancelled };
        Outcome outcome = Outcome::Failed;
        QString step;  // where it stopped
        QString error; // why
        qint64 seconds = 0;
        // The text the screen shows at the end.
        QString message() const;
    };

    // dm must outlive the engine.
    DownloadEngine(TvlDM& dm, Options options, QObject* parent = nullptr);
    ~DownloadEngine() override;

    // Where the time of the last run() went: waiting on the server (the
    // remote calls) and writing the local database (the statements and
    // transactions that remove and write the steps' rows, mostly on their
    // own thread beside the remote calls of the next steps).
    struct Timing {
        std::chrono::nanoseconds remote{0};
        std::chrono::nanoseconds database{0};
    };

    // The whole download; never throws.
    Result run();
    // Valid once run() has returned.
    const Timing& timing() const { return m_timing; }
    void cancel() { m_cancel.store(true); }

    static const QList<Step>& steps();
    // The text a step's label shows while it runs; empty for the steps
    // without a label.
    static QString labelText(Step step);
    static QString stepName(Step step);

signals:
    // A step's label appears with its first text ...
    void stepStarted(vl::client::DownloadEngine::Step step, const QString& label);
    // ... and takes its end text.
    void stepFinished(vl::client::DownloadEngine::Step step, const QString& text);
    void statusText(const QString& text);
    void barChanged(int value, int maximum);
    void overallProgress(const QString& percentText, double arcEndAngle);
    // For the main window's status line: "TOPLAMKAYIT <total>".
    void sendStatus(const QString& text);

private:
    struct Counter;

    void Start();
    void runStep(Step step);
    void Finish();
    void checkCancelled() const;
    // The records of a reply, unpacked as the catalogue says.
    QByteArray fetch(const char* method, const QStringList& args = {});
    static const wire::MethodInfo& methodInfo(const char* method);
    // Server, key and timeout of this download, for a client of a step's own.
    void setUpClient(TvlClient& client) const;

    // Where run() says the download stopped when it stopped in step.
    static QString resultStep(Step step);

    // Steps by kind. The single and paged steps queue their writes on
    // m_writes and go on; the others read or stage in the database as they
    // go, so they run once the writes before them are done (afterWrites).
    void afterWrites(void (DownloadEngine::*step)());
    template <class Rec>
    void singleStep(Step step, const char* method, const RowWriter& writer, bool keepWhenEmpty = false);
    template <class Rec>
    void pagedStep(Step step, const char* method, const RowWriter& writer);
    void ReadPictures();
    void ReadBolgeCariler();
    void ReadProtokol();
    void ReadEnvanter();
    void readEtiketKod();
    void readDizaynImage();
    void ReadBorcVadesi();

    Counter counter(Step step, int maximum) const;
    void count(Counter& c);
    void showLabel(Step step);
    void endLabel(Step step, int n);

    TvlDM& m_dm;
    WriteBehind* m_writes = nullptr; // during run()
    Options m_options;
    TvlClient FVLClient;
    std::atomic_bool m_cancel{false};
    Timing m_timing;
    DownloadProgress FProgress; // FProgress and FTotalRec of the overall percentage
    records::TSendData FData;   // the counts and options StartSend returned
    QString FLogoStr;
};

} // namespace vl::client
