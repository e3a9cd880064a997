/*
 * Plays an ERP adapter without a database. Calls are written with their arguments as text to the
 * probe shared with the test, and most downloads answer with their own method's name, so a test
 * can tell which method ran and what reached it. Certain arguments bring about an empty answer or
 * an error. The probe's lock guards its list, counters and gate, since the test and the adapter
 * use them from different threads, and its one condition variable announces changes of the gate
 * and idle calls.
 */
#include "RecordingAdapter.h"

#include "adapters/base/ErpConnection.h"
#include "records/WireError.h"

#include <chrono>

namespace vl::test {

using server::AdapterError;

namespace {

// What the recording adapter connects to: open, and no database behind it.
class NoDatabaseConnection : public server::ErpConnection {
public:
    server::ErpDialect dialect() const override { return server::ErpDialect::Firebird; }
    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    server::QueryRows query(const QString&) override
    {
        // A statement that gets this far fails, rather than giving an empty result that could pass
        // for data.
        throw AdapterError(QStringLiteral("the recording adapter has no database"));
    }
    void beginTransaction() override {}
    void commit() override {}
    void rollback() override {}
    // Stays false even between beginTransaction() and commit(), which do nothing here.
    bool inTransaction() const override { return false; }

private:
    bool m_open = false;
};

} // namespace

QStringList AdapterProbe::takeCalls()
{
    std::lock_guard guard(lock);
    QStringList taken;
    // Taking and emptying are one step under the lock, so a call recorded meanwhile lands either
    // in this list or in the next, not in both.
    taken.swap(calls);
    return taken;
}

// Has to come before the CreateKasalarStream call it is meant to hold; a call already past the
// gate is not stopped.
void AdapterProbe::closeGate()
{
    std::lock_guard guard(lock);
    gateOpen = false;
}

void AdapterProbe::openGate()
{
    std::lock_guard guard(lock);
    gateOpen = true;
    // Wakes all waiters, because threads waiting for different conditions share this variable.
    changed.notify_all();
}

// Returns at once when a call is already held. Otherwise it waits without a time limit, so with an
// open gate, or with no call on its way, the test hangs here.
void AdapterProbe::waitUntilAtGate()
{
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return waitingAtGate; });
}

// Marks one call from start to end; the destructor takes the count back even when the method
// throws. The lock is held only in the constructor and the destructor: held for the whole call, it
// would itself keep calls apart and hide an overlap. Two calls that overlap leave maxInside at 2
// after both have ended.
class RecordingAdapter::Visit {
public:
    Visit(AdapterProbe& probe, const QString& call)
        : m_probe(probe)
    {
        std::lock_guard guard(m_probe.lock);
        m_probe.calls.append(call);
        ++m_probe.inside;
        m_probe.maxInside = std::max(m_probe.maxInside, m_probe.inside);
    }
    ~Visit()
    {
        std::lock_guard guard(m_probe.lock);
        --m_probe.inside;
    }

private:
    AdapterProbe& m_probe;
};

RecordingAdapter::RecordingAdapter(const QString& exeDir, std::shared_ptr<AdapterProbe> probe)
    : TvlUniversalDataMod(exeDir)
    , m_probe(std::move(probe))
{
    std::lock_guard guard(m_probe->lock);
    // When several adapters share a probe, as with read connections, the last one made leaves its
    // thread here.
    m_probe->createdOn = std::this_thread::get_id();
}

RecordingAdapter::~RecordingAdapter()
{
    std::lock_guard guard(m_probe->lock);
    // The probe is shared, so a test that holds it can still read this after the adapter is gone.
    m_probe->destroyedOn = std::this_thread::get_id();
}

// Records the call and appends the method's name to what out already holds.
// CreateFaturaDetayStream with 3 and 17 is recorded as CreateFaturaDetayStream(3,17), and its
// answer is the bare name.
void RecordingAdapter::download(const char* name, QByteArray& out, const QString& args)
{
    Visit visit(*m_probe, QLatin1String(name) + QLatin1Char('(') + args + QLatin1Char(')'));
    out.append(name);
}

// Records the size of the input as the last argument, not its content. Twelve bytes give
// ReadLOG(12), or ReadSayim(A,12) when the text argument is A.
void RecordingAdapter::upload(const char* name, const QByteArray& in, const QString& args)
{
    const QString size = QString::number(in.size());
    Visit visit(*m_probe,
                QLatin1String(name) + QLatin1Char('(') + (args.isEmpty() ? size : args + QLatin1Char(',') + size)
                    + QLatin1Char(')'));
}

