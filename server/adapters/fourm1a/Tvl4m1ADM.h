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
// For the imports that extend this class: every new key and document
// number comes from the 4M1A generators (GEN_ID(<table>_GEN, 1); the
// activity log's is TBLLOG_ID), reserved before the row is written and
// reused for the rows that refer to it. Nothing reads MAX(key) + 1 or MAX
// after an insert: other 4M1A users write the same tables.
//
// Threads and errors as for every adapter (TvlUniversalDataMod).

#include "FourM1aFilters.h"

#include "store/TvlUniversalDataMod.h"

namespace vl::server {

class Tvl4m1ADM : public TvlUniversalDataMod {
public:
    explicit Tvl4m1ADM(const QString& exeDir);

    QString erpName() const override { return QStringLiteral("4M1A"); }
    ErpDialect dialect() const override { return ErpDialect::Firebird; }
    QString componentName() const override { return QStringLiteral("vl4m1ADM"); }

    void readExtraOptions(const vl::IniFile& I) override;
    // Throws AdapterError for a filter that names no 4M1A column, and what
    // opening the database throws.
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
    void StartSend(QByteArray& S) override;

    // Lists for the region and protocol editors. EID: a comma-separated
    // list of customer keys; an element that is not an integer is refused.
    // SelectCariSQL leaves the customers of EID out when isNot, else lists
    // only them. DepoID is not used: 4M1A's balance covers all warehouses.
    QString SelectCariSQL(const QString& EID, bool isNot) override;
    QString ReadCariSQL(const QString& EID) override;
    QString SelectPersonelSQL() override;
    QString SelectStokSQL(qint32 DepoID) override;

private:
    // The flag codes a device gets: the lines of BAYRAKKOD.TXT, 3 without it.
    qint32 bayrakKodCount() const;

    FourM1aFilters m_filters;
    // [GENEL] VENDORLIB: the Firebird client library a Windows installation
    // names. The Qt driver is built against the system's client library, so
    // it is only reported, never loaded.
    QString m_vendorLib;
};

} // namespace vl::server
