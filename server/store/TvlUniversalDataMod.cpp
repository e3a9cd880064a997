/*
 * Gives each data operation of an ERP adapter a default outcome, so an adapter need only supply
 * what its ERP supports. The defaults come in three kinds: operations that cannot be left out
 * throw through abstractOperation, optional ones return without touching their streams, and the
 * two that take in new records append a ready answer. Which kind an operation has decides whether
 * a caller sees an error or simply no data.
 */
#include "store/TvlUniversalDataMod.h"

#include "records/SmallAnswers.h"

namespace vl::server {

TvlUniversalDataMod::TvlUniversalDataMod(const QString& exeDir)
    : m_exeDir(exeDir)
{
}

TvlUniversalDataMod::~TvlUniversalDataMod() = default;

// Does not return. For "StartSend" the text reads "StartSend is not supported by the ... adapter",
// with erpName() in the gap. The name is a plain literal at each call, so renaming a method means
// changing its literal too.
void TvlUniversalDataMod::abstractOperation(const char* name) const
{
    throw AdapterError(QStringLiteral("%1 is not supported by the %2 adapter").arg(QLatin1String(name), erpName()));
}

void TvlUniversalDataMod::ConnectToDB() { abstractOperation("ConnectToDB"); }
// Returns quietly, so an adapter without extra tables needs no body of its own.
void TvlUniversalDataMod::checkExtraTable() {}

// The exception comes before the stream is touched, so the caller's bytes stay as they were.
void TvlUniversalDataMod::CreateStokStream(QByteArray&, qint32) { abstractOperation("CreateStokStream"); }
void TvlUniversalDataMod::CreateBirimStream(QByteArray&, qint32) { abstractOperation("CreateBirimStream"); }
void TvlUniversalDataMod::CreateCariStream(QByteArray&, qint32) { abstractOperation("CreateCariStream"); }
// Leaves the stream as passed in: a caller that hands over an empty one gets it back empty and
// cannot tell this from an ERP without pictures.
void TvlUniversalDataMod::CreatePictureStream(QByteArray&, qint32) {}

void TvlUniversalDataMod::CreateDepoStream(QByteArray&) { abstractOperation("CreateDepoStream"); }
void TvlUniversalDataMod::CreatePersonelStream(QByteArray&) { abstractOperation("CreatePersonelStream"); }
void TvlUniversalDataMod::CreateBayrakKodStream(QByteArray&) {}
void TvlUniversalDataMod::CreateMuadilKodStream(QByteArray&) {}
void TvlUniversalDataMod::CreateDovizStream(QByteArray&) {}
void TvlUniversalDataMod::CreateBankalarStream(QByteArray&) { abstractOperation("CreateBankalarStream"); }
void TvlUniversalDataMod::CreateKasalarStream(QByteArray&) { abstractOperation("CreateKasalarStream"); }
void TvlUniversalDataMod::CreateVISAKartStream(QByteArray&) {}
void TvlUniversalDataMod::CreateCariSubelerStream(QByteArray&) {}
void TvlUniversalDataMod::CreateEnvanterStream(QByteArray&) {}
void TvlUniversalDataMod::CreateUrunKisitlamaStream(QByteArray&) {}
void TvlUniversalDataMod::CreateBorcVadesiStream(QByteArray&) {}
void TvlUniversalDataMod::createBekleyenSiparis(QByteArray&) {}
// Throws, while StartRead below does nothing: an adapter has to supply the sending side but may
// need no preparation for reading.
void TvlUniversalDataMod::StartSend(QByteArray&) { abstractOperation("StartSend"); }
void TvlUniversalDataMod::StartRead() {}

void TvlUniversalDataMod::CreateEkstreStream(qint32, QByteArray&) { abstractOperation("CreateEkstreStream"); }
void TvlUniversalDataMod::CreateDetayEkstreStream(qint32, QByteArray&) {}
void TvlUniversalDataMod::CreateFaturaDetayStream(qint32, qint32, QByteArray&) {}
void TvlUniversalDataMod::createVadesiGecenFaturaStream(qint32, QByteArray&) {}
void TvlUniversalDataMod::createStokSatisFiyatlariStream(qint32, qint32, QByteArray&) {}
void TvlUniversalDataMod::createTalepFatura(qint32, qint32, QByteArray&) {}
void TvlUniversalDataMod::createBarkodPrintStream(qint32, QByteArray&) {}
void TvlUniversalDataMod::createDizaynImageStream(QByteArray&) {}

// Received invoices, stock movements and customer transactions throw, so that the sender does not
// take a document for stored when nothing kept it.
void TvlUniversalDataMod::ReadFatura(TFaturaTip, const QByteArray&) { abstractOperation("ReadFatura"); }
void TvlUniversalDataMod::ReadDepoHareket(TDepoHareketTip, const QByteArray&) { abstractOperation("ReadDepoHareket"); }
void TvlUniversalDataMod::ReadCariIslem(qint32, const QByteArray&) { abstractOperation("ReadCariIslem"); }
// From here to ReadMendilSiparis the received data is dropped without an error; an adapter whose
// ERP keeps such records has to supply the method.
void TvlUniversalDataMod::ReadSayim(const QString&, const QByteArray&) {}
void TvlUniversalDataMod::ReadTalep(const QByteArray&) {}
void TvlUniversalDataMod::ReadZiyaret(const QByteArray&) {}
void TvlUniversalDataMod::ReadGPSData(const QByteArray&) {}
void TvlUniversalDataMod::ReadLOG(const QByteArray&) {}
void TvlUniversalDataMod::ReadMendilSiparis(const QByteArray&) {}

void TvlUniversalDataMod::ReadYeniStok(const QByteArray&, QByteArray& OStream)
{
    // Appended, not assigned, so anything already in OStream stays in front of the answer.
    OStream.append(records::noKeyAnswer());
}

void TvlUniversalDataMod::ReadYeniCari(const QByteArray&, QByteArray& OStream)
{
    OStream.append(records::noKeyAnswer());
}

void TvlUniversalDataMod::stokFiyatDegistir(qint32, qint32, const QByteArray&) {}
// The answer stream stays untouched here, unlike in ReadYeniStok and ReadYeniCari, so the caller
// has to cope with an empty answer.
void TvlUniversalDataMod::createGunSonu(qint32, const QByteArray&, QByteArray&) {}
void TvlUniversalDataMod::readSevkiyat(const QByteArray&) {}

} // namespace vl::server
