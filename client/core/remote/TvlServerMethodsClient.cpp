#include "client/core/remote/TvlServerMethodsClient.h"

#include "client/core/remote/TvlClient.h"

#include "wire/MethodCatalogue.h"

#include <stdexcept>

namespace vl::client {

namespace {

QString number(qint32 value)
{
    return QString::number(value);
}

} // namespace

TvlServerMethodsClient::TvlServerMethodsClient(TvlClient& client)
    : m_client(client)
{
}

QByteArray TvlServerMethodsClient::call(const char* method, const QStringList& args, const QByteArray& stream)
{
    const wire::MethodInfo* info = wire::findMethod(QString::fromLatin1(method));
    if (!info)
        throw std::invalid_argument(std::string("no remote method ") + method + " in the catalogue");
    return m_client.call(*info, args, stream);
}

QByteArray TvlServerMethodsClient::CreateCariStream(const QString& uS)
{
    return call("CreateCariStream", {uS});
}
QByteArray TvlServerMethodsClient::CreateStokStream(const QString& uS)
{
    return call("CreateStokStream", {uS});
}
QByteArray TvlServerMethodsClient::CreateBirimStream(const QString& uS)
{
    return call("CreateBirimStream", {uS});
}
QByteArray TvlServerMethodsClient::CreateMuadilKodStream()
{
    return call("CreateMuadilKodStream");
}
QByteArray TvlServerMethodsClient::CreatePictureStream(const QString& uS)
{
    return call("CreatePictureStream", {uS});
}
QByteArray TvlServerMethodsClient::CreateDepoStream()
{
    return call("CreateDepoStream");
}
QByteArray TvlServerMethodsClient::CreatePersonelStream()
{
    return call("CreatePersonelStream");
}
QByteArray TvlServerMethodsClient::CreateBayrakKodStream()
{
    return call("CreateBayrakKodStream");
}
QByteArray TvlServerMethodsClient::CreateBankalarStream()
{
    return call("CreateBankalarStream");
}
QByteArray TvlServerMethodsClient::CreateKasalarStream()
{
    return call("CreateKasalarStream");
}
QByteArray TvlServerMethodsClient::CreateKartAnlasmalariStream()
{
    return call("CreateKartAnlasmalariStream");
}
QByteArray TvlServerMethodsClient::CreateDizaynStream()
{
    return call("CreateDizaynStream");
}
QByteArray TvlServerMethodsClient::CreateDovizStream()
{
    return call("CreateDovizStream");
}
QByteArray TvlServerMethodsClient::CreateCariSubelerStream()
{
    return call("CreateCariSubelerStream");
}

QByteArray TvlServerMethodsClient::CreateBolgeCarilerStream(const QString& uS)
{
    return call("CreateBolgeCarilerStream", {uS});
}

QByteArray TvlServerMethodsClient::CreateProtokolStream(const QString& uS)
{
    return call("CreateProtokolStream", {uS});
}
QByteArray TvlServerMethodsClient::CreateEnvanterStream()
{
    return call("CreateEnvanterStream");
}
QByteArray TvlServerMethodsClient::CreateBorcVadesiStream()
{
    return call("CreateBorcVadesiStream");
}
QByteArray TvlServerMethodsClient::createUrunKisitlamaStream()
{
    return call("createUrunKisitlamaStream");
}
QByteArray TvlServerMethodsClient::createBarkodPrint(qint32 Tip)
{
    return call("createBarkodPrint", {number(Tip)});
}
QByteArray TvlServerMethodsClient::createDizaynLogo()
{
    return call("createDizaynLogo");
}
QByteArray TvlServerMethodsClient::createBekleyenSiparis()
{
    return call("createBekleyenSiparis");
}
QByteArray TvlServerMethodsClient::StartSend()
{
    return call("StartSend");
}
void TvlServerMethodsClient::StartRead()
{
    call("StartRead");
}

QByteArray TvlServerMethodsClient::CreateEkstreStream(qint32 CariID)
{
    return call("CreateEkstreStream", {number(CariID)});
}

QByteArray TvlServerMethodsClient::CreateDetayEkstreStream(qint32 CariID)
{
    return call("CreateDetayEkstreStream", {number(CariID)});
}

QByteArray TvlServerMethodsClient::CreateFaturaDetayStream(qint32 T, qint32 IslemNo)
{
    return call("CreateFaturaDetayStream", {number(T), number(IslemNo)});
}

QByteArray TvlServerMethodsClient::createVadesiGecenFaturaStream(qint32 C)
{
    return call("createVadesiGecenFaturaStream", {number(C)});
}

QByteArray TvlServerMethodsClient::createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID)
{
    return call("createStokSatisFiyatlariStream", {number(CariID), number(BirimID)});
}

QByteArray TvlServerMethodsClient::createTalepFatura(qint32 DepoID, qint32 PersonelID)
{
    return call("createTalepFatura", {number(DepoID), number(PersonelID)});
}

void TvlServerMethodsClient::ReadCariIslem(qint32 tip, const QByteArray& S)
{
    call("ReadCariIslem", {number(tip)}, S);
}

void TvlServerMethodsClient::ReadDepoHareket(qint32 tip, const QByteArray& S)
{
    call("ReadDepoHareket", {number(tip)}, S);
}

void TvlServerMethodsClient::ReadFatura(qint32 tip, const QByteArray& S)
{
    call("ReadFatura", {number(tip)}, S);
}
void TvlServerMethodsClient::ReadSayim(const QString& Adi, const QByteArray& S)
{
    call("ReadSayim", {Adi}, S);
}
void TvlServerMethodsClient::ReadTalep(const QByteArray& S)
{
    call("ReadTalep", {}, S);
}
void TvlServerMethodsClient::ReadZiyaret(const QByteArray& S)
{
    call("ReadZiyaret", {}, S);
}
void TvlServerMethodsClient::ReadMendilSiparis(const QByteArray& S)
{
    call("ReadMendilSiparis", {}, S);
}
void TvlServerMethodsClient::ReadGPSData(const QByteArray& S)
{
    call("ReadGPSData", {}, S);
}
void TvlServerMethodsClient::ReadLOG(const QByteArray& S)
{
    call("ReadLOG", {}, S);
}
QByteArray TvlServerMethodsClient::readYeniStok(const QByteArray& S)
{
    return call("readYeniStok", {}, S);
}
QByteArray TvlServerMethodsClient::readYeniCari(const QByteArray& S)
{
    return call("readYeniCari", {}, S);
}

void TvlServerMethodsClient::stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream)
{
    call("stokFiyatDegistir", {number(StokID), number(BirimID)}, OStream);
}

QByteArray TvlServerMethodsClient::gunSonu(qint32 personel, const QByteArray& S)
{
    return call("gunSonu", {number(personel)}, S);
}

void TvlServerMethodsClient::readSevkiyat(const QByteArray& O)
{
    call("readSevkiyat", {}, O);
}

} // namespace vl::client
