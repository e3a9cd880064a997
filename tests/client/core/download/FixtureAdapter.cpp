/*
 * Answers the download operations by appending fixture rows to the caller's byte array. Each
 * operation first passes through enter(), which notes the call, may hold it at the gate or throw,
 * and hands back the fixture's lock. The operation keeps that lock until its answer is complete,
 * so the rows must be changed under the same lock while a download runs. Unpaged kinds are written
 * whole in fixture order, paged kinds by key.
 */
#include "FixtureAdapter.h"

#include "records/RecordStream.h"
#include "records/SmallAnswers.h"

#include <algorithm>

namespace vl::test {

using namespace vl::records;

// Call this before the download reaches the method. There is one gate, so naming another method
// replaces the earlier one.
void DownloadFixture::closeGate(const QString& method)
{
    std::lock_guard guard(lock);
    gatedMethod = method;
    gateOpen = false;
}

void DownloadFixture::openGate()
{
    std::lock_guard guard(lock);
    gateOpen = true;
    changed.notify_all();
}

// Waits without a time limit, so the gated method has to be one that another thread will really
// call. The predicate also covers a call that reached the gate before this wait began.
void DownloadFixture::waitUntilAtGate()
{
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return waitingAtGate; });
}

// Swapping leaves the fixture's list empty, so the next take holds only the calls made since this
// one.
QStringList DownloadFixture::takeCalls()
{
    std::lock_guard guard(lock);
    QStringList taken;
    taken.swap(calls);
    return taken;
}

namespace {

template <class Rec>
void appendAll(QByteArray& S, const std::vector<Rec>& rows)
{
    for (const Rec& r : rows)
        appendRecord(S, r);
}

// The rows come by value so that sorting leaves the fixture's own order alone. With keys 101 to
// 107 and a page size of 3, key 103 gives 104, 105 and 106, and key 107 gives an empty answer.
template <class Rec>
void appendPage(QByteArray& S, std::vector<Rec> rows, qint32 uS, int pageSize)
{
    std::sort(rows.begin(), rows.end(), [](const Rec& a, const Rec& b) { return a.KARTNO < b.KARTNO; });
    int n = 0;
    for (const Rec& r : rows) {
        if (r.KARTNO > uS && n < pageSize) {
            appendRecord(S, r);
            ++n;
        }
    }
}

} // namespace

FixtureAdapter::FixtureAdapter(const QString& exeDir, std::shared_ptr<DownloadFixture> fixture)
    : TvlUniversalDataMod(exeDir)
    , m_fixture(std::move(fixture))
{
}

// With -1 as the key, a page starts again at the lowest card number from 0 up. CreateStokStream
// and CreatePictureStream are the two operations that ask here, so stuckMethod works for those.
qint32 FixtureAdapter::keyOf(const char* method, qint32 uS) const
{
    return m_fixture->stuckMethod == QLatin1String(method) ? -1 : uS;
}

std::unique_lock<std::mutex> FixtureAdapter::enter(const char* method, qint32 key)
{
    std::unique_lock guard(m_fixture->lock);
    const QString name = QString::fromLatin1(method);
    // The smallest qint32 marks an operation without a key: it is noted by name alone, a paged one
    // as "CreateStokStream(103)".
    m_fixture->calls.append(key == std::numeric_limits<qint32>::min() ? name : name + QStringLiteral("(%1)").arg(key));
    if (m_fixture->gatedMethod == name && !m_fixture->gateOpen) {
        m_fixture->waitingAtGate = true;
        m_fixture->changed.notify_all();
        // Waiting releases the lock, which lets the test change the fixture and open the gate
        // meanwhile.
        m_fixture->changed.wait(guard, [this] { return m_fixture->gateOpen; });
        m_fixture->waitingAtGate = false;
    }
    // Checked after the gate, so a failure set while the call waits still takes effect. With
    // failFromKey at 103, a call with key 0 passes and one with 103 throws. Operations without a
    // key fail only while failFromKey keeps its default. The throw releases the lock.
    if (m_fixture->failingMethod == name && key >= m_fixture->failFromKey)
        throw server::AdapterError(QStringLiteral("the back office lost its connection"));
    return guard;
}

void FixtureAdapter::StartSend(QByteArray& S)
{
    auto guard = enter("StartSend");
    if (m_fixture->sendCounts)
        appendRecord(S, m_fixture->sendData);
}

