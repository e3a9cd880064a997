/*
 * Plays the ERP side of an upload test and keeps a record of it that the test reads from its own
 * thread. An adapter call goes through enter(), which takes the shared mutex, logs the call and
 * may hold it at the gate; the stream is then parsed and, if accepted, stored. The mutex stays
 * held until the adapter method returns, except while it waits at the gate. A call that throws is
 * therefore logged but leaves nothing stored.
 */
#include "UploadBackOffice.h"

#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/TextFields.h"
#include "store/AdapterError.h"

#include <cmath>

namespace vl::test {

using namespace records;

// Counts calls as enter() logged them, so refused, lost and still waiting calls are included. Use
// the logged names: new cards are "readYeniStok" and "readYeniCari", and createGunSonu is
// "gunSonu".
int UploadBackOffice::callCount(const QString& method)
{
    std::lock_guard guard(lock);
    return int(callLog.count(method));
}

// There is one gate, so a second closeGate replaces the first. The position counts from the start
// of callLog, not from here: after two ReadFatura calls, at = 1 and at = 3 both stop the next one.
void UploadBackOffice::closeGate(const QString& method, int at)
{
    std::lock_guard guard(lock);
    gatedMethod = method;
    gateAt = at;
    gateOpen = false;
}

void UploadBackOffice::openGate()
{
    std::lock_guard guard(lock);
    gateOpen = true;
    // notify_all, because threads waiting on this one condition variable wait for different
    // things: the gate, a call reaching it, or a number of uploads.
    changed.notify_all();
}

void UploadBackOffice::waitUntilAtGate()
{
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return waitingAtGate; });
}

void UploadBackOffice::waitForAccepted(std::size_t n)
{
    std::unique_lock guard(lock);
    // n is the total since the object was made, not the number still to come. New cards, lost
    // documents and day-end checks never enter accepted, so waiting for them here would block.
    changed.wait(guard, [&] { return accepted.size() >= n; });
}

std::vector<UploadBackOffice::Upload> UploadBackOffice::uploads(const QString& method)
{
    std::lock_guard guard(lock);
    std::vector<Upload> out;
    for (const Upload& u : accepted) {
        if (u.method == method)
            out.push_back(u);
    }
    return out;
}

std::vector<FaturaStream> UploadBackOffice::faturas(int tip)
{
    std::vector<FaturaStream> out;
    // uploads() takes the mutex itself and returns copies. This method must not lock as well,
    // since std::mutex is not recursive, and the parsing runs without holding up the adapter.
    for (const Upload& u : uploads(QStringLiteral("ReadFatura"))) {
        if (u.tip == tip)
            out.push_back(readDocument<TFaturaBaslikRecord, TFaturaSatirRecord>(u.stream));
    }
    return out;
}

std::vector<CollectionStream> UploadBackOffice::collections()
{
    std::vector<CollectionStream> out;
    for (const Upload& u : uploads(QStringLiteral("ReadCariIslem")))
        out.push_back(readCollection(u.stream));
    return out;
}

std::size_t UploadBackOffice::acceptedCount()
{
    std::lock_guard guard(lock);
    return accepted.size();
}

UploadTestAdapter::UploadTestAdapter(const QString& exeDir, std::shared_ptr<UploadBackOffice> office)
    : TvlUniversalDataMod(exeDir)
    , m_office(std::move(office))
{
}

// Returns the guard by value, so the calling method owns the lock until it ends.
std::unique_lock<std::mutex> UploadTestAdapter::enter(const QString& method)
{
    std::unique_lock guard(m_office->lock);
    // Logged before the gate test, so a call counts itself: with gateAt = 2 the first call passes
    // and the second waits.
    m_office->callLog.append(method);
    if (m_office->gatedMethod == method && m_office->callLog.count(method) >= m_office->gateAt && !m_office->gateOpen) {
        m_office->waitingAtGate = true;
        m_office->changed.notify_all();
        // Waiting releases the mutex, which lets the test inspect the state and call openGate()
        // while the upload hangs here.
        m_office->changed.wait(guard, [this] { return m_office->gateOpen; });
        m_office->waitingAtGate = false;
    }
    return guard;
}

