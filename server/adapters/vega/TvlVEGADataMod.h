#pragma once

// The adapter of the VEGA back office, whose firms and periods share one SQL
// Server database. The configured firm ([DATABASE] FIRMAADI, TBLFIRMA.KOD)
// and period (DONEMADI, TBLDONEM.DONEM) are resolved to their keys at
// connect; every VEGA table name then begins with the prefix of the firm
// ("F" + four digits) and, for period tables, of the period ("D" + four
// digits): see VegaTables. A firm or period VEGA lacks gives F0000/D0000,
// whose tables do not exist, so downloads and imports then fail with the
// database's error.
//
// Connections come from the factory given at construction: the real
// QODBC/FreeTDS one by default, a test double in tests. Threads, streams and
// errors as for every adapter (TvlUniversalDataMod). Every value from the
// settings or a device reaches SQL through the quoting helpers; texts are
// written as N'...' literals, keys and key lists are converted strictly.

#include "vega/VegaDownloadSettings.h"
#include "vega/VegaListSql.h"
#include "vega/VegaTables.h"

#include "adapters/base/ErpConnectionFactory.h"
#include "adapters/base/TvlUniversalDataMod.h"

#include <QString>

#include <functional>
#include <span>

namespace vl::server {

class TvlVEGADataMod : public TvlUniversalDataMod {
public:
    // Reads the base settings; create() then reads this adapter's own.
    explicit TvlVEGADataMod(const QString& exeDir, ErpConnectionFactory connections = qtErpConnections());

