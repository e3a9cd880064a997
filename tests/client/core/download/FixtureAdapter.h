#pragma once

// A test ERP adapter that serves fixture rows as records, standing in for a
// back office (which cannot run here) behind the adapter interface. Paged
// downloads answer at most pageSize records above the key, in key order, as
// a real adapter does. The fixture is shared with the test, which changes it
// between downloads and can make one method fail or wait at a gate.

#include "adapters/base/TvlUniversalDataMod.h"

#include "records/RecordLayouts.h"

#include <QByteArray>
#include <QStringList>

#include <condition_variable>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vl::test {

struct DownloadFixture {
    std::mutex lock;
    std::condition_variable changed;

    int pageSize = 3;
    bool sendCounts = true; // StartSend answers the counts record
    records::TSendData sendData;
    std::vector<records::TDovizRecord> doviz;
    std::vector<records::TStokRecord> stok;
    std::vector<records::TStokBirimRecord> birim;
    std::vector<records::TMuadilKodRecord> muadil;
    std::vector<records::TCariRecord> cari;
    std::vector<records::TCariSubeRecord> cariSube;
    std::vector<records::TDepoRecord> depo;
    std::vector<records::TPersonelRecord> personel;
    std::vector<records::TKodAdRecord> bayrak;
    std::map<qint32, QByteArray> pictures; // stock card KARTNO -> picture; empty: a key without a picture
    std::vector<records::TBankaRecord> banka;
    std::vector<records::TKasaRecord> kasa;
    std::vector<records::TKartAnlasmaRecord> kartAnlasma;
    std::vector<records::TEnvanterRecord> envanter;
    std::vector<records::TUrunKisitlamaRecord> urunKisitlama;
    std::vector<records::TBekleyenSiparisRecord> bekleyen;
    std::vector<records::TBorcVadesiRecord> borcVadesi;
    std::map<qint32, QByteArray> labelTemplates; // by Tip; missing: an empty answer
    QByteArray logo;

    // The method (adapter operation name) that fails, from the key given on.
    QString failingMethod;
    qint32 failFromKey = std::numeric_limits<qint32>::min();
    // The paged method that answers as if asked for the first page, whatever the key.
    QString stuckMethod;
    // The method that waits while the gate is closed.
    QString gatedMethod;
    bool gateOpen = true;
    bool waitingAtGate = false;

    QStringList calls;

    void closeGate(const QString& method);
    void openGate();
    void waitUntilAtGate();
    QStringList takeCalls();
};

class FixtureAdapter : public server::TvlUniversalDataMod {
public:
    FixtureAdapter(const QString& exeDir, std::shared_ptr<DownloadFixture> fixture);

    QString erpName() const override { return QStringLiteral("4M1A"); }
    server::ErpDialect dialect() const override { return server::ErpDialect::Firebird; }
    void ConnectToDB() override {}

    void StartSend(QByteArray& S) override;
    void CreateDovizStream(QByteArray& S) override;
    void CreateStokStream(QByteArray& S, qint32 uS) override;
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateMuadilKodStream(QByteArray& S) override;
    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreateCariSubelerStream(QByteArray& S) override;
    void CreateDepoStream(QByteArray& S) override;
    void CreatePersonelStream(QByteArray& S) override;
    void CreateBayrakKodStream(QByteArray& S) override;
    void CreatePictureStream(QByteArray& S, qint32 uS) override;
    void CreateBankalarStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    void CreateVISAKartStream(QByteArray& S) override;
    void CreateEnvanterStream(QByteArray& S) override;
    void CreateUrunKisitlamaStream(QByteArray& S) override;
    void createBarkodPrintStream(qint32 I, QByteArray& S) override;
    void createDizaynImageStream(QByteArray& S) override;
    void createBekleyenSiparis(QByteArray& O) override;
    void CreateBorcVadesiStream(QByteArray& S) override;

private:
    // Notes the call, fails or waits as the fixture says; holds the lock.
    std::unique_lock<std::mutex> enter(const char* method, qint32 key = std::numeric_limits<qint32>::min());

    // The key a paged answer starts from (the fixture's lock held).
    qint32 keyOf(const char* method, qint32 uS) const;

    std::shared_ptr<DownloadFixture> m_fixture;
};

} // namespace vl::test