// The unnamed guard parameter is not used; it makes callers show that they hold the lock.
void UploadTestAdapter::keep(std::unique_lock<std::mutex>&, const QString& method, qint32 tip, const QByteArray& S,
                             const QString& name)
{
    m_office->accepted.push_back({method, tip, name, S});
    m_office->changed.notify_all();
}

namespace {

void refuseOrLose(UploadBackOffice& office, const QString& belgeNo, bool& lost)
{
    // Refusal is tested first, so a number in both sets is refused and not lost.
    if (office.refuse.contains(belgeNo))
        throw server::AdapterError(QStringLiteral("Belge %1 ERP tarafından reddedildi").arg(belgeNo));
    lost = office.lose.contains(belgeNo);
}

} // namespace

void UploadTestAdapter::ReadFatura(server::TFaturaTip tip, const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadFatura"));
    const FaturaStream doc = readDocument<TFaturaBaslikRecord, TFaturaSatirRecord>(S);
    bool lost = false;
    refuseOrLose(*m_office, WideArrayToStr(doc.header.BELGENO), lost);
    // A lost document still returns normally. The sender sees success, and only a later day-end
    // check finds it absent.
    if (!lost)
        keep(guard, QStringLiteral("ReadFatura"), qint32(tip), S);
}

void UploadTestAdapter::ReadDepoHareket(server::TDepoHareketTip tip, const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadDepoHareket"));
    // The result is dropped; the call is here so that a bad stream throws before keep() stores it.
    readDocument<TDepoHareketBaslikRecord, TDepoHareketSatirRecord>(S);
    keep(guard, QStringLiteral("ReadDepoHareket"), qint32(tip), S);
}

void UploadTestAdapter::ReadCariIslem(qint32 tip, const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadCariIslem"));
    const CollectionStream c = readCollection(S);
    bool lost = false;
    refuseOrLose(*m_office, WideArrayToStr(c.header.BELGENO), lost);
    if (!lost)
        keep(guard, QStringLiteral("ReadCariIslem"), tip, S);
}

void UploadTestAdapter::ReadSayim(const QString& Adi, const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadSayim"));
    readRecordsExact<TSayimRecord>(S);
    keep(guard, QStringLiteral("ReadSayim"), 0, S, Adi);
}

void UploadTestAdapter::stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream)
{
    auto guard = enter(QStringLiteral("stokFiyatDegistir"));
    // Comes before the parsing, so this text is the answer even to a malformed stream.
    if (!m_office->refusePriceChange.isEmpty())
        throw server::AdapterError(m_office->refusePriceChange);
    readRecordsExact<TStokFiyatRecord>(OStream);
    keep(guard, QStringLiteral("stokFiyatDegistir"), StokID, OStream, QString::number(BirimID));
}

void UploadTestAdapter::ReadTalep(const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadTalep"));
    readDocument<TTalepBaslikRecord, TTalepSatirRecord>(S);
    keep(guard, QStringLiteral("ReadTalep"), 0, S);
}

void UploadTestAdapter::ReadZiyaret(const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadZiyaret"));
    readSingleRecord<TZiyaretRecord>(S);
    keep(guard, QStringLiteral("ReadZiyaret"), 0, S);
}

void UploadTestAdapter::ReadGPSData(const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadGPSData"));
    readSingleRecord<TGPSDataRecord>(S);
    keep(guard, QStringLiteral("ReadGPSData"), 0, S);
}

void UploadTestAdapter::ReadLOG(const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadLOG"));
    readSingleRecord<TLogRecord>(S);
    keep(guard, QStringLiteral("ReadLOG"), 0, S);
}

void UploadTestAdapter::ReadMendilSiparis(const QByteArray& S)
{
    auto guard = enter(QStringLiteral("ReadMendilSiparis"));
    readSingleRecord<TMendilSiparisRecord>(S);
    keep(guard, QStringLiteral("ReadMendilSiparis"), 0, S);
}

