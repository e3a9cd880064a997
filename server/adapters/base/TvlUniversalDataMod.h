#pragma once

// The abstract ERP adapter: the one interface through which the server reads
// master data out of an ERP database and writes device documents into it.
// Each ERP product has one subclass; one instance per ERP connection.
//
// Creation: TvlUniversalDataMod::create<Adapter>(exeDir, ...) constructs the
// adapter and then lets it read its own keys (readExtraOptions); the base
// constructor alone reads only the base settings of VELMORA.DAT.
//
// Threads: an adapter and its database connection live on one thread (the
// adapter thread, or a read connection's). ConnectToDB, every operation and
// the destructor run there, one at a time (the queue of that thread is the
// adapter's lock); no operation locks anything itself.
//
// Streams: a download appends its records to S from S's current end; the
// remote layer compresses where the method says so. An upload reads its
// input stream whole. Errors are thrown as AdapterError (or WireError for a
// malformed stream) and become the remote call's error reply; a script the
// ERP refuses is saved under SQL/HATA and fails the call (ScriptRejected).
//
// For subclasses: connect with connectWith(); read with openQ / GetDBValue;
// run scripts with ExecQuery(script, false); run a document import through
// importDocument(), which keeps the duplicate log and the script files.

#include "adapters/base/AdapterKinds.h"
#include "adapters/base/ErpAdapterSettings.h"
#include "adapters/base/ErpConnection.h"
#include "adapters/base/PageCursors.h"
#include "adapters/base/TCariKart.h"
#include "adapters/base/TStokKart.h"
#include "adapters/base/VLDataEntry.h"
#include "store/AdapterError.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

namespace vl::records {
struct TSendData;
}

namespace vl {
class IniFile;
}

namespace vl::server {

class TvlUniversalDataMod : protected ErpAdapterSettings {
public:
    // exeDir: the server's program folder, which holds VELMORA.DAT. Reads
    // the base settings; throws AdapterError when the database password in
    // the settings cannot be opened or protected.
    explicit TvlUniversalDataMod(const QString& exeDir);
    virtual ~TvlUniversalDataMod();
    TvlUniversalDataMod(const TvlUniversalDataMod&) = delete;
    TvlUniversalDataMod& operator=(const TvlUniversalDataMod&) = delete;

    // Constructs an adapter and lets it read its own settings.
    template <class Adapter, class... Args>
    static std::unique_ptr<Adapter> create(Args&&... args)
    {
        auto adapter = std::make_unique<Adapter>(std::forward<Args>(args)...);
        adapter->loadExtraOptions();
        return adapter;
    }

    // Identity, instead of looking at class or component names.
    virtual QString erpName() const = 0; // "VELMORA", "LOGO", "MIKRO", "VEGA", "CODES", "4M1A"
    virtual ErpDialect dialect() const = 0;
    // The data module's name; rejected scripts are saved as EXEC_hhnnss + it in upper case + ".SQL".
    virtual QString componentName() const { return QStringLiteral("vlUniversalDataMod"); }

    // The program folder as an absolute path without the trailing '/'.
    QString exeDir() const;

    // Creates or completes the extra ERP tables; the start-up calls it only
    // when started with "-U". periodPrefix: started with "-D" as the second
    // argument, so the tables carry the period-qualified prefix. Progress and
    // failed column changes go to log. Throws AdapterError when a name from
    // the settings is not an identifier or a table cannot be made.
    virtual void checkExtraTable(bool periodPrefix, const std::function<void(const QString&)>& log);
    void SetUseAracYukleme(bool on) { FUseAracYukleme = on; }
    bool UseAracYukleme() const { return FUseAracYukleme; }

