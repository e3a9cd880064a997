#pragma once

// The adapter of the Velmora back office, the maker's own ERP on SQL Server.
//
// A catalogue database ([DATABASE] DATABASE) lists the firms (TBLFIRMALAR)
// and their accounting periods (TBLDONEMLER); every period of every firm has
// a database of its own, and the adapter works in the one of the configured
// firm ([DATABASE] FIRMAADI holds the firm's code) and period (DONEMADI), or
// in [GENEL] DIRECTCONNECTDATABASE when CONNECTDIRECT is 1. Without a
// catalogue name, or when the catalogue has no such firm and period, the
// adapter stays unconnected and every operation fails saying so.
//
// Connections come from the factory given at construction: the real
// QODBC/FreeTDS one by default, a test double in tests. Threads, streams and
// errors as for every adapter (TvlUniversalDataMod). Every value from the
// settings or a device reaches SQL through the quoting helpers; texts are
// written as N'...' literals.

#include "velmora/KartNoReservation.h"

#include "adapters/base/ErpConnectionFactory.h"
#include "adapters/base/TvlUniversalDataMod.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <optional>
#include <vector>

namespace vl::server {

class TvlVelmoraDataMod : public TvlUniversalDataMod {
public:
    // Reads the base settings; create() then reads this adapter's own.
    explicit TvlVelmoraDataMod(const QString& exeDir, ErpConnectionFactory connections = qtErpConnections());

    QString erpName() const override { return QStringLiteral("VELMORA"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    QString componentName() const override { return QStringLiteral("vlVelmoraDataMod"); }

    // [GENEL] CONNECTDIRECT and DIRECTCONNECTDATABASE, and the filter
    // conditions of [CARIFILTRE], [STOKFILTRE] and [BANKAFILTRE].
    void readExtraOptions(const vl::IniFile& I) override;
    // Finds the period database through the catalogue (or takes the direct
    // one) and opens it. Throws AdapterError when a filter names no column
    // and DatabaseError when a connection or the catalogue fails.
    void ConnectToDB() override;

    // ---- downloads ----
    void CreateStokStream(QByteArray& S, qint32 uS) override;
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreateDepoStream(QByteArray& S) override;
    // Passwords go out only as login hashes.
    void CreatePersonelStream(QByteArray& S) override;
    void CreateBayrakKodStream(QByteArray& S) override;
    void CreateMuadilKodStream(QByteArray& S) override;
    // Nothing unless [GENEL] SENDDOVIZ is 1.
    void CreateDovizStream(QByteArray& S) override;
    void CreatePictureStream(QByteArray& S, qint32 uS) override;
    void CreateBankalarStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    void CreateCariSubelerStream(QByteArray& S) override;
    void CreateEkstreStream(qint32 CariID, QByteArray& S) override;
    void CreateDetayEkstreStream(qint32 CariID, QByteArray& S) override;
    void CreateEnvanterStream(QByteArray& S) override;
    // T: 0 sales invoice, 1 sales return, 2 purchase invoice, 3 purchase
    // return; any other kind is refused before any SQL is built.
    void CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S) override;
    void createVadesiGecenFaturaStream(qint32 C, QByteArray& M) override;
    // Each customer's open debt by due day: what its invoices and opening
    // balance still owe after the payments closed against them.
    void CreateBorcVadesiStream(QByteArray& S) override;
    void createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S) override;
    // Throws AdapterError when [GENEL] KREDIKARTKOMISYONYUZDESI is not a number.
    void StartSend(QByteArray& S) override;

