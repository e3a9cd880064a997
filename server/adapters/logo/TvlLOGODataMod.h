#pragma once

// The adapter of the LOGO back office on SQL Server. [DATABASE] DATABASE is
// the LOGO database; FIRMAADI names the firm (L_CAPIFIRM.NAME) and DONEMADI
// the year its period begins in, and connecting turns them into the firm
// and period numbers that form every table name (LogoTables): LG_001_CLCARD,
// LG_001_03_INVOICE. [DATABASE] LOGOGO2 = 1 marks a LOGO GO 2 installation
// (totals from LG_ tables instead of LV_ views, LOGICALREF written by the
// imports); BELGENO = 1 makes the trade documents' numbers generated.
//
// The server's extra tables carry LOGO's prefixes: the duplicate log at firm
// level (LG_001_TBLVLONLINEDATA, made by "-U"), the others at period level
// (LG_001_01_TBLPERSONELHELPER, made by "-U -D").
//
// Connections come from the factory given at construction: the real
// QODBC/FreeTDS one by default, a test double in tests. Threads, streams and
// errors as for every adapter (TvlUniversalDataMod). Every value from the
// settings, a device or a window reaches SQL through the quoting helpers;
// texts are written as N'...' literals, keys given as text are converted
// strictly to integers.

#include "logo/LogoFilters.h"
#include "logo/LogoTables.h"

#include "adapters/base/ErpConnectionFactory.h"
#include "adapters/base/TvlUniversalDataMod.h"

#include <QString>

#include <functional>

namespace vl::server {

class TvlLOGODataMod : public TvlUniversalDataMod {
public:
    // Waits the given milliseconds on the adapter thread.
    using Sleeper = std::function<void(int ms)>;

    // Reads the base settings; create() then reads this adapter's own.
    // sleeper: the pause after a trade document or a collection; tests give
    // one that only records it.
    explicit TvlLOGODataMod(const QString& exeDir, ErpConnectionFactory connections = qtErpConnections(),
                            Sleeper sleeper = {});

    QString erpName() const override { return QStringLiteral("LOGO"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    QString componentName() const override { return QStringLiteral("vlLOGODataMod"); }

    // ---- connection, table names and settings ----
    // LOGOGO2 and BELGENO are read when connecting, so nothing happens here.
    void readExtraOptions(const vl::IniFile& I) override;
    // Opens [DATABASE] DATABASE (nothing without a name) and resolves the
    // firm and period numbers; the sales module becomes 2, the collection
    // module 9. Throws AdapterError when a filter's FIELD names no column
    // (before any connection) or a firm or period number does not fit its
    // digits, DatabaseError when the connection or the batch fails; the
    // connection is closed again on every failure.
    void ConnectToDB() override;
    QString GetTablePrefix(bool addDonem, bool addFirmaPrefix) override;
    // firma and donem as whole numbers of at most three and two digits
    // (AdapterError otherwise).
    void setFirmaDonem(const QVariant& firma, const QVariant& donem) override;
    qint32 GunSOnuToModul(qint32 G) override;
    // The document in LOGO's own tables; a module without a look-up answers
    // true, as the base does.
    bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar) override;

    // ---- downloads ----
    void CreateStokStream(QByteArray& S, qint32 uS) override;
    // Paged by the unit's row number in unit key order, not by its key.
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreateDepoStream(QByteArray& S) override;
    // Only salespeople with a TBLPERSONELHELPER row; passwords go out only
    // as login hashes.
    void CreatePersonelStream(QByteArray& S) override;
    void CreateEnvanterStream(QByteArray& S) override;
    void CreateBankalarStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    // What the salesperson sold from the warehouse a week ago (5 days back
    // on a Saturday, else 6). Errors are ignored: the lines read so far are
    // the answer.
    void createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S) override;
    // Throws AdapterError when [GENEL] KREDIKARTKOMISYONYUZDESI is not a number.
    void StartSend(QByteArray& S) override;

    // ---- imports ----
    // A trade document (tip 0..5 and 8; orders, 6 and 7, are written as
    // LOGO orders): one batch through the import flow, logged under LOGO's
    // module numbers, then a pause of 500 ms, also after a duplicate or a
    // failure. An empty stream does nothing; a malformed one throws
    // WireError. A refused batch is saved under SQL/HATA and fails the call.
    void ReadFatura(TFaturaTip tip, const QByteArray& S) override;
    // A warehouse transfer (the tip changes nothing), always checked against
    // the duplicate log and LOGO's stock fiches, since no day-end covers it.
    void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S) override;
    // A collection (tip is not used), then the pause; one with a total of 0
    // or below is ignored.
    void ReadCariIslem(qint32 tip, const QByteArray& S) override;
    // The open lines of LOGO's sales orders, with what is left to ship;
    // nothing unless [GENEL] SENDSIPARIS is 1.
    void createBekleyenSiparis(QByteArray& O) override;
    // The stored request ID as a transfer into the salesperson's warehouse;
    // nothing for a request without lines.
    void talepToDepoHareket(qint32 ID) override;