    // ---- operations in the order of their slots ----
    virtual void readExtraOptions(const vl::IniFile& I);
    virtual void checkExtraColumns();
    // The module number of a day-end kind; -1 for an unknown kind.
    virtual qint32 GunSOnuToModul(qint32 G);
    // Distinct values of a column, added to strs once each with the row's
    // sObjectFldName value beside them when bAddIDObject. Table and column
    // names are checked as identifiers; sWhere must be built by the adapter
    // through the quoting helpers.
    using FillList = QList<QPair<QString, QVariant>>;
    virtual void ReadAndFill(const QString& FTableName, const QString& FFieldName, FillList& strs,
                             const QString& sWhere, bool bClear, bool bAddIDObject, const QString& sObjectFldName);
    virtual void ReadAndFillDataSet(const QueryRows& DataSet, const QString& FFieldName, FillList& strs, bool bClear,
                                    bool bAddIDObject, const QString& sObjectFldName);
    virtual QString GetTablePrefixForAracYukleme();
    virtual QString GetTablePrefix(bool addDonem, bool addFirmaPrefix);
    // Opens a query and returns all its rows; an error rolls back the open
    // transaction, is written to HATALI.SQL with the statement and is thrown.
    virtual QueryRows openQ(const QString& SQL);
    // As openQ for a statement whose '?' markers stand for the keys (see
    // ErpConnection::queryWithKeys): the paged downloads run one text page
    // after page. HATALI.SQL gets the statement with its keys in place.
    QueryRows openKeyedQ(const QString& SQL, const QList<qint64>& keys);
    // One page of a paged download: at most limit rows after key, read on
    // from an open cursor of rowsSql (PageCursors) where the connection keeps
    // one, else by pageSql, the same page as one limited query. Both texts
    // have one '?' marker for the key. Errors as openQ.
    QueryRows openPageQ(const QString& rowsSql, const QString& pageSql, qint32 key, int limit);
    // openExecute true: as openQ. false: runs a script as one unit: on SQL
    // Server one batch inside the T-SQL transaction wrapper; on Firebird its
    // statements one by one in the transaction the adapter has open, else in
    // one of their own. A script the database refuses is saved as
    // SQL/HATA/yyyymmdd/EXEC_hhnnss + componentName() in upper case + ".SQL"
    // with "-- " and the message on top, and ScriptRejected is thrown; any
    // other failure leaves the script in HATALI.SQL. Every error rolls back
    // the connection's open transaction. An empty text does nothing. On SQL
    // Server a script's own result (the first it selects, for example the
    // keys an INSERT ... OUTPUT gave its rows) is returned; on Firebird none.
    virtual QueryRows ExecQuery(const QString& SQLStr, bool openExecute);
    // Connects as the settings say. Settings that name no database (or, in
    // some adapters, no period database) leave it unconnected without an
    // error; isConnected() tells.
    virtual void ConnectToDB();
    // Whether the adapter holds an open connection to its ERP database.
    bool isConnected() const;
    // Called on the adapter thread when no call has come for a while:
    // closes the page cursors left idle. Never throws.
    virtual void whileIdle() noexcept;
    // Runs read, a paged download's page (CreateCariStream, CreateStokStream,
    // CreateBirimStream), so that it shows the database as of a moment later
    // than after (ReadMoments): it reads on from no cursor opened before.
    // Returns the moment it shows the database as of (the rows are those of
    // a snapshot that began after it). Throws what read throws.
    quint64 readPageAfter(quint64 after, const std::function<void()>& read);

