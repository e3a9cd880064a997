#pragma once

// The proxy of vlServer's remote methods: one operation per method, with the
// method's own name and parameters. Each is a thin call of
// TvlClient::call through the method catalogue. Replies are returned as the
// server sent them: a download whose catalogue entry is compressed gives the
// zlib stream (unpack it with replyPayload or DecompressStream), a
// procedure returns nothing and succeeds when the call returns. Streams are
// values: the caller keeps what it passed and owns what it got.
//
// Made and owned by TvlClient (vlServerMethodsClient); same threads and
// errors as TvlClient::call.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vl::client {

class TvlClient;

class TvlServerMethodsClient {
public:
    explicit TvlServerMethodsClient(TvlClient& client);

    // Downloads of the master data (uS: the last key received, decimal text).
    QByteArray CreateCariStream(const QString& uS);
    QByteArray CreateStokStream(const QString& uS);
    QByteArray CreateBirimStream(const QString& uS);
    QByteArray CreateMuadilKodStream();
    QByteArray CreatePictureStream(const QString& uS);
    QByteArray CreateDepoStream();
    QByteArray CreatePersonelStream();
    QByteArray CreateBayrakKodStream();
    QByteArray CreateBankalarStream();
    QByteArray CreateKasalarStream();
    QByteArray CreateKartAnlasmalariStream();
    QByteArray CreateDizaynStream();
    QByteArray CreateDovizStream();
    QByteArray CreateCariSubelerStream();
    QByteArray CreateBolgeCarilerStream(const QString& uS);
    QByteArray CreateProtokolStream(const QString& uS);
    QByteArray CreateEnvanterStream();
    QByteArray CreateBorcVadesiStream();
    QByteArray createUrunKisitlamaStream();
    QByteArray createBarkodPrint(qint32 Tip);
    QByteArray createDizaynLogo();
    QByteArray createBekleyenSiparis();
    QByteArray StartSend();
    void StartRead();

    // Questions of single screens.
    QByteArray CreateEkstreStream(qint32 CariID);
    QByteArray CreateDetayEkstreStream(qint32 CariID);
    QByteArray CreateFaturaDetayStream(qint32 T, qint32 IslemNo);
    QByteArray createVadesiGecenFaturaStream(qint32 C);
    QByteArray createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID);
    QByteArray createTalepFatura(qint32 DepoID, qint32 PersonelID);

    // Uploads: the stream is sent whole as the request body.
    void ReadCariIslem(qint32 tip, const QByteArray& S);
    void ReadDepoHareket(qint32 tip, const QByteArray& S);
    void ReadFatura(qint32 tip, const QByteArray& S);
    void ReadSayim(const QString& Adi, const QByteArray& S);
    void ReadTalep(const QByteArray& S);
    void ReadZiyaret(const QByteArray& S);
    void ReadMendilSiparis(const QByteArray& S);
    void ReadGPSData(const QByteArray& S);
    void ReadLOG(const QByteArray& S);
    QByteArray readYeniStok(const QByteArray& S);
    QByteArray readYeniCari(const QByteArray& S);
    void stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream);
    QByteArray gunSonu(qint32 personel, const QByteArray& S);
    void readSevkiyat(const QByteArray& O);

private:
    QByteArray call(const char* method, const QStringList& args = {}, const QByteArray& stream = {});

    TvlClient& m_client;
};

} // namespace vl::client
