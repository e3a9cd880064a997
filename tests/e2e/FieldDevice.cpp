/*
 * Drives the client's own engines on one home folder, all sharing the TvlDM in m_dm. The
 * constructors open the local database, useServer names the server, download fills the master data
 * and signIn sets the active user; documents can then be stored and sent. Storing runs on the
 * calling thread, while download, sendPass and gunSonu run on a worker thread that the caller
 * waits for. The ENTEGRE and SENDSERVER columns tie the sending side together: unsentCount reads
 * them and markAllUnsent clears them.
 */
#include "FieldDevice.h"

#include "client/core/download/DownloadEngine.h"
#include "client/core/messages/LogMessageSink.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/upload/GunSonuLogic.h"
#include "client/core/upload/TSendThread.h"
#include "client/shell/LoginLogic.h"

#include "core/Clock.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <future>
#include <stdexcept>

namespace vl::test {

using namespace vl::client;

namespace {

constexpr int kTimeoutMs = 30000;

// Rounds to two decimals, halves away from zero: 2.346 becomes 234.6, then 235, then 2.35.
double cents(double x)
{
    return std::round(x * 100.0) / 100.0;
}

// Every kind whose documents the sender sends, by table.
QStringList documentTables()
{
    QStringList tables;
    // Walks the kinds by number from 0 up to and including ftDepoHareket; a kind numbered above it
    // would be left out of both the count and the reset of unsent documents.
    for (int k = 0; k <= int(TFaturaType::ftDepoHareket); ++k) {
        const auto kind = TFaturaType(k);
        if (isTradeKind(kind) || kind == TFaturaType::ftDepoHareket)
            tables << QStringLiteral("TBL%1BASLIK").arg(faturaStem(kind));
    }
    // Collections are no TFaturaType, so their table is added by hand.
    tables << QStringLiteral("TBLCARIGIRIS");
    return tables;
}

// The async policy forces a new thread, and get() blocks until it ends and rethrows its exception
// in the caller. Because the caller waits, lambdas may capture its locals by reference.
template <class F>
auto onWorker(F f)
{
    return std::async(std::launch::async, std::move(f)).get();
}

} // namespace

FieldDevice::FieldDevice()
    : m_ownHome(std::in_place)
{
    if (!m_ownHome->isValid())
        throw std::runtime_error("no temporary folder for the device");
    m_home = m_ownHome->path();
    m_dm = std::make_unique<TvlDM>(m_home, std::make_shared<LogMessageSink>());
    m_dm->CreateDatabase(m_dm->databasePath(), false);
    m_dm->ConnectToDB(m_dm->databasePath());
}

FieldDevice::FieldDevice(const QString& homeFolder)
    : m_home(homeFolder)
{
    QDir().mkpath(m_home);
    m_dm = std::make_unique<TvlDM>(m_home, std::make_shared<LogMessageSink>());
    // A database already in the folder is kept with its documents; only a missing one is created.
    if (!QFileInfo::exists(m_dm->databasePath()))
        m_dm->CreateDatabase(m_dm->databasePath(), false);
    m_dm->ConnectToDB(m_dm->databasePath());
}

// The order of the members does the work: m_dm is declared after m_ownHome, so it is destroyed
// first and the temporary folder is removed after it.
FieldDevice::~FieldDevice() = default;

QString FieldDevice::downloadsFolder() const
{
    return QDir(m_home).filePath(QStringLiteral("Downloads"));
}

TVLSender::Options FieldDevice::senderOptions() const
{
    TVLSender::Options options;
    options.errorFolder = downloadsFolder();
    options.timeoutMs = kTimeoutMs;
    return options;
}

void FieldDevice::useServer(quint16 port, const QString& apiKey)
{
    // Kept besides the settings file because download builds its options from these members. Call
    // useServer before download, or the port is still 0.
    m_port = port;
    m_apiKey = apiKey;
    ClientSettings::modify(m_dm->settingsPath(), [&](ClientSettings& s) {
        s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("PORT"), QString::number(port));
        s.setApiKey(apiKey);
    });
}

void FieldDevice::download()
{
    DownloadEngine::Options options;
    options.address = QStringLiteral("127.0.0.1");
    options.port = QString::number(m_port);
    options.addressKey = QStringLiteral("SERVERIP");
    options.apiKey = m_apiKey;
    options.timeoutMs = kTimeoutMs;
    const DownloadEngine::Result result = onWorker([&] { return DownloadEngine(*m_dm, options).run(); });
    if (result.outcome != DownloadEngine::Result::Outcome::Completed)
        throw std::runtime_error("the download stopped at " + result.step.toStdString() + ": "
                                 + result.error.toStdString());
}

void FieldDevice::restart()
{
    // The old TvlDM must go first; assigning the new one directly would have two of them alive on
    // the same home folder for a moment. The database is connected to, not created, so its
    // documents stay.
    m_dm.reset();
    m_dm = std::make_unique<TvlDM>(m_home, std::make_shared<LogMessageSink>());
    m_dm->ConnectToDB(m_dm->databasePath());
}