    // Paged downloads: at most MAXSENDRECCOUNT records with keys above uS, in key order.
    virtual void CreateStokStream(QByteArray& S, qint32 uS);
    virtual void CreateBirimStream(QByteArray& S, qint32 uS);
    virtual void CreateCariStream(QByteArray& S, qint32 uS);
    virtual void CreateDepoStream(QByteArray& S);
    virtual void CreatePersonelStream(QByteArray& S);
    virtual void CreateBayrakKodStream(QByteArray& S);
    virtual void CreateMuadilKodStream(QByteArray& S);
    virtual void CreateRenkStream(QByteArray& S);
    virtual void CreateDesenStream(QByteArray& S);
    virtual void CreateDovizStream(QByteArray& S);
    // One picture: the first stock card above uS that has one.
    virtual void CreatePictureStream(QByteArray& S, qint32 uS);
    virtual void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S);
    virtual void ReadFatura(TFaturaTip tip, const QByteArray& S);
    virtual void ReadSayim(const QString& Adi, const QByteArray& S);
    virtual void ReadTalep(const QByteArray& S);
    virtual void ReadZiyaret(const QByteArray& S);
    virtual void ReadGPSData(const QByteArray& S);
    virtual void ReadLOG(const QByteArray& S);
    virtual void ReadAracYukleme(const QByteArray& S);
    virtual void ReadYeniStokLocal(const QByteArray& S, qint64& StokNo, qint64& BirimNo);
    virtual void ReadYeniStok(const QByteArray& S, QByteArray& OStream);
    virtual void ReadYeniCari(const QByteArray& S, QByteArray& OStream);
    // OStream is the input: the new prices.
    virtual void stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream);
    virtual void CreateBankalarStream(QByteArray& S);
    virtual void CreateKasalarStream(QByteArray& S);
    virtual void CreateVISAKartStream(QByteArray& S);
    virtual void CreateCariSubelerStream(QByteArray& S);
    virtual void CreateEkstreStream(qint32 CariID, QByteArray& S);
    virtual void CreateDetayEkstreStream(qint32 CariID, QByteArray& S);
    virtual void ReadCariIslem(qint32 tip, const QByteArray& S);
    virtual void StartSend(QByteArray& S);
    virtual void StartRead();
    virtual void EndRead();
    virtual void CreateFaturaStream(QByteArray& S, const QString& BelgeNo);
    virtual QString CreateAracYuklemeListSQL();
    virtual QString SelectCariSQL(const QString& EID, bool isNot);
    virtual QString ReadCariSQL(const QString& EID);
    virtual QString ReadStokSQL(const QString& EID);
    virtual QString YeniCariKartSQL();
    virtual QString SelectPersonelSQL();
    virtual QString SelectPersonelPrimSQL();
    virtual QString SelectSubePersonelSQL();
    virtual QString SelectSubePersonelYetkiSQL(qint32 pID);
    virtual QString SelectDepoSQL();
    virtual QString SelectKasaSQL();
    virtual QString SelectStokSQL(qint32 DepoID);
    virtual QString SelectBankaSQL();
    virtual QString SelectSubeSQL(qint32 ID);
    virtual QString SelectSubeStokSQL();
    virtual QString SelectDistinctStokSQL();
    virtual QString SelectSubeCariSQL();
    virtual QString SelectSubeBirimSQL();
    virtual QString SelectSubeMuadilKodSQL();
    virtual QString SelectSubeSendPersonelSQL();
    virtual QString SelectSubeSendBankaSQL();
    virtual QString SelectSubeSendKasaSQL();
    virtual QString kasaAdiSQL(qint32 ID);
    virtual QString kasaSubeAdiSQL(qint32 ID);
    virtual void CreateEnvanterStream(QByteArray& S);
    virtual void CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S);
    virtual void CreateUrunKisitlamaStream(QByteArray& S);
    virtual void CreateStokHareketTanimStream(QByteArray& S);
    virtual QString FindCariSQL(const QVariant& K);
    virtual void FindCariIskonto(qint32 KNo, double& Isk1, double& Isk2);
    virtual QString CreateStokListSQL();
    virtual QString CreateStokAltGrupSQL(const QString& G);
    virtual QString CreateStoklarSQL(const QString& G);
    virtual void SaveDeleteLog(qint32 Personel, qint32 Tip, double Tutar);
    virtual qint32 FindBirimKartNo(const QString& Barkod, qint32& stokID, double& Miktar);
    virtual QString FindPCPOSStokSQL(qint32 BirimKNo, qint32 StokId, qint32 DepoNo);
    virtual QString YeniSatisBelgeNo();
    virtual QString YeniAlisBelgeNo();
    virtual QString YeniSatisIadeBelgeNo();
    virtual QString YeniCariGirisBelgeNo();
    virtual qint32 SonBelgeKartNo(qint32 modNo, double Tutar);
    virtual QString BankaKodu(qint32 ID);
    virtual QString BankaAdi(qint32 ID);
    virtual QString UserNamesSQL();
    virtual QString SubeUserNamesSQL(const QString& SAdi);
    virtual QString SubePersonelAyarSQL(qint32 P, qint32 S);
    virtual double stokBirimFiyat(qint32 BirimID, qint32 fiyatGrubu);
    virtual QString uygulamaQuery(qint32 Sube);
    virtual QString saveuygulama(qint32 Tip, qint32 CariID, qint32 Adet, const QString& BArkod, double FTutar,
                                 const QDateTime& FSonKullanma);
    virtual void saveuygulamaLink(qint32 Sube, qint32 Personel, qint32 CariID, double KampanyaIndirim, qint32 PuanAdet,
                                  double PuanTutar, qint32 IndirimCekiAdet, double IndirimCekiTutar,
                                  qint32 HediyeCekiAdet);
    virtual QString uygulamaKalanSQL(qint32 cariID, qint32 Tip, const QString& W, bool isToplam, double ExtraToplam);
    virtual double uygulamaTutar(const QString& W);
    virtual QString readUygulamaID(qint32 T, const QString& W);
    virtual void uygulmaKullan(const QString& W);
    virtual void uygulmaPuanKullan(qint32 CariID, double PuanTutari, qint32 PuanAdet);
    virtual void uygulamaKalanPuan(qint32 cariID, qint32& puanToplam, double& TutarToplam);
    virtual QString generateFaturaBarkod(const QString& Baslama);
    virtual void setFaturaBarkod(qint32 K, const QString& B);
    virtual QString FiyatGorSQL(qint32 BirimID, qint32 StokID, qint32 DepoID);
    virtual bool HaveSube();
    virtual bool HaveLogin();
    virtual bool Login();
    virtual QString firmaNameSQL();
    virtual QString donemNameSQL(qint32 ID);
    virtual QString firmaDBName(qint32 firmaID, qint32 donemID);
    virtual QString subeSQL();
    virtual void readSubeData(qint32 ID, qint32& PersonelID, qint32& DepoID, qint32& KasaID);
    virtual QString selectBirimSQL();
    virtual qint32 FindStokKartNo(qint32 BirimID);
    virtual QString hizliMenuSQL();
    virtual qint32 siraNo();
    virtual bool HaveKasaIslem();
    virtual QString KasaIslemlerSQL();
    virtual void ReadKasaIslem(const QByteArray& S);
    virtual bool haveNewCari();
    virtual bool haveNewStok();
    virtual void addNewStok(const TStokKart& C);
    virtual void addNewCari(const TCariKart& C, bool minKartNo);
    virtual qint32 FindCariKartWithTel(const QString& TelNo);
    virtual qint32 FindCariKartWithFirmaKodu(const QString& FKodu);
    virtual void readCariData(qint32 KN, TCariKart& K);
    virtual bool changeBirimFiyat(qint32 BirimID, double Fiyat);
    virtual QString stokDataSQL(qint32 stokID);
    virtual qint32 findCariID(const QString& FK);
    virtual void findStokBirimID(const QString& F, const QString& OB, qint32& S, qint32& B);
    virtual void createVadesiGecenFaturaStream(qint32 C, QByteArray& M);
    virtual void checkBarkod(const QString& Barkod, const QString& BirimAdi, const QString& StokKodu,
                             const QString& Cinsi, double Carpan, bool AnaBirim);
    virtual QString talepBaslikSQL();
    virtual QString talepDetaySQL();
    virtual void talepToDepoHareket(qint32 ID);
    virtual void createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S);
    // With checkFromVLData: whether the duplicate log holds the document
    // (same module, salesperson, customer, amount and device number, the
    // time compared as `match` says). Without: the ERP look-up.
    virtual bool checkVLDataExist(const VLDataEntry& d, VLTimeMatch match, bool checkFromVLData);
    // Whether the ERP's own tables hold the document; the base answers true.
    virtual bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar);
    // Adds one row to the duplicate log.
    virtual void saveVLData(const VLDataEntry& d, qint32 FIstiyor);
    virtual QString primListSQL(qint32 Ay, qint32 Yil);
    virtual void primOdeme(qint32 Plasiyer, qint32 ay, qint32 yil, double Tutar);
    virtual QString ziyaretSQL();
    virtual QString GPSDataSQL();
    virtual QString LOGDataSQL();
    // The day-end rows of I whose documents the ERP lacks, appended to O.
    virtual void createGunSonu(qint32 P, const QByteArray& I, QByteArray& O);
    virtual void createBarkodPrintStream(qint32 I, QByteArray& S);
    virtual void createDizaynImageStream(QByteArray& S);
    virtual void createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S);
    virtual void readStokHareketFromStream(TStokHareketTip H, const QByteArray& S);
    virtual QString listFaturaBaslikSQL(const QDateTime& T);
    virtual QString listFaturaDetaySQL(qint32 ID, qint32 kodID);
    virtual void addKoliListSQL(QStringList& FSQL, qint32 KN);
    virtual void PCPOSVISAFiyatDegistir(const QString& TName, qint32 FG);
    virtual QString firmaNamesSQL();
    virtual QString donemNamesSQL();
    virtual QString getFirmaName(const QVariant& ID);
    virtual void setFirmaDonem(const QVariant& firma, const QVariant& donem);
    virtual QString faturaBaslikSQL(TFaturaTip tip, const QVariant& firma, const QVariant& donem);
    virtual QString faturaDetaySQL(TFaturaTip tip, const QVariant& firma, const QVariant& donem);
    virtual QVariant FindPersonelID(const QString& PK);
    virtual QVariant FindDepoID(const QString& PK);
    virtual QVariant FindStokID(const QString& PK);
    virtual QVariant FindBirimID(const QString& SID, const QString& PK);
    virtual void createBekleyenSiparis(QByteArray& O);
    // O is the input.
    virtual void readSevkiyat(const QByteArray& O);
    virtual void updateEFatura(const QString& TN, const QString& DN);
    virtual QString checkEFaturaEmptySQL(const QString& MN, const QString& DN);
    virtual void updateCariVergiDairesi(const QVariant& ID, const QString& VD, const QString& VN);
    virtual void appendCari(const QString& VN);
    virtual void saveStok(const QString& TN);
    virtual bool EFaturaExists(qint32 modul, qint32 cariID, const QString& BNo);
    virtual void ReadEFatura(TFaturaTip tip, const QByteArray& S, const QString& ETTN);
    virtual QString EFaturaListSQL(const QDateTime& T1, const QDateTime& T2);
    virtual void createEFAtSQLS(const QString& Tip, const QVariant& KNo, QueryRows& saticiQ, QueryRows& cariQ,
                                QueryRows& baslikQ, QueryRows& detayQ, QueryRows& KDVQ);
    virtual void saveEFaturaOID(const QString& Tip, const QString& guid, const QString& oid, QueryRows& Q);
    // The debt due dates of the customers (TBorcVadesiRecord); none in the base.
    virtual void CreateBorcVadesiStream(QByteArray& S);

    // The special order as a PDF under Siparisler (template siparis.xml in
    // the program folder; nothing when it is missing). Needs a running
    // QGuiApplication (offscreen when headless) to draw.
    virtual void ReadMendilSiparis(const QByteArray& S);

    // ---- not virtual ----
    // The first column of the first row of S, or Def when there is no row
    // or the value is NULL.
    QVariant GetDBValue(const QString& S, const QVariant& Def);
    // FExeDir + SQL/(HATA|RUN)/yyyymmdd/ + prefix + "_" + hhnnss, the folder
    // created; the caller adds the suffix (saveScriptFile does).
    QString getSaveFileName(const QString& prefix, bool Err);
    // Saves a script as fileBase + suffix, never replacing a file: a taken
    // name gets _2, _3 before the suffix. Returns the path.
    QString saveScriptFile(const QString& fileBase, const QString& suffix, const QString& script);
    // Writes [DATABASE] FIRMA and DONEM back into VELMORA.DAT.
    void SaveData();
    // The server store's warehouse and cash box of a salesperson (1 and 1
    // when the store has none). Returns whether the store has a row.
    bool ReadDepoKasa(qint32 PID, qint32& DepoID, qint32& KasaID);
    // The number of print-layout rows in the server store.
    qint32 PrinterDesignCount();
    // Sets in the answer of StartSend what the devices take from this
    // server's settings and files: the flag codes, the print layouts, the
    // card-payment, GPS and overdue-debt options and the card commission (checked by the
    // caller with creditCardCommission, at the point its back office wants).
    void setDeviceOptions(records::TSendData& rec, double commission);

    // Module numbers of the base numbering.
    static qint32 faturaModul(TFaturaTip tip);
    static qint32 depoHareketModul(TDepoHareketTip tip);
    static constexpr qint32 kZiyaretModul = 9999;
    static constexpr qint32 kGPSModul = 9998;
    static constexpr qint32 kLogModul = 9997;

