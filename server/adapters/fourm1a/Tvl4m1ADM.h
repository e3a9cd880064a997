#pragma once

// The ERP adapter of the 4M1A back office, which keeps its data in a
// Firebird (InterBase) database. It reads master data for the devices out
// of the 4M1A tables (FourM1aDownloadSql) and answers StartSend's counts.
//
//   auto adapter = TvlUniversalDataMod::create<Tvl4m1ADM>(exeDir);
//   adapter->ConnectToDB();   // on the adapter thread
//
// Connection: QIBASE to [DATABASE] DATABASE as USER with PASSWORD; with
// [DATABASE] SERVER empty a local file opens through the embedded engine
// (no server process), with SERVER set ("host" or "host/port") through
// that Firebird server. The connection speaks UTF8. Without a DATABASE the
// adapter stays unconnected and every operation that reads fails.
//
// Filters: [CARIFILTRE] and [STOKFILTRE] restrict the customer, stock and
// unit downloads and their counts alike (FourM1aFilters).
//
// Salespeople's passwords go out only as login hashes, made and kept by
// SalespersonPasswordHashes.
//
// Imports: a trade document, a collection or a warehouse transfer is one
// transaction together with its duplicate-log row (TBLVLONLINEDATA): either
// all of its rows are in 4M1A and the log knows it, or nothing is. A resend
// that the log holds (same kind, salesperson, customer, moment to the
// millisecond, amount and document number) writes nothing and succeeds. A
// script the database refuses is saved under SQL/HATA and fails the call,
// so the device sends the document again. Every new key and document number
// comes from the 4M1A generators (GEN_ID(<table>_GEN, 1)), reserved before
// the row is written and reused for the rows that refer to it; nothing reads
// MAX(key) after an insert, as other 4M1A users write the same tables.
// Visits, GPS points and activity-log rows are the base's.
//
// Threads and errors as for every adapter (TvlUniversalDataMod).

#include "FourM1aFaturaKind.h"
#include "FourM1aFilters.h"

#include "adapters/base/TvlUniversalDataMod.h"

#include <functional>

namespace vl::server {

class Tvl4m1ADM : public TvlUniversalDataMod {
public:
    explicit Tvl4m1ADM(const QString& exeDir);

    QString erpName() const override { return QStringLiteral("4M1A"); }
    ErpDialect dialect() const override { return ErpDialect::Firebird; }
    QString componentName() const override { return QStringLiteral("vl4m1ADM"); }

    void readExtraOptions(const vl::IniFile& I) override;
    // Throws AdapterError for a filter that names no 4M1A column, a
    // [PRIMDISICARI] FIELD that is not a column name, and what opening the
    // database throws.
    void ConnectToDB() override;

    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreateStokStream(QByteArray& S, qint32 uS) override;
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateDepoStream(QByteArray& S) override;
    void CreatePersonelStream(QByteArray& S) override;
    void CreateBankalarStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    void CreateMuadilKodStream(QByteArray& S) override;
    void CreateEnvanterStream(QByteArray& S) override;
    void CreateEkstreStream(qint32 CariID, QByteArray& S) override;
    // Each customer's open debt by due date (FourM1aOpenDebts).
    void CreateBorcVadesiStream(QByteArray& S) override;
    void StartSend(QByteArray& S) override;

    // Lists for the region and protocol editors. EID: a comma-separated
    // list of customer keys; an element that is not an integer is refused.
    // SelectCariSQL leaves the customers of EID out when isNot, else lists
    // only them. DepoID is not used: 4M1A's balance covers all warehouses.
    QString SelectCariSQL(const QString& EID, bool isNot) override;
    QString ReadCariSQL(const QString& EID) override;
    QString SelectPersonelSQL() override;
    QString SelectStokSQL(qint32 DepoID) override;

    // ---- imports ----
    // Orders are only entered in the duplicate log: 4M1A keeps no orders. A
    // stock issue moves the goods out of the warehouse and no money.
    void ReadFatura(TFaturaTip tip, const QByteArray& S) override;
    // Collections are logged as module 1. tip is not used.
    void ReadCariIslem(qint32 tip, const QByteArray& S) override;
    // Logged as the base numbers the kind (18 for a transfer).
    void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S) override;
    // Answer the keys of the rows written; an empty stream writes and answers nothing.
    void ReadYeniCari(const QByteArray& S, QByteArray& OStream) override;
    void ReadYeniStok(const QByteArray& S, QByteArray& OStream) override;
    // The four sale prices of the stock card and of its unit, in one transaction.
    void stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream) override;

    // ---- the day-end check ----
    // Collections are looked up as module 1, as they are logged.
    qint32 GunSOnuToModul(qint32 G) override;
    // A customer movement of the kind at that date and time text (see
    // FourM1aValues::timeText); orders, which 4M1A does not keep, in the
    // duplicate log. personel, Cari and Tutar count only for orders.
    bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar) override;

    // ---- commission and lists (FourM1aReportSql) ----
    QString primListSQL(qint32 Ay, qint32 Yil) override;
    // The payment row and its customer movement, in one transaction.
    void primOdeme(qint32 Plasiyer, qint32 ay, qint32 yil, double Tutar) override;
    QString SelectPersonelPrimSQL() override;
    QString SelectDepoSQL() override;
    QString SelectKasaSQL() override;
    QString ziyaretSQL() override;
    QString GPSDataSQL() override;
    QString LOGDataSQL() override;

    // The module number of collections in the log and the day-end check.
    static constexpr qint32 kTahsilatModul = 1;

private:
    // The next value of a 4M1A generator. Throws AdapterError for a value
    // that cannot be a key.
    qint64 nextKey(const char* generator);
    // One logged import in one transaction: unless the log holds the
    // document, it enters the log and its script (made by buildScript inside
    // the transaction, an empty one for a document that is only logged) is
    // saved under SQL/RUN and run; a resend writes nothing. Errors are saved
    // under SQL/HATA and thrown.
    void importLogged(const VLDataEntry& entry, qint32 istiyor, const std::function<QString()>& buildScript);
    // The commission percent a movement carries as PRIM, or empty: none
    // when the operation earns none, nor for a customer that
    // [PRIMDISICARI] leaves out.
    QString commission(bool earned, qint32 personel, qint32 cari);
    QString salespersonName(qint32 personel);
    // Replaces a file of the program folder with one statement.
    void writeCekFile(const QString& name, const QString& statement);
    // The unit's price a line of this kind is compared with.
    double referencePrice(const FourM1aFaturaKind& kind, qint32 birimId);

    FourM1aFilters m_filters;
    // [PRIMDISICARI] FIELD, checked as a column name.
    QString m_primDisiCariField;
    // [GENEL] VENDORLIB: the Firebird client library a Windows installation
    // names. The Qt driver is built against the system's client library, so
    // it is only reported, never loaded.
    QString m_vendorLib;
};

} // namespace vl::server