void UploadTestAdapter::ReadYeniStok(const QByteArray& S, QByteArray& OStream)
{
    auto guard = enter(QStringLiteral("readYeniStok"));
    const TYeniStokRecord card = readSingleRecord<TYeniStokRecord>(S);
    // A refused card is an ordinary answer without a key, not an exception, and uses up no key
    // numbers.
    if (m_office->refuseNewCards) {
        OStream.append(noKeyAnswer());
        return;
    }
    m_office->newStockCards.push_back(card);
    // With the default counters the first card gets keys 7000 and 9000, the second 7001 and 9001.
    OStream.append(newStockKeyAnswer(m_office->nextStokKey++, m_office->nextBirimKey++));
}

void UploadTestAdapter::ReadYeniCari(const QByteArray& S, QByteArray& OStream)
{
    auto guard = enter(QStringLiteral("readYeniCari"));
    const TYeniCariRecord customer = readSingleRecord<TYeniCariRecord>(S);
    if (m_office->refuseNewCards) {
        OStream.append(noKeyAnswer());
        return;
    }
    m_office->newCustomers.push_back(customer);
    OStream.append(newCustomerKeyAnswer(m_office->nextCariKey++));
}

bool UploadTestAdapter::holds(const TGunSonuRecord& r) const
{
    // The day-end kinds and the server's document kinds.
    static const int kFaturaTip[] = {-1, 1, 3, 5, 0, 2, 4, 6, 7, -1, 8};
    // Also keeps the index inside the eleven-entry table, where TIP 4 looks for tip 0 and TIP 10
    // for tip 8. An unknown kind counts as held, so it is never reported missing.
    if (r.TIP < 1 || r.TIP > 10)
        return true;
    // The log keeps the time to the minute.
    const auto sameDocument = [&r](qint32 cariID, double tutari, double kayitTarihi) {
        // Amounts of 100.00 and 100.004 match, 100.00 and 100.01 do not. Times are in days, so 1.0
        // / (24 * 60) is one minute, and a full minute apart is already too far.
        return cariID == r.CARIID && std::abs(tutari - r.TUTARI) < 0.005
            && std::abs(kayitTarihi - r.KAYITTARIHI) < 1.0 / (24 * 60);
    };
    for (const UploadBackOffice::Upload& u : m_office->accepted) {
        if (r.TIP == 9 && u.method == QLatin1String("ReadCariIslem")) {
            const CollectionStream c = readCollection(u.stream);
            if (sameDocument(c.header.CARIID, c.header.TUTARI, c.header.KAYITTARIHI))
                return true;
        }
        if (r.TIP != 9 && u.method == QLatin1String("ReadFatura") && u.tip == kFaturaTip[r.TIP]) {
            const FaturaStream f = readDocument<TFaturaBaslikRecord, TFaturaSatirRecord>(u.stream);
            if (sameDocument(f.header.CARIID, f.header.TUTARI, f.header.KAYITTARIHI))
                return true;
        }
    }
    return false;
}

void UploadTestAdapter::createGunSonu(qint32 P, const QByteArray& I, QByteArray& O)
{
    auto guard = enter(QStringLiteral("gunSonu"));
    m_office->gunSonuPersonel.push_back(P);
    for (const TGunSonuRecord& r : readRecords<TGunSonuRecord>(I)) {
        // Sends back just the records with no match, so an answer with nothing appended means the
        // day is complete.
        if (!holds(r))
            appendRecord(O, r);
    }
}

void UploadTestAdapter::createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S)
{
    auto guard = enter(QStringLiteral("createTalepFatura"));
    m_office->talepFaturaCalls.emplace_back(DepoID, PersonelID);
    // Replaces S, unlike the answers above that append, and gives the same bytes whatever the
    // warehouse or salesperson.
    S = m_office->talepFatura;
}

} // namespace vl::test