protected:
    // The error an operation gives when this adapter has no body for it.
    [[noreturn]] void abstractOperation(const char* name) const;

    // Opens the connection on the calling thread and makes it the one the
    // helpers use (closing an earlier one). Throws what open() throws.
    void connectWith(std::unique_ptr<ErpConnection> connection);
    // The connection of the settings ([DATABASE] SERVER, DATABASE, USER,
    // PASSWORD) in this adapter's dialect, not yet open.
    std::unique_ptr<ErpConnection> settingsConnection() const;
    // The open connection; throws AdapterError when there is none.
    ErpConnection& conn();

    // A document import as every adapter runs it (the common flow). With
    // FCheckBelge (or checkAlways) the document is checked against the
    // duplicate log TBLVLONLINEDATA, as `rule` says:
    // - LogAndErp: the log row is written before the script runs; the
    //   document is a duplicate only when the log held it already (a
    //   resend) and checkVLDataExist finds it in the ERP.
    // - LogInScript: the script carries its own log row (vlDataInsert of the
    //   document and istiyor, placed by the adapter; AdapterError when it is
    //   missing), so the row commits or rolls back with the document; the
    //   log alone decides, with no ERP look-up.
    // A duplicate is saved under SQL/RUN as prefix + duplicateSuffix and not
    // run; anything else is saved as prefix + runSuffix and run with
    // ExecQuery. The prefix is the salesperson key. Any error saves the
    // script under SQL/HATA with "-- Tarih: " and the message on top (unless
    // ExecQuery saved it already) and is thrown again, so the device sends
    // the document again.
    enum class DuplicateRule { LogAndErp, LogInScript };
    struct ImportScript {
        VLDataEntry document;
        qint32 istiyor = 0;
        QString script;          // the whole document in this adapter's dialect
        QString duplicateSuffix; // "_MUKERRER_FATURA.SQL", "_MUKERRER_TAHSILAT.SQL", ...
        QString runSuffix = QStringLiteral(".SQL");
        DuplicateRule rule = DuplicateRule::LogAndErp;
        // Checked whatever CHECKBELGE says: kinds the day-end does not cover.
        bool checkAlways = false;
    };
    enum class ImportOutcome { Ran, Duplicate };
    ImportOutcome importDocument(const ImportScript& import);
    // importDocument() for a collection: one that fails outside the database
    // (the ERP did not refuse its script) is also kept as the last failed
    // collection (LastFailedCollection) before the error goes on.
    void importCollection(const ImportScript& import);
    // The INSERT of one duplicate-log row, in this adapter's dialect, for a
    // script that carries its own (DuplicateRule::LogInScript). On SQL Server
    // its time is read under SET DATEFORMAT DMY, which the script must set.
    QString vlDataInsert(const VLDataEntry& d, qint32 istiyor);

    // Creates or completes the extra tables under one table prefix (the
    // check of checkExtraTable without the adapter's own columns).
    void checkExtraTablesAt(const QString& prefix, const std::function<void(const QString&)>& log);

    // Saves a failed import script under SQL/HATA with "-- Tarih: " and
    // "-- " + message on top. Never throws: the original error matters more.
    void saveFailedScript(const QString& prefix, const QString& script, const QString& message) noexcept;

    // The first column of a stock-count line: the counted barcode, padded
    // with blanks to 13 characters. An adapter whose back office imports
    // its own item codes gives those instead.
    virtual QString sayimCode(qint32 stokId, const QString& barkod);
    // The extra table the GPS points go into; the base's name is the
    // period prefix without the firm prefix.
    virtual QString gpsDataTable();

    // An extra ERP table's name: the prefix and the name, checked as an identifier.
    QString extraTable(const QString& name, bool addDonem, bool addFirmaPrefix);
    // The Firebird generator numbering that extra table, with the same prefix.
    QString extraTableGenerator(const QString& name, bool addDonem, bool addFirmaPrefix);

    // Reads readExtraOptions from VELMORA.DAT; create() calls it.
    void loadExtraOptions();
    // Runs use on VELMORA.DAT as loaded; an IniError from loading or from use
    // becomes an AdapterError "cannot <action> the settings file ..." (action
    // "read" or "save").
    void withSettingsFile(const char* action, const std::function<void(vl::IniFile&)>& use);

    QString FExeDir; // the program folder with a trailing '/'
    // State of the running call, not settings.
    qint32 FCurrentCariID = 0;
    QString FCurrentFaturaBelgeNo;
    QString FCurrentTahsilatBelgeNo;

private:
    QString settingsPath() const;
    void readSettings(vl::IniFile& ini);
    QString revealPassword(vl::IniFile& ini);
    QueryRows openMode(const QString& sql);
    QueryRows executeMode(const QString& script);
    QueryRows runScript(const QString& text);
    void writeHataliSql(const QString& text) noexcept;
    void rollbackOpenTransaction() noexcept;
    // Visits, GPS points and log rows: the row and its duplicate-log entry
    // go in one script, and a resend that the log already holds is skipped.
    void importLoggedRow(const VLDataEntry& entry, const QString& insert);

    std::unique_ptr<ErpConnection> m_conn;
    // Closed before the connection they read from.
    PageCursors m_cursors;
    // Within readPageAfter: the moment the page must be later than (0: any),
    // and the earliest one it shows so far.
    quint64 m_pageAfter = 0;
    quint64 m_pageShows = 0;
};

} // namespace vl::server