    // ---- imports ----
    // A trade document (tip 0..8): one script with the header, the lines,
    // their follow-ups and the recomputed totals, run through the import
    // flow under a key reserved in IDRESERV (released on every path). An
    // empty stream does nothing; a malformed one throws WireError. A
    // duplicate is saved as <salesperson>_<hhmmss>_MUKERRER_FATURA.SQL and
    // not run. A refused script (ScriptRejected) or any other failure fails
    // the call, so the device sends the document again.
    void ReadFatura(TFaturaTip tip, const QByteArray& S) override;
    // A warehouse movement (tip 0..2), numbered and keyed by its own script.
    // Always checked against the kind's own table, whatever CHECKBELGE
    // says; errors fail the call as for trade documents.
    void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S) override;
    // A collection (tip is not used); one with a total of 0 or below is
    // ignored. A failure outside the database is also kept, as the last
    // one, in VELMORA_HATA.SQL in the program folder.
    void ReadCariIslem(qint32 tip, const QByteArray& S) override;
    // The ERP look-up: a live document of the module's own table with the
    // same customer, salesperson, amount and minute (and the device's
    // number where the back office keeps it), so a genuine second document
    // is never taken for a resend. A module the back office lacks answers
    // true, as the base does.
    bool checkVLDataExist(const VLDataEntry& d, VLTimeMatch match, bool checkFromVLData) override;
    bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar) override;

    // ---- new cards and prices ----
    // The new customer's key (Int64), as the insert itself gave it; an
    // empty answer for an empty stream.
    void ReadYeniCari(const QByteArray& S, QByteArray& OStream) override;
    // The new stock card's and its unit's keys (two Int64), from the batch
    // that inserted both in one transaction.
    void ReadYeniStok(const QByteArray& S, QByteArray& OStream) override;
    // OStream is the input: the unit's four sale prices. Run directly.
    void stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream) override;
    void addNewCari(const TCariKart& C, bool minKartNo) override;
    void addNewStok(const TStokKart& C) override;
    // A 936-byte local card; StokNo and BirimNo receive the new keys.
    void ReadYeniStokLocal(const QByteArray& S, qint64& StokNo, qint64& BirimNo) override;

    // ---- stock requests ----
    // What the salesperson sold from the warehouse a week ago (5 days back
    // on a Saturday, else 6), one line per unit and stock card. Errors are
    // ignored: the lines read so far are the answer.
    void createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S) override;
    // The stored request ID as a warehouse transfer from warehouse 1 to the
    // salesperson's, through ReadDepoHareket; nothing for a request
    // without lines.
    void talepToDepoHareket(qint32 ID) override;

    // ---- lists of the administration windows ----
    // EID: a comma-separated list of keys, each converted strictly to an
    // integer (AdapterError otherwise).
    QString SelectCariSQL(const QString& EID, bool isNot) override;
    QString ReadCariSQL(const QString& EID) override;
    QString SelectPersonelSQL() override;
    QString SelectStokSQL(qint32 DepoID) override;

    // ---- further operations, without a caller in the server ----
    // Every key given as text is converted strictly; price groups and
    // column numbers from a caller are checked; work tables must be a
    // session's temporary tables (#name); campaign conditions are parsed and
    // written anew (UygulamaCondition); no password is returned.
    QString BankaAdi(qint32 ID) override;
    QString BankaKodu(qint32 ID) override;
    QVariant FindBirimID(const QString& SID, const QString& PK) override;
    qint32 FindStokKartNo(qint32 BirimID) override;
    // Scale barcodes: two digits that TBLBAYRAKKODLARI knows, five of the
    // item code and five of the quantity (NN.NNN) into Miktar.
    qint32 FindBirimKartNo(const QString& Barkod, qint32& stokID, double& Miktar) override;
    void FindCariIskonto(qint32 KNo, double& Isk1, double& Isk2) override;
    QString FindCariSQL(const QVariant& K) override;
    qint32 FindCariKartWithFirmaKodu(const QString& FKodu) override;
    qint32 FindCariKartWithTel(const QString& TelNo) override;
    void readCariData(qint32 KN, TCariKart& K) override;
    bool changeBirimFiyat(qint32 BirimID, double Fiyat) override;
    double stokBirimFiyat(qint32 BirimID, qint32 fiyatGrubu) override;
    void SaveDeleteLog(qint32 Personel, qint32 Tip, double Tutar) override;
    void ReadKasaIslem(const QByteArray& S) override;
    void readSubeData(qint32 ID, qint32& PersonelID, qint32& DepoID, qint32& KasaID) override;

    QString YeniSatisBelgeNo() override;
    QString YeniAlisBelgeNo() override;
    QString YeniSatisIadeBelgeNo() override;
    QString YeniCariGirisBelgeNo() override;
    qint32 SonBelgeKartNo(qint32 modNo, double Tutar) override;
    QString generateFaturaBarkod(const QString& Baslama) override;
    void setFaturaBarkod(qint32 K, const QString& B) override;
    QString listFaturaBaslikSQL(const QDateTime& T) override;
    QString listFaturaDetaySQL(qint32 ID, qint32 kodID) override;
    void addKoliListSQL(QStringList& FSQL, qint32 KN) override;
    QString CreateAracYuklemeListSQL() override;

    QString FindPCPOSStokSQL(qint32 BirimKNo, qint32 StokId, qint32 DepoNo) override;
    QString FiyatGorSQL(qint32 BirimID, qint32 StokID, qint32 DepoID) override;
    QString hizliMenuSQL() override;
    QString selectBirimSQL() override;
    QString CreateStokListSQL() override;
    QString CreateStokAltGrupSQL(const QString& G) override;
    QString CreateStoklarSQL(const QString& G) override;
    void PCPOSVISAFiyatDegistir(const QString& TName, qint32 FG) override;
    qint32 siraNo() override;
    QString KasaIslemlerSQL() override;
    QString kasaAdiSQL(qint32 ID) override;
    QString kasaSubeAdiSQL(qint32 ID) override;

    QString subeSQL() override;
    QString SelectSubeSQL(qint32 ID) override;
    QString SubePersonelAyarSQL(qint32 P, qint32 S) override;
    QString SubeUserNamesSQL(const QString& SAdi) override;
    QString UserNamesSQL() override;
    QString firmaNameSQL() override;
    QString donemNameSQL(qint32 ID) override;
    QString firmaDBName(qint32 firmaID, qint32 donemID) override;
    QString SelectPersonelPrimSQL() override;
    QString SelectSubePersonelSQL() override;
    QString SelectSubePersonelYetkiSQL(qint32 pID) override;
    QString SelectSubeSendPersonelSQL() override;
    QString SelectSubeSendBankaSQL() override;
    QString SelectSubeSendKasaSQL() override;
    QString SelectBankaSQL() override;
    QString SelectDepoSQL() override;
    QString SelectKasaSQL() override;
    QString SelectSubeCariSQL() override;
    QString SelectSubeStokSQL() override;
    QString SelectSubeBirimSQL() override;
    QString SelectSubeMuadilKodSQL() override;
    QString SelectDistinctStokSQL() override;
    QString ReadStokSQL(const QString& EID) override;
    QString YeniCariKartSQL() override;
    bool HaveLogin() override { return true; }
    bool HaveKasaIslem() override { return true; }
    bool haveNewCari() override { return true; }
    bool haveNewStok() override { return true; }
    bool HaveSube() override { return true; }

    QString uygulamaQuery(qint32 Sube) override;
    // The new campaign number, as the insert gave it; empty for an amount
    // of 0 or below.
    QString saveuygulama(qint32 Tip, qint32 CariID, qint32 Adet, const QString& BArkod, double FTutar,
                         const QDateTime& FSonKullanma) override;
    void uygulamaKalanPuan(qint32 cariID, qint32& puanToplam, double& TutarToplam) override;
    QString uygulamaKalanSQL(qint32 cariID, qint32 Tip, const QString& W, bool isToplam, double ExtraToplam) override;
    double uygulamaTutar(const QString& W) override;
    QString readUygulamaID(qint32 T, const QString& W) override;
    // W: the IDs of the rows to copy as used, a comma-separated list.
    void uygulmaKullan(const QString& W) override;
    void uygulmaPuanKullan(qint32 CariID, double PuanTutari, qint32 PuanAdet) override;
    void saveuygulamaLink(qint32 Sube, qint32 Personel, qint32 CariID, double KampanyaIndirim, qint32 PuanAdet,
                          double PuanTutar, qint32 IndirimCekiAdet, double IndirimCekiTutar,
                          qint32 HediyeCekiAdet) override;

    QString checkEFaturaEmptySQL(const QString& MN, const QString& DN) override;
    void updateEFatura(const QString& TN, const QString& DN) override;
    void updateCariVergiDairesi(const QVariant& ID, const QString& VD, const QString& VN) override;
    void appendCari(const QString& VN) override;
    void saveStok(const QString& TN) override;
    bool EFaturaExists(qint32 modul, qint32 cariID, const QString& BNo) override;
    // Imports the document as ReadFatura does and logs the e-invoice under
    // the key the import used; a duplicate is not logged again.
    void ReadEFatura(TFaturaTip tip, const QByteArray& S, const QString& ETTN) override;
    QString EFaturaListSQL(const QDateTime& T1, const QDateTime& T2) override;
    void createEFAtSQLS(const QString& Tip, const QVariant& KNo, QueryRows& saticiQ, QueryRows& cariQ,
                        QueryRows& baslikQ, QueryRows& detayQ, QueryRows& KDVQ) override;
    void saveEFaturaOID(const QString& Tip, const QString& guid, const QString& oid, QueryRows& Q) override;

    QString GPSDataSQL() override;
    QString ziyaretSQL() override;
    QString LOGDataSQL() override;
    QString talepBaslikSQL() override;
    QString talepDetaySQL() override;
    // 140-byte records: ID, ACIKLAMA (64 characters), GIRIS.
    void CreateStokHareketTanimStream(QByteArray& S) override;
    // 264-byte records: ID, KOD and ACIKLAMA (64 characters each).
    void CreateRenkStream(QByteArray& S) override;
    void CreateDesenStream(QByteArray& S) override;

    // The header table of a module number (9 TBLCARIGIRIS, 12 TBLSATFATBASLIK,
    // ... 110 TBLSTOKHAREKETBASLIK); empty for a number the back office lacks.
    static QString moduleHeaderTable(qint32 modul);