void RecordingAdapter::ConnectToDB()
{
    // Recorded before the outcome is decided, so failed attempts can be counted as well.
    Visit visit(*m_probe, QStringLiteral("ConnectToDB()"));
    if (m_probe->throwOnConnect)
        throw AdapterError(QStringLiteral("cannot reach the ERP database"));
    // With leaveUnconnected set the method returns normally but without a connection, a different
    // case from the error above.
    if (!m_probe->leaveUnconnected)
        connectWith(std::make_unique<NoDatabaseConnection>());
}

void RecordingAdapter::whileIdle() noexcept
{
    // The base class's idle work comes first, so a test that sees the count rise knows that work
    // is done.
    TvlUniversalDataMod::whileIdle();
    {
        std::lock_guard guard(m_probe->lock);
        ++m_probe->idleCalls;
    }
    // Sent after the lock is released, so a woken thread need not wait for it again.
    m_probe->changed.notify_all();
}

void RecordingAdapter::checkExtraTable(bool, const std::function<void(const QString&)>&)
{
    Visit visit(*m_probe, QStringLiteral("checkExtraTable()"));
}

namespace {

QString n(qint32 v)
{
    return QString::number(v);
}

// Joins without a space, so 3 and 17 give 3,17; expected calls in tests have to be written the
// same way.
QString n2(qint32 a, qint32 b)
{
    return QString::number(a) + QLatin1Char(',') + QString::number(b);
}

} // namespace

void RecordingAdapter::CreateStokStream(QByteArray& S, qint32 uS)
{
    QByteArray out;
    download("CreateStokStream", out, n(uS));
    // For 99 the call is recorded but S stays as it was: a download that succeeds and delivers
    // nothing.
    if (uS != 99)
        S.append(out);
}

void RecordingAdapter::CreateBirimStream(QByteArray& S, qint32 uS)
{
    download("CreateBirimStream", S, n(uS));
}
void RecordingAdapter::CreateCariStream(QByteArray& S, qint32 uS)
{
    download("CreateCariStream", S, n(uS));
}

void RecordingAdapter::CreatePictureStream(QByteArray& S, qint32 uS)
{
    QByteArray out;
    download("CreatePictureStream", out, n(uS));
    // The same empty answer for 99 as in CreateStokStream.
    if (uS != 99)
        S.append(out);
}

void RecordingAdapter::CreateDepoStream(QByteArray& S)
{
    download("CreateDepoStream", S);
    // Stays inside a little while, so concurrent callers would overlap here
    // if anything let them in together.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void RecordingAdapter::CreatePersonelStream(QByteArray& S)
{
    download("CreatePersonelStream", S);
}
void RecordingAdapter::CreateBayrakKodStream(QByteArray& S)
{
    download("CreateBayrakKodStream", S);
}
void RecordingAdapter::CreateMuadilKodStream(QByteArray& S)
{
    download("CreateMuadilKodStream", S);
}
void RecordingAdapter::CreateDovizStream(QByteArray& S)
{
    download("CreateDovizStream", S);
}
void RecordingAdapter::CreateBankalarStream(QByteArray& S)
{
    download("CreateBankalarStream", S);
}

void RecordingAdapter::CreateKasalarStream(QByteArray& S)
{
    // Takes and releases the probe's lock on its own, so it has to come before the guard on the
    // next line.
    Visit visit(*m_probe, QStringLiteral("CreateKasalarStream()"));
    std::unique_lock guard(m_probe->lock);
    // True only when the gate is closed; with an open gate the wait below returns at once and
    // waitUntilAtGate() sees nothing.
    m_probe->waitingAtGate = !m_probe->gateOpen;
    m_probe->changed.notify_all();
    // The wait gives up the lock while it blocks, which lets openGate() take it.
    m_probe->changed.wait(guard, [this] { return m_probe->gateOpen; });
    // Cleared under the lock, so a later waitUntilAtGate() does not mistake this stop for a new
    // one.
    m_probe->waitingAtGate = false;
    // Appended directly, because download() would record the call a second time.
    S.append("CreateKasalarStream");
}

void RecordingAdapter::CreateVISAKartStream(QByteArray& S)
{
    download("CreateVISAKartStream", S);
}
void RecordingAdapter::CreateCariSubelerStream(QByteArray& S)
{
    download("CreateCariSubelerStream", S);
}
void RecordingAdapter::CreateEnvanterStream(QByteArray& S)
{
    download("CreateEnvanterStream", S);
}
void RecordingAdapter::CreateUrunKisitlamaStream(QByteArray& S)
{
    download("CreateUrunKisitlamaStream", S);
}
void RecordingAdapter::CreateBorcVadesiStream(QByteArray& S)
{
    download("CreateBorcVadesiStream", S);
}
void RecordingAdapter::createBekleyenSiparis(QByteArray& O)
{
    download("createBekleyenSiparis", O);
}
void RecordingAdapter::StartSend(QByteArray& S)
{
    download("StartSend", S);
}

void RecordingAdapter::StartRead()
{
    Visit visit(*m_probe, QStringLiteral("StartRead()"));
}

void RecordingAdapter::CreateEkstreStream(qint32 CariID, QByteArray& S)
{
    Visit visit(*m_probe, QStringLiteral("CreateEkstreStream(%1)").arg(CariID));
    // Checked after the call is recorded, and before the number serves as a size below.
    if (CariID < 0)
        throw AdapterError(QStringLiteral("the ERP refused the statement"));
    // The number doubles as the length of the answer: 5 gives EEEEE, 0 gives nothing, and a large
    // one lets a test ask for a big download.
    S.append(QByteArray(CariID, 'E'));
}

void RecordingAdapter::CreateDetayEkstreStream(qint32 CariID, QByteArray& S)
{
    download("CreateDetayEkstreStream", S, n(CariID));
}

void RecordingAdapter::CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S)
{
    download("CreateFaturaDetayStream", S, n2(T, IslemNo));
}

