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

#include "store/ErpConnectionFactory.h"
#include "store/TvlUniversalDataMod.h"

#include "records/RecordLayouts.h"

#include <QString>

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
    void createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S) override;
    // Throws AdapterError when [GENEL] KREDIKARTKOMISYONYUZDESI is not a number.
    void StartSend(QByteArray& S) override;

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

    bool FConnectDirect = false;
    QString FDirectDBName;

private:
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
    // Replaces each salesperson's ERP password by its login hash.
    void hidePasswords(std::vector<records::TPersonelRecord>& people);
};

} // namespace vl::server