protected:
    // Document keys of the imports. A key handed out stays in IDRESERV
    // (KARTNO, MODULID) until released, so no other writer that takes its
    // keys the same way gets it. nextKartNo and the reserving insert are two
    // statements; the adapter lock keeps this server's imports apart.
    //
    // One more than the larger of the module's reserved keys and the keys
    // of its header table. Throws what the query throws.
    qint32 nextKartNo(qint32 modul, const QString& headerTable);
    // Both ignore every error: a reservation that fails does not stop an
    // import, and one left behind only makes later keys larger.
    void reserveKartNo(qint32 modul, qint32 kartNo) noexcept;
    void releaseKartNo(qint32 modul, qint32 kartNo) noexcept;
    // nextKartNo and reserveKartNo together; the key is released when the
    // reservation goes out of scope.
    KartNoReservation takeKartNo(qint32 modul, const QString& headerTable);

    bool FConnectDirect = false;
    QString FDirectDBName;

private:
    // The customers' invoices and opening balances with what was paid of
    // each (CARIID, ACIKLAMA, KARTNO, TUTARI, BELGENO, TARIH, VADE, ODENEN),
    // as one UNION; invoiceCondition is appended to the invoices' WHERE.
    static QString openItemsSql(const QDateTime& now, const QString& invoiceCondition);
    // Makes the catalogue connection and the period database's connection.
    ErpConnectionFactory m_connections;
    // The filter conditions of the settings without their columns (the
    // column is added when connecting): operator and N'...' value.
    QString m_cariCondition;
    QString m_stokCondition;
    QString m_bankaCondition;

    // Looks up the period database in the catalogue; empty when it has none.
    QString periodDatabase();
    void completeFilters();
    // The stock condition as " AND " + condition, empty without one.
    QString stokFilter() const;
    QString cariFilter() const;
    QString bankaFilter() const;

    // ReadFatura: the key the document went in under, none for a duplicate.
    std::optional<qint32> importFatura(TFaturaTip tip, const QByteArray& S);
    // The line in the stock's main unit, by the factors of the back office.
    void toMainUnit(records::TFaturaSatirRecord& line);
    // The ERP look-up; belgeNo empty: the number is not compared.
    bool belgeExists(const VLDataEntry& d, const QString& belgeNo);
    // A stock card and its main unit; returns the new stock card's key.
    qint32 createStok(const TStokKart& C);
    // The next document number of a module as an N'...' literal.
    QString newBelgeNo(qint32 modul);
    // A table of the catalogue database, as the settings file names it now.
    QString catalogueTable(const char* table);
    // The records of a code list (colours, patterns).
    void codeListStream(const char* table, QByteArray& S);
};

} // namespace vl::server
