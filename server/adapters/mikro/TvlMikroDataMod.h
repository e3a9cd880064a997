#pragma once

// The adapter of the Mikro ERP on SQL Server: one Mikro database, no firm
// or period catalogue.
//
// At every connection it adds its own key column VLID to six of Mikro's
// tables and creates the view VLBIRIMVIEW where they are missing
// (MikroSchema); the devices hold those keys (MikroKeys). [DATABASE]
// MIKRO16 = 1 says the database has the version-16 schema (GUID keys),
// USEGUID = 1 that documents name their customer and stock cards by Mikro
// GUIDs; both are read anew at every ConnectToDB. Without a [DATABASE]
// DATABASE the adapter stays unconnected and every operation fails saying
// so.
//
// Connections come from the factory given at construction: the real
// QODBC/FreeTDS one by default, a test double in tests. Threads, streams and
// errors as for every adapter (TvlUniversalDataMod). Every value from the
// settings or a device reaches SQL through the quoting helpers; texts are
// written as N'...' literals.

#include "mikro/MikroScriptParts.h"

#include "adapters/base/ErpConnectionFactory.h"
#include "adapters/base/TvlUniversalDataMod.h"

#include <QString>

namespace vl::server {

class TvlMikroDataMod : public TvlUniversalDataMod {
public:
    // Reads the base settings.
    explicit TvlMikroDataMod(const QString& exeDir, ErpConnectionFactory connections = qtErpConnections());

    QString erpName() const override { return QStringLiteral("MIKRO"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    QString componentName() const override { return QStringLiteral("vlMikroDataMod"); }

    // Reads MIKRO16 and USEGUID, opens the database and adds what is
    // missing of the key columns and the view, directly and unlogged.
    // Throws DatabaseError when the connection or a schema statement fails
    // (statements already run stay), AdapterError when one of the six
    // tables does not exist.
    void ConnectToDB() override;

    // ---- downloads ----
    // Stock cards and customers in pages of MAXSENDRECORD; the units after
    // uS all at once, so the rows of one unit (one per barcode) stay in one
    // reply. No filter section of the settings applies.
    void CreateStokStream(QByteArray& S, qint32 uS) override;
    void CreateBirimStream(QByteArray& S, qint32 uS) override;
    void CreateCariStream(QByteArray& S, qint32 uS) override;
    void CreateDepoStream(QByteArray& S) override;
    // The salespeople of CARI_PERSONEL_TANIMLARI and PERSONELLER; their
    // surname, the ERP's password, goes out only as a login hash.
    void CreatePersonelStream(QByteArray& S) override;
    // Three fixed codes (27, 28, 29, each "ADET"); no query.
    void CreateBayrakKodStream(QByteArray& S) override;
    void CreateKasalarStream(QByteArray& S) override;
    void CreateBankalarStream(QByteArray& S) override;
    // Stock per depot over ten years back and forth from today.
    void CreateEnvanterStream(QByteArray& S) override;
    void CreateEkstreStream(qint32 CariID, QByteArray& S) override;
    // Throws AdapterError when [GENEL] KREDIKARTKOMISYONYUZDESI is not a
    // number or BAYRAKKOD.TXT cannot be read.
    void StartSend(QByteArray& S) override;

    // ---- imports ----
    // A trade document (orders go into SIPARISLER) or a collection: one
    // batch through the import flow, carrying its duplicate-log row; a
    // resend the log holds is saved as "_MUKERRER_" and not run. Orders are
    // checked whatever CHECKBELGE says. Throws WireError for a malformed
    // stream, ScriptRejected when Mikro refuses the batch (nothing of it
    // stays), AdapterError for a value that cannot be written.
    void ReadFatura(TFaturaTip tip, const QByteArray& S) override;
    void ReadCariIslem(qint32 tip, const QByteArray& S) override;
    // A warehouse movement, every kind as a transfer: one batch in one
    // transaction, without log or script file; a refused one is saved under
    // SQL/HATA and throws ScriptRejected.
    void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S) override;
    // Orders and waybills from the duplicate log, sales invoices and stock
    // issues (12) from Mikro's header rows or the log, the other kinds from
    // Mikro's header rows; the customer by its key. Serves the day-end.
    bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar) override;

    // ---- lists of the administration windows ----
    // EID: a comma-separated list of customer keys, each converted strictly
    // to an integer (AdapterError otherwise); customers are keyed by VLID in
    // both schema forms.
    QString SelectCariSQL(const QString& EID, bool isNot) override;
    QString ReadCariSQL(const QString& EID) override;
    QString SelectPersonelSQL() override;

    // ---- texts without a caller in the server ----
    QString SelectDepoSQL() override;
    QString SelectKasaSQL() override;
    QString talepBaslikSQL() override;
    QString talepDetaySQL() override;
    QString ziyaretSQL() override;
    QString GPSDataSQL() override;
    QString LOGDataSQL() override;

protected:
    bool FMikro16 = false;
    bool FUseMikroGUID = false;

private:
    MikroScriptParts::Form scriptForm() const;
    void readFlags();
    void addKeyColumns();
    void addUnitView();

    ErpConnectionFactory m_connections;
};

} // namespace vl::server
