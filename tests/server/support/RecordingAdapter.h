#pragma once

// A test ERP adapter that stands in for a real ERP (which cannot run here)
// behind the same interface. Every operation records itself as text, e.g.
// "ReadFatura(3,9192)" (arguments, then the uploaded stream's size), and a
// download writes its own name, so a reply shows which operation made it.
//
// Special inputs:
//   uS 99 (paged downloads, pictures): writes nothing, the end of paging
//   CreateEkstreStream(n): n bytes of 'E'; n = -1 throws AdapterError
//   ReadTalep with an empty stream: throws WireError
//   CreateKasalarStream: waits at the probe's gate when it is closed
//   CreateDepoStream: stays inside for a moment, to make callers overlap
//
// The probe is shared with the test, which reads it from its own thread.

#include "adapters/base/TvlUniversalDataMod.h"

#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace vl::test {

struct AdapterProbe {
    std::mutex lock;
    std::condition_variable changed;
    QStringList calls;
    int inside = 0;
    int maxInside = 0;
    bool gateOpen = true;
    bool waitingAtGate = false;
    std::thread::id createdOn;
    std::thread::id destroyedOn;
    bool throwOnConnect = false;
    // ConnectToDB returns without a connection, as with settings naming no database.
    bool leaveUnconnected = false;
    // Calls of whileIdle; apart from calls, as they come whenever the adapter waits.
    int idleCalls = 0;

    QStringList takeCalls();
    void closeGate();
    void openGate();
    // Blocks until an operation waits at the closed gate.
    void waitUntilAtGate();
};

class RecordingAdapter : public server::TvlUniversalDataMod {
public:
    RecordingAdapter(const QString& exeDir, std::shared_ptr<AdapterProbe> probe);
    ~RecordingAdapter() override;

    QString erpName() const override { return QStringLiteral("4M1A"); }
    server::ErpDialect dialect() const override { return server::ErpDialect::Firebird; }

    void ConnectToDB() override;
    void whileIdle() noexcept override;
    void checkExtraTable(bool periodPrefix, const std::function<void(const QString&)>& log) override;

    void CreateStokStream(QByteArray& S, qint32 uS) override;
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreatePictureStream(QByteArray& S, qint32 uS) override;
    void CreateDepoStream(QByteArray& S) override;
    void CreatePersonelStream(QByteArray& S) override;
    void CreateBayrakKodStream(QByteArray& S) override;
    void CreateMuadilKodStream(QByteArray& S) override;
    void CreateDovizStream(QByteArray& S) override;
    void CreateBankalarStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    void CreateVISAKartStream(QByteArray& S) override;
    void CreateCariSubelerStream(QByteArray& S) override;
    void CreateEnvanterStream(QByteArray& S) override;
    void CreateUrunKisitlamaStream(QByteArray& S) override;
    void CreateBorcVadesiStream(QByteArray& S) override;
    void createBekleyenSiparis(QByteArray& O) override;
    void StartSend(QByteArray& S) override;
    void StartRead() override;
    void CreateEkstreStream(qint32 CariID, QByteArray& S) override;
    void CreateDetayEkstreStream(qint32 CariID, QByteArray& S) override;
    void CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S) override;
    void createVadesiGecenFaturaStream(qint32 C, QByteArray& M) override;
    void createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S) override;
    void createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S) override;
    void createBarkodPrintStream(qint32 I, QByteArray& S) override;
    void createDizaynImageStream(QByteArray& S) override;
    void ReadFatura(server::TFaturaTip tip, const QByteArray& S) override;
    void ReadDepoHareket(server::TDepoHareketTip tip, const QByteArray& S) override;
    void ReadCariIslem(qint32 tip, const QByteArray& S) override;
    void ReadSayim(const QString& Adi, const QByteArray& S) override;
    void ReadTalep(const QByteArray& S) override;
    void ReadZiyaret(const QByteArray& S) override;
    void ReadGPSData(const QByteArray& S) override;
    void ReadLOG(const QByteArray& S) override;
    void ReadMendilSiparis(const QByteArray& S) override;
    void ReadYeniStok(const QByteArray& S, QByteArray& OStream) override;
    void ReadYeniCari(const QByteArray& S, QByteArray& OStream) override;
    void stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream) override;
    void createGunSonu(qint32 P, const QByteArray& I, QByteArray& O) override;
    void readSevkiyat(const QByteArray& O) override;

private:
    // Records the call and keeps the count of callers inside.
    class Visit;
    void download(const char* name, QByteArray& out, const QString& args = {});
    void upload(const char* name, const QByteArray& in, const QString& args = {});

    std::shared_ptr<AdapterProbe> m_probe;
};

} // namespace vl::test