void FieldDevice::signIn(const QString& user, const QString& password)
{
    // The vehicle's reading counts only where the settings ask for one.
    const LoginLogic::Result result = LoginLogic(*m_dm).signIn(user, password, QStringLiteral("1000"), false, false);
    // Any other kind of result counts as a refusal, since the tests need an active salesperson.
    if (result.kind != LoginLogic::Result::Kind::Salesperson)
        throw std::runtime_error("the sign-in of " + user.toStdString() + " was refused: " + result.text.toStdString());
}

int FieldDevice::fatura(TFaturaType kind, int cariID, const QList<Line>& lines)
{
    return LocalDocuments(*m_dm).FaturaSakla(faturaOf(kind, cariID, lines));
}

LocalDocuments::Fatura FieldDevice::faturaOf(TFaturaType kind, int cariID, const QList<Line>& lines)
{
    LocalDocuments::Fatura f;
    f.kind = kind;
    f.cariID = cariID;
    f.tarih = vl::Clock::today();
    // Net and VAT are rounded per line and then summed, so the totals agree with the lines. Three
    // pieces at 1.15 with 18 percent VAT give 3.45 net, 0.62 VAT (from 0.621) and a total of 4.07.
    double net = 0;
    double kdv = 0;
    for (const Line& input : lines) {
        TFaturaSatirObject l;
        l.stokID = input.stokID;
        l.BirimID = input.birimID;
        l.Carpan = input.carpan;
        l.Miktari = input.miktar;
        l.Fiyati = input.fiyat;
        l.KDV = input.kdv;
        l.OKDV = input.kdv;
        l.KDVT = cents(input.miktar * input.fiyat * input.kdv / 100.0);
        l.OkumaSayisi = 1;
        f.lines.append(l);
        net += cents(input.miktar * input.fiyat);
        kdv += l.KDVT;
    }
    // The sums are rounded again to drop the binary error that adding doubles leaves.
    f.kdvTutari = cents(kdv);
    f.faturaTutari = cents(net + kdv);
    return f;
}

int FieldDevice::tahsilat(int cariID, double nakit, double cek, const QString& cekNo)
{
    LocalDocuments::Tahsilat t;
    t.cariID = cariID;
    t.tarih = vl::Clock::today();
    TTahsilatSatir cash;
    cash.AddNakit(nakit);
    // The cash item is stored even when nakit is 0; the cheque becomes a second item only for an
    // amount above 0.
    t.lines.append(cash);
    if (cek > 0) {
        TCekData c;
        c.Banka = QStringLiteral("Ziraat Bankası");
        c.Sube = QStringLiteral("Konak");
        c.CekNosu = cekNo;
        c.KesideEden = QStringLiteral("Müşteri");
        c.Tutari = cek;
        c.Vade = QDateTime(vl::Clock::today().addDays(30), QTime(0, 0));
        c.KesideTarihi = QDateTime(vl::Clock::today(), QTime(0, 0));
        TTahsilatSatir cheque;
        cheque.Cek = c;
        t.lines.append(cheque);
    }
    return LocalDocuments(*m_dm).TahsilatSakla(t);
}

FieldDevice::Pass FieldDevice::sendPass()
{
    return onWorker([this] {
        // The sender is created and used on the same worker thread. A RemoteError skips the
        // remaining steps, but the failures counted up to then are still returned; other
        // exceptions reach the caller through onWorker.
        TVLSender sender(*m_dm, senderOptions());
        Pass pass;
        try {
            for (const TSendThread::Step& step : TSendThread::steps())
                step(sender);
        } catch (const RemoteError&) {
            // Reported by the sender; the background sender ends its pass here too.
            pass.unreachable = true;
        }
        pass.failures = sender.takeFailureCount();
        return pass;
    });
}

QStringList FieldDevice::gunSonu()
{
    return onWorker([this] {
        QStringList texts;
        GunSonuLogic(*m_dm, kTimeoutMs).check([&texts](const QString& t) { texts << t; });
        return texts;
    });
}

qint64 FieldDevice::unsentCount()
{
    qint64 n = 0;
    // COALESCE makes a row whose flag was never set count as unsent, like one with 0.
    for (const QString& table : documentTables())
        n += value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COALESCE(ENTEGRE, 0) = 0").arg(table)).toLongLong();
    return n + value(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE COALESCE(SENDSERVER, 0) = 0")).toLongLong();
}

void FieldDevice::markAllUnsent()
{
    // Only the flags change, so the next pass offers documents the server may already have.
    for (const QString& table : documentTables())
        m_dm->ExecQ(QStringLiteral("UPDATE %1 SET ENTEGRE = 0").arg(table), false);
    m_dm->ExecQ(QStringLiteral("UPDATE TBLLOG SET SENDSERVER = 0"), false);
}

QVariant FieldDevice::value(const QString& sql, const QVariantMap& params)
{
    return m_dm->GetDBValue(sql, QVariant(), params);
}

} // namespace vl::test