    QString erpName() const override { return QStringLiteral("VEGA"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    QString componentName() const override { return QStringLiteral("vlVEGADataMod"); }

    // [VEGA] ARCTOS and the conditions of the filter sections.
    void readExtraOptions(const vl::IniFile& I) override;
    // [DATABASE] BELGEBASLIK, BELGENO and FIYATADI, the connection, the firm
    // and period keys (written back as [DATABASE] FIRMA and DONEM) and the
    // prefixes. Throws AdapterError, before any connection, when a filter's
    // FIELD names no column or DONEMADI is not a number, and DatabaseError
    // when the connection or the firm query fails; without a database name
    // the connection stays closed and the firm query fails.
    void ConnectToDB() override;

    // F0012 + name, or F0012D0003 + name with addDonem (addFirmaPrefix has
    // no effect).
    QString GetTablePrefix(bool addDonem, bool addFirmaPrefix) override;
    QString GetTablePrefixForAracYukleme() override;
    // The extra tables at both levels: VEGA reads some at firm level (the
    // duplicate log) and others at period level (the salesperson helper,
    // requests, visits, GPS points, log rows, vehicle loading), whatever
    // "-D" says; then checkExtraColumns. Refused ALTERs go to log.
    void checkExtraTable(bool periodPrefix, const std::function<void(const QString&)>& log) override;
    // Adds the columns the branch and salesperson views need to TBLPERSONEL
    // and to the branch table ([GENEL] SUBETABLENAME, checked as an
    // identifier), each only when the table lacks it (names compared
    // without case). A missing table throws; a refused ALTER is saved under
    // SQL/HATA and the next column is tried.
    void checkExtraColumns() override;

    // The document in VEGA's header table of the module: live, the same
    // customer (FIRMANO; 1 for none, 0 for transfers), amount to two
    // decimals and record time to the minute (CREDATE). AdapterError for a
    // module VEGA has no table for.
    bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar) override;
    qint32 GunSOnuToModul(qint32 G) override;

    // ---- master data ----
    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreateStokStream(QByteArray& S, qint32 uS) override;
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateDepoStream(QByteArray& S) override;
    // Passwords go out only as login hashes.
    void CreatePersonelStream(QByteArray& S) override;
    void CreatePictureStream(QByteArray& S, qint32 uS) override;
    // Throws AdapterError when [GENEL] KREDIKARTKOMISYONYUZDESI is not a number.
    void StartSend(QByteArray& S) override;
    // EID: a comma-separated list of keys, each converted strictly to an
    // integer (AdapterError otherwise).
    QString SelectCariSQL(const QString& EID, bool isNot) override;
    QString ReadCariSQL(const QString& EID) override;
    QString SelectPersonelSQL() override;
    QString SelectStokSQL(qint32 DepoID) override;

    // ---- reference and account data ----
    void CreateMuadilKodStream(QByteArray& S) override;
    // Nothing unless [GENEL] SENDDOVIZ is 1.
    void CreateDovizStream(QByteArray& S) override;
    void CreateBankalarStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    // Nothing when the firm has no card agreement table.
    void CreateVISAKartStream(QByteArray& S) override;
    void CreateEnvanterStream(QByteArray& S) override;
    void CreateEkstreStream(qint32 CariID, QByteArray& S) override;
    void CreateDetayEkstreStream(qint32 CariID, QByteArray& S) override;
    // T: 0 sales invoice, 1 sales return, 2 purchase invoice, 3 purchase
    // return; any other kind is refused before any SQL is built.
    void CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S) override;
    void createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S) override;
    // What the salesperson sold from the warehouse a week ago (5 days back
    // on a Saturday, else 6). Errors end the reading: the lines read so far
    // are the answer.
    void createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S) override;

    // ---- imports ----
    // A trade document (tip 0..8, any other refused before anything is
    // logged): one batch through the import flow. An empty stream does
    // nothing; a malformed one throws WireError. With [DATABASE] BELGENO 1
    // the server numbers it; the duplicate log keeps the device's number. A
    // resend VEGA holds is saved as <salesperson>_<hhmmss>_MUKERRER_FATURA.SQL
    // and not run. A refused batch (ScriptRejected) or any other failure
    // fails the call, so the device sends the document again.
    void ReadFatura(TFaturaTip tip, const QByteArray& S) override;
    // A warehouse transfer: the batch carries its own duplicate-log row, and
    // a transfer the log holds is saved as _MUKERRER_DEPOHAREKET and not run,
    // whatever CHECKBELGE says. Errors fail the call as for trade documents.
    void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S) override;
    // A collection (tip is not used); one with a total of 0 or below is
    // ignored. A failure outside the database is also kept, as the last one,
    // in VELMORA_HATA.SQL in the program folder.
    void ReadCariIslem(qint32 tip, const QByteArray& S) override;
    // The new customer's key (Int64) as its insert gave it; nothing for an
    // empty stream. A refused insert fails the call. No script file, no log.
    void ReadYeniCari(const QByteArray& S, QByteArray& OStream) override;

    // ---- further operations, without a caller in the server ----
    // Keys are numbers; a KOD column chosen by number must be 1 to 5; no
    // password is returned.
    QString SelectBankaSQL() override;
    QString SelectDepoSQL() override;
    QString SelectKasaSQL() override;
    QString SelectSubeSendKasaSQL() override;
    QString SelectSubeSendBankaSQL() override;
    QString SelectSubeSendPersonelSQL() override;
    QString SelectSubePersonelSQL() override;
    QString SelectSubePersonelYetkiSQL(qint32 pID) override;
    QString subeSQL() override;
    QString SelectSubeSQL(qint32 ID) override;
    QString SelectSubeStokSQL() override;
    QString SelectSubeBirimSQL() override;
    QString SelectSubeCariSQL() override;
    QString SelectSubeMuadilKodSQL() override;
    QString kasaAdiSQL(qint32 ID) override;
    QString kasaSubeAdiSQL(qint32 ID) override;
    QString KasaIslemlerSQL() override;
    QString talepBaslikSQL() override;
    QString talepDetaySQL() override;
    QString GPSDataSQL() override;
    QString LOGDataSQL() override;
    QString ziyaretSQL() override;
    QString listFaturaBaslikSQL(const QDateTime& T) override;
    QString listFaturaDetaySQL(qint32 ID, qint32 kodID) override;
    QString CreateAracYuklemeListSQL() override;
    void addKoliListSQL(QStringList& FSQL, qint32 KN) override;
    // The live customer of the code; -1 for none.
    qint32 FindCariKartWithFirmaKodu(const QString& FKodu) override;
    // Adds the card unless VEGA has a customer of its code (one batch).
    void addNewCari(const TCariKart& C, bool minKartNo) override;
    // Exactly one 160-byte cash-desk expense (WireError otherwise); nothing
    // for an empty stream.
    void ReadKasaIslem(const QByteArray& S) override;
    // The stored request ID as a transfer from warehouse 1 to the
    // salesperson's (DEPOIND), through ReadDepoHareket; nothing for a
    // request without lines.
    void talepToDepoHareket(qint32 ID) override;
    // The lines of the sales invoice BelgeNo still to be loaded: one 516-byte
    // block with its key and customer, then one 1296-byte block per line;
    // nothing when all is loaded.
    void CreateFaturaStream(QByteArray& S, const QString& BelgeNo) override;

protected:
    // The table names of the connected firm and period.
    VegaTables tables() const { return VegaTables(FFirma, FDonem); }
    // What shapes the download statements, from the settings.
    VegaDownloadSettings downloadSettings() const;
    // Whether the firm has the card agreement table.
    bool haveKartAnlasma();
    // The texts of the operations without a caller, from the settings.
    VegaListSql listSql() const;

    QString FBelgeBaslik = QStringLiteral("B");
    bool FAutoBelgeNo = false;
    QString FFiyatAdi;
    bool FArctos = false;

private:
    void connectMSSQL();
    // The firm's and the period's VEGA keys into FFirma and FDonem; two
    // empty texts when VEGA has no such firm and period.
    void readFirmaDonem(qint32 donem);
    void completeFilters();
    // Each missing column of the list added to table, in order.
    void addMissingColumns(const QString& table, std::span<const char* const> columns);

    ErpConnectionFactory m_connections;
    // The filter conditions of the settings without their columns.
    QString m_cariCondition;
    QString m_stokCondition;
    QString m_bankaCondition;
    // Where checkExtraColumns reports refused columns during the "-U" check.
    std::function<void(const QString&)> m_schemaLog;
};

} // namespace vl::server
