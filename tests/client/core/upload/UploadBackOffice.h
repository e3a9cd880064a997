#pragma once

// A test ERP adapter for the uploads, standing in for a back office (which
// cannot run here) behind the adapter interface. It reads every upload with
// the strict readers, as a real adapter does (a document without lines or a
// malformed stream is refused), keeps what it accepted, gives new customers
// and stock cards keys, and answers the day-end check from what it keeps.
// The state is shared with the test, which reads it from its own thread and
// can make the adapter refuse a document, lose one (accept it but keep no
// trace, as when the ERP rejected its script), refuse new cards, or hold a
// call at a gate.

#include "adapters/base/TvlUniversalDataMod.h"

#include "records/RecordLayouts.h"
#include "records/UploadStreams.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace vl::test {

struct UploadBackOffice {
    struct Upload {
        QString method; // the remote method
        qint32 tip = 0;
        QString name; // ReadSayim's count name; stokFiyatDegistir's unit key (tip: its stock key)
        QByteArray stream;
    };

    std::mutex lock;
    std::condition_variable changed;

    std::vector<Upload> accepted;
    // BELGENO of documents and collections the back office refuses.
    QSet<QString> refuse;
    // BELGENO of documents it accepts but keeps no trace of.
    QSet<QString> lose;
    bool refuseNewCards = false;
    // Non-empty: price changes are refused with this text.
    QString refusePriceChange;
    qint32 nextCariKey = 5000;
    qint32 nextStokKey = 7000;
    qint32 nextBirimKey = 9000;
    std::vector<records::TYeniCariRecord> newCustomers;
    std::vector<records::TYeniStokRecord> newStockCards;
    // Every gunSonu call's salesperson.
    std::vector<qint32> gunSonuPersonel;
    // The sales proposal createTalepFatura answers, and each call's
    // warehouse and salesperson.
    QByteArray talepFatura;
    std::vector<std::pair<qint32, qint32>> talepFaturaCalls;

    // The call (remote method name) that waits at the gate, from its
    // gateAt-th occurrence (1-based) on, while the gate is closed.
    QString gatedMethod;
    int gateAt = 1;
    bool gateOpen = true;
    bool waitingAtGate = false;
    // How often the method was called (locks).
    int callCount(const QString& method);

    void closeGate(const QString& method, int at = 1);
    void openGate();
    void waitUntilAtGate();
    // Blocks until n uploads have been accepted.
    void waitForAccepted(std::size_t n);

    // Copies, under the lock.
    std::vector<Upload> uploads(const QString& method);
    std::vector<records::FaturaStream> faturas(int tip);
    std::vector<records::CollectionStream> collections();
    std::size_t acceptedCount();

    QStringList callLog;
};

class UploadTestAdapter : public server::TvlUniversalDataMod {
public:
    UploadTestAdapter(const QString& exeDir, std::shared_ptr<UploadBackOffice> office);

    QString erpName() const override { return QStringLiteral("4M1A"); }
    server::ErpDialect dialect() const override { return server::ErpDialect::Firebird; }
    void ConnectToDB() override {}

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
    void createGunSonu(qint32 P, const QByteArray& I, QByteArray& O) override;
    void createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S) override;
    void stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream) override;

private:
    // Notes the call and waits at the gate when it is closed for it; holds the lock.
    std::unique_lock<std::mutex> enter(const QString& method);
    void keep(std::unique_lock<std::mutex>& guard, const QString& method, qint32 tip, const QByteArray& S,
              const QString& name = {});
    // Does the log hold the document a day-end record names?
    bool holds(const records::TGunSonuRecord& r) const;

    std::shared_ptr<UploadBackOffice> m_office;
};

} // namespace vl::test