void RecordingAdapter::createVadesiGecenFaturaStream(qint32 C, QByteArray& M)
{
    download("createVadesiGecenFaturaStream", M, n(C));
}

void RecordingAdapter::createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S)
{
    download("createStokSatisFiyatlariStream", S, n2(CariID, BirimID));
}

void RecordingAdapter::createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S)
{
    download("createTalepFatura", S, n2(DepoID, PersonelID));
}

void RecordingAdapter::createBarkodPrintStream(qint32 I, QByteArray& S)
{
    download("createBarkodPrintStream", S, n(I));
}
void RecordingAdapter::createDizaynImageStream(QByteArray& S)
{
    download("createDizaynImageStream", S);
}

void RecordingAdapter::ReadFatura(server::TFaturaTip tip, const QByteArray& S)
{
    // The kind is recorded as its number, so ten bytes of kind 2 read ReadFatura(2,10).
    upload("ReadFatura", S, n(static_cast<qint32>(tip)));
}

void RecordingAdapter::ReadDepoHareket(server::TDepoHareketTip tip, const QByteArray& S)
{
    upload("ReadDepoHareket", S, n(static_cast<qint32>(tip)));
}

void RecordingAdapter::ReadCariIslem(qint32 tip, const QByteArray& S)
{
    upload("ReadCariIslem", S, n(tip));
}
void RecordingAdapter::ReadSayim(const QString& Adi, const QByteArray& S)
{
    upload("ReadSayim", S, Adi);
}

void RecordingAdapter::ReadTalep(const QByteArray& S)
{
    upload("ReadTalep", S);
    // An empty upload is first recorded as ReadTalep(0) and then refused with a WireError, a
    // different type from the AdapterError thrown elsewhere here.
    if (S.isEmpty())
        throw records::WireError(QStringLiteral("TTalepBaslikRecord: stream of 0 bytes"));
}

void RecordingAdapter::ReadZiyaret(const QByteArray& S)
{
    upload("ReadZiyaret", S);
}
void RecordingAdapter::ReadGPSData(const QByteArray& S)
{
    upload("ReadGPSData", S);
}
void RecordingAdapter::ReadLOG(const QByteArray& S)
{
    upload("ReadLOG", S);
}
void RecordingAdapter::ReadMendilSiparis(const QByteArray& S)
{
    upload("ReadMendilSiparis", S);
}

void RecordingAdapter::ReadYeniStok(const QByteArray& S, QByteArray& OStream)
{
    upload("ReadYeniStok", S);
    // Calls that both read and answer record only the input's size and reply with their own name.
    OStream.append("ReadYeniStok");
}

void RecordingAdapter::ReadYeniCari(const QByteArray& S, QByteArray& OStream)
{
    upload("ReadYeniCari", S);
    OStream.append("ReadYeniCari");
}

void RecordingAdapter::stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream)
{
    // OStream is the input here, despite its name: 40 bytes for 7 and 2 are recorded as
    // stokFiyatDegistir(7,2,40).
    upload("stokFiyatDegistir", OStream, n2(StokID, BirimID));
}

void RecordingAdapter::createGunSonu(qint32 P, const QByteArray& I, QByteArray& O)
{
    upload("createGunSonu", I, n(P));
    O.append("createGunSonu");
}

void RecordingAdapter::readSevkiyat(const QByteArray& O)
{
    // O is read, not written: its size is all that is recorded.
    upload("readSevkiyat", O);
}

} // namespace vl::test
