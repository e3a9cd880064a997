#pragma once

// The abstract ERP adapter: the one interface through which the server reads
// master data out of an ERP database and writes device documents into it.
// Each ERP product has one subclass; the server creates exactly one instance.
//
// Threads: an adapter and its database connection live on the adapter
// thread. Every operation is called there, one at a time (the adapter
// queue is the adapter lock); no operation locks anything itself.
//
// Streams: a download appends its records to S from S's current end; the
// remote layer compresses where the method says so. An upload reads its
// input stream whole. Errors are thrown as AdapterError (or WireError for a
// malformed stream) and become the remote call's error reply.

#include "store/AdapterError.h"
#include "store/AdapterKinds.h"

#include <QByteArray>
#include <QString>

namespace vl::server {

class TvlUniversalDataMod {
public:
    // exeDir: the server's program folder, which holds VELMORA.DAT.
    explicit TvlUniversalDataMod(const QString& exeDir);
    virtual ~TvlUniversalDataMod();
    TvlUniversalDataMod(const TvlUniversalDataMod&) = delete;
    TvlUniversalDataMod& operator=(const TvlUniversalDataMod&) = delete;

    // Identity, instead of looking at class or component names.
    virtual QString erpName() const = 0; // "VELMORA", "LOGO", "MIKRO", "VEGA", "CODES", "4M1A"
    virtual ErpDialect dialect() const = 0;

    const QString& exeDir() const { return m_exeDir; }

    // Start-up.
    virtual void ConnectToDB();
    // Creates or completes the extra ERP tables ("-U").
    virtual void checkExtraTable();
    void SetUseAracYukleme(bool on) { m_useAracYukleme = on; }
    bool UseAracYukleme() const { return m_useAracYukleme; }

    // Paged downloads: at most MAXSENDRECCOUNT records with keys above uS, in key order.
    virtual void CreateStokStream(QByteArray& S, qint32 uS);
    virtual void CreateBirimStream(QByteArray& S, qint32 uS);
    virtual void CreateCariStream(QByteArray& S, qint32 uS);
    // One picture: the first stock card above uS that has one.
    virtual void CreatePictureStream(QByteArray& S, qint32 uS);

    virtual void CreateDepoStream(QByteArray& S);
    virtual void CreatePersonelStream(QByteArray& S);
    virtual void CreateBayrakKodStream(QByteArray& S);
    virtual void CreateMuadilKodStream(QByteArray& S);
    virtual void CreateDovizStream(QByteArray& S);
    virtual void CreateBankalarStream(QByteArray& S);
    virtual void CreateKasalarStream(QByteArray& S);
    virtual void CreateVISAKartStream(QByteArray& S);
    virtual void CreateCariSubelerStream(QByteArray& S);
    virtual void CreateEnvanterStream(QByteArray& S);
    virtual void CreateUrunKisitlamaStream(QByteArray& S);
    virtual void CreateBorcVadesiStream(QByteArray& S);
    virtual void createBekleyenSiparis(QByteArray& O);
    virtual void StartSend(QByteArray& S);
    virtual void StartRead();

    // Questions of single screens.
    virtual void CreateEkstreStream(qint32 CariID, QByteArray& S);
    virtual void CreateDetayEkstreStream(qint32 CariID, QByteArray& S);
    virtual void CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S);
    virtual void createVadesiGecenFaturaStream(qint32 C, QByteArray& M);
    virtual void createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S);
    virtual void createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S);
    virtual void createBarkodPrintStream(qint32 I, QByteArray& S);
    virtual void createDizaynImageStream(QByteArray& S);

    // Uploads.
    virtual void ReadFatura(TFaturaTip tip, const QByteArray& S);
    virtual void ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S);
    virtual void ReadCariIslem(qint32 tip, const QByteArray& S);
    virtual void ReadSayim(const QString& Adi, const QByteArray& S);
    virtual void ReadTalep(const QByteArray& S);
    virtual void ReadZiyaret(const QByteArray& S);
    virtual void ReadGPSData(const QByteArray& S);
    virtual void ReadLOG(const QByteArray& S);
    virtual void ReadMendilSiparis(const QByteArray& S);
    virtual void ReadYeniStok(const QByteArray& S, QByteArray& OStream);
    virtual void ReadYeniCari(const QByteArray& S, QByteArray& OStream);
    virtual void stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream);
    virtual void createGunSonu(qint32 P, const QByteArray& I, QByteArray& O);
    virtual void readSevkiyat(const QByteArray& O);

protected:
    // The error an operation gives when this adapter has no body for it.
    [[noreturn]] void abstractOperation(const char* name) const;

private:
    QString m_exeDir;
    bool m_useAracYukleme = false;
};

} // namespace vl::server