    // ---- lists of the administration windows ----
    // EID: a comma-separated list of customer keys, each converted strictly
    // to an integer (AdapterError otherwise). The customer picker always
    // leaves the listed customers out.
    QString SelectCariSQL(const QString& EID, bool isNot) override;
    QString ReadCariSQL(const QString& EID) override;
    QString SelectPersonelSQL() override;
    QString SelectStokSQL(qint32 DepoID) override;

    // ---- further look-ups and texts, without a caller in the server ----
    QString BankaKodu(qint32 ID) override;
    // No password column: PASS is NULL.
    QString UserNamesSQL() override;
    QString SubeUserNamesSQL(const QString& SAdi) override;
    QString SelectBankaSQL() override;
    QString SelectDepoSQL() override;
    QString SelectKasaSQL() override;
    QString selectBirimSQL() override;
    // The group, sub-group and filter columns come from the quick-menu
    // settings by index (0 to 12); any other index is refused.
    QString CreateStokListSQL() override;
    QString CreateStokAltGrupSQL(const QString& G) override;
    QString CreateStoklarSQL(const QString& G) override;
    // Scale barcodes (27, 28, 29): the first seven characters are the
    // barcode, the next five the quantity with two whole digits.
    qint32 FindBirimKartNo(const QString& Barkod, qint32& stokID, double& Miktar) override;
    QString FindPCPOSStokSQL(qint32 BirimKNo, qint32 StokId, qint32 DepoNo) override;
    QVariant FindPersonelID(const QString& PK) override;
    QVariant FindDepoID(const QString& PK) override;
    QVariant FindStokID(const QString& PK) override;
    QVariant FindBirimID(const QString& SID, const QString& PK) override;
    qint32 findCariID(const QString& FK) override;
    // F: barcodes separated by commas, each one its own literal.
    void findStokBirimID(const QString& F, const QString& OB, qint32& S, qint32& B) override;
    QString FindCariSQL(const QVariant& K) override;
    qint32 SonBelgeKartNo(qint32 modNo, double Tutar) override;
    QString stokDataSQL(qint32 stokID) override;
    QString FiyatGorSQL(qint32 BirimID, qint32 StokID, qint32 DepoID) override;
    QString hizliMenuSQL() override;
    QString YeniSatisBelgeNo() override;
    QString YeniAlisBelgeNo() override;
    QString YeniSatisIadeBelgeNo() override;
    QString YeniCariGirisBelgeNo() override;
    QString talepBaslikSQL() override;
    QString talepDetaySQL() override;
    QString ziyaretSQL() override;
    QString GPSDataSQL() override;
    QString LOGDataSQL() override;
    QString firmaNamesSQL() override;
    QString donemNamesSQL() override;
    // "BİLİNMİUOR" for a firm number that L_CAPIFIRM lacks.
    QString getFirmaName(const QVariant& ID) override;
    // firma and donem name the period's tables; they are converted as by
    // setFirmaDonem.
    QString faturaBaslikSQL(TFaturaTip tip, const QVariant& firma, const QVariant& donem) override;
    QString faturaDetaySQL(TFaturaTip tip, const QVariant& firma, const QVariant& donem) override;
    // Adds the unit and unit set named BirimAdi when the barcode is new.
    void checkBarkod(const QString& Barkod, const QString& BirimAdi, const QString& StokKodu, const QString& Cinsi,
                     double Carpan, bool AnaBirim) override;

protected:
    // The ITEMS.CODE of the counted stock card (empty when LOGO has none).
    QString sayimCode(qint32 stokId, const QString& barkod) override;
    // GPS points go to the period's LG_001_01_TBLGPSDATA, where "-U -D"
    // makes the table and the GPS report reads it.
    QString gpsDataTable() override;

    // The names of this firm's and period's tables; throws AdapterError
    // before the adapter has connected.
    LogoTables tables() const;

    bool FLogoGO2 = false;
    bool FAutoBelgeNo = false;

private:
    ErpConnectionFactory m_connections;
    Sleeper m_sleep;
    LogoFilters m_filters;

    void resolveFirmaDonem();
    // An order, received (6) or given (7).
    void ReadSiparis(TFaturaTip tip, const QByteArray& S);
    // importDocument, then the pause whatever came of it.
    void importPaused(const ImportScript& import);
    // The number of a trade document in table: the device's, or generated.
    QString documentNumber(const QString& table, const QString& belgeNo);
};

} // namespace vl::server