void FixtureAdapter::CreateDovizStream(QByteArray& S)
{
    auto guard = enter("CreateDovizStream");
    appendAll(S, m_fixture->doviz);
}

void FixtureAdapter::CreateStokStream(QByteArray& S, qint32 uS)
{
    auto guard = enter("CreateStokStream", uS);
    // The call is noted with the key that was asked for, even when keyOf() replaces it for the
    // page.
    appendPage(S, m_fixture->stok, keyOf("CreateStokStream", uS), m_fixture->pageSize);
}

void FixtureAdapter::CreateBirimStream(QByteArray& S, qint32 uS)
{
    auto guard = enter("CreateBirimStream", uS);
    appendPage(S, m_fixture->birim, uS, m_fixture->pageSize);
}

void FixtureAdapter::CreateMuadilKodStream(QByteArray& S)
{
    auto guard = enter("CreateMuadilKodStream");
    appendAll(S, m_fixture->muadil);
}

void FixtureAdapter::CreateCariStream(QByteArray& S, qint32 uS)
{
    auto guard = enter("CreateCariStream", uS);
    appendPage(S, m_fixture->cari, uS, m_fixture->pageSize);
}

void FixtureAdapter::CreateCariSubelerStream(QByteArray& S)
{
    auto guard = enter("CreateCariSubelerStream");
    appendAll(S, m_fixture->cariSube);
}

void FixtureAdapter::CreateDepoStream(QByteArray& S)
{
    auto guard = enter("CreateDepoStream");
    appendAll(S, m_fixture->depo);
}

void FixtureAdapter::CreatePersonelStream(QByteArray& S)
{
    auto guard = enter("CreatePersonelStream");
    appendAll(S, m_fixture->personel);
}

void FixtureAdapter::CreateBayrakKodStream(QByteArray& S)
{
    auto guard = enter("CreateBayrakKodStream");
    appendAll(S, m_fixture->bayrak);
}

void FixtureAdapter::CreatePictureStream(QByteArray& S, qint32 uS)
{
    auto guard = enter("CreatePictureStream", uS);
    // One picture goes out per call, whatever the page size: the first whose key is strictly above
    // the given one. Past the last picture nothing is appended.
    const auto next = m_fixture->pictures.upper_bound(keyOf("CreatePictureStream", uS));
    if (next != m_fixture->pictures.end())
        S.append(writePicture(next->first, next->second));
}

void FixtureAdapter::CreateBankalarStream(QByteArray& S)
{
    auto guard = enter("CreateBankalarStream");
    appendAll(S, m_fixture->banka);
}

void FixtureAdapter::CreateKasalarStream(QByteArray& S)
{
    auto guard = enter("CreateKasalarStream");
    appendAll(S, m_fixture->kasa);
}

void FixtureAdapter::CreateVISAKartStream(QByteArray& S)
{
    auto guard = enter("CreateVISAKartStream");
    appendAll(S, m_fixture->kartAnlasma);
}

void FixtureAdapter::CreateEnvanterStream(QByteArray& S)
{
    auto guard = enter("CreateEnvanterStream");
    appendAll(S, m_fixture->envanter);
}

void FixtureAdapter::CreateUrunKisitlamaStream(QByteArray& S)
{
    auto guard = enter("CreateUrunKisitlamaStream");
    appendAll(S, m_fixture->urunKisitlama);
}

void FixtureAdapter::createBarkodPrintStream(qint32 I, QByteArray& S)
{
    auto guard = enter("createBarkodPrintStream", I);
    // Looking up a missing type adds an empty entry to the map, so this read also writes to the
    // fixture and needs the lock.
    S.append(m_fixture->labelTemplates[I]);
}

void FixtureAdapter::createDizaynImageStream(QByteArray& S)
{
    auto guard = enter("createDizaynImageStream");
    // The logo goes out as its plain bytes, without being wrapped in a record.
    S.append(m_fixture->logo);
}

void FixtureAdapter::createBekleyenSiparis(QByteArray& O)
{
    auto guard = enter("createBekleyenSiparis");
    appendAll(O, m_fixture->bekleyen);
}

void FixtureAdapter::CreateBorcVadesiStream(QByteArray& S)
{
    auto guard = enter("CreateBorcVadesiStream");
    appendAll(S, m_fixture->borcVadesi);
}

} // namespace vl::test
