#pragma once

// The adapter of the Codes back office on SQL Server, in its market or
// standard edition ([CODES] MARKET). A company's data lies in the database
// the settings name ([DATABASE] DATABASE); branches, cash boxes, banks,
// card terminals and users lie in a master database ("vtmaster" unless the
// adapter is made with another name). Without a database name the adapter
// stays unconnected and every operation fails saying so.
//
// Connections come from the factory given at construction: the real
// QODBC/FreeTDS one by default, a test double in tests. Threads, streams and
// errors as for every adapter (TvlUniversalDataMod). Every value from the
// settings or a device reaches SQL through the quoting helpers; texts are
// written as N'...' literals.
//
// Imports: trade documents, warehouse movements and collections each run as
// one script that carries its own duplicate-log row, so a document the log
// holds is one Codes holds; they are checked against the log whatever
// CHECKBELGE says, and a resend is saved as "_MUKERRER_" and not run. A
// script that fails fails the call, so the device sends it again.

#include "codes/CodesTarget.h"

#include "adapters/base/ErpConnectionFactory.h"
#include "adapters/base/TvlUniversalDataMod.h"

#include <QString>

namespace vl::server {

class TvlCodesDataMod : public TvlUniversalDataMod {
public:
    // masterDatabase must be an identifier (AdapterError otherwise). Reads
    // the base settings; create() then reads this adapter's own.
    explicit TvlCodesDataMod(const QString& exeDir, ErpConnectionFactory connections = qtErpConnections(),
                             const QString& masterDatabase = QStringLiteral("vtmaster"));

    QString erpName() const override { return QStringLiteral("CODES"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    QString componentName() const override { return QStringLiteral("vlCodesDataMod"); }

    // [CODES] MARKET (1, the default, is the market edition) and USER.
    void readExtraOptions(const vl::IniFile& I) override;
    // Checks [CODES] USER (a whole number, else AdapterError naming the
    // key), opens the company database and reads the company and period of
    // [DATABASE] FIRMAADI and DONEMADI from the master database. Throws
    // DatabaseError when the connection or the look-up fails.
    void ConnectToDB() override;

    // ---- downloads ----
    void CreateStokStream(QByteArray& S, qint32 uS) override;
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreateDepoStream(QByteArray& S) override;
    // Passwords go out only as login hashes.
    void CreatePersonelStream(QByteArray& S) override;
    // Nothing in the market edition.
    void CreatePictureStream(QByteArray& S, qint32 uS) override;
    void CreateBankalarStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    void CreateVISAKartStream(QByteArray& S) override;
    void CreateEnvanterStream(QByteArray& S) override;
    void CreateEkstreStream(qint32 CariID, QByteArray& S) override;
    // The lines of the document head IslemNo; T is not used.
    void CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S) override;
    // Throws AdapterError when [GENEL] KREDIKARTKOMISYONYUZDESI is not a number.
    void StartSend(QByteArray& S) override;

    // ---- imports ----
    // A trade document (tip 0..8) under its Codes type; an empty OZELKOD1
    // takes the salesperson's branch code. An empty stream does nothing; a
    // malformed one throws WireError before any SQL.
    void ReadFatura(TFaturaTip tip, const QByteArray& S) override;
    // A transfer (tip is not used) under the Codes user [CODES] USER.
    void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S) override;
    // A collection (tip is not used); one with a total of 0 or below is
    // ignored. A failure outside the database is also kept, as the last
    // one, in VELMORA_HATA.SQL in the program folder.
    void ReadCariIslem(qint32 tip, const QByteArray& S) override;
    // The stored request ID as a transfer from [DATABASE] TALEPDEPO to the
    // salesperson's branch, through ReadDepoHareket; nothing for a request
    // without lines.
    void talepToDepoHareket(qint32 ID) override;

    // ---- lists of the administration windows ----
    // EID: a comma-separated list of keys, each converted strictly to an
    // integer (AdapterError otherwise); isNot is not used, the keys of EID
    // are always left out.
    QString SelectCariSQL(const QString& EID, bool isNot) override;
    QString ReadCariSQL(const QString& EID) override;
    QString SelectPersonelSQL() override;
    // DepoID is not used.
    QString SelectStokSQL(qint32 DepoID) override;

    // ---- further operations, without a caller in the server ----
    QString SelectDepoSQL() override;
    QString SelectKasaSQL() override;
    QString ziyaretSQL() override;
    QString GPSDataSQL() override;
    QString LOGDataSQL() override;
    QString talepBaslikSQL() override;
    QString talepDetaySQL() override;
    QString CreateAracYuklemeListSQL() override { return {}; }

    // The edition of FMarket and the master database.
    CodesTarget target() const;

protected:
    bool FMarket = true;
    // The Codes user of warehouse movements, from [CODES] USER.
    qint32 FCodesUser = 1;

private:
    ErpConnectionFactory m_connections;
    QString m_master;
    // [CODES] USER as written, checked by ConnectToDB.
    QString m_user;
};

} // namespace vl::server
