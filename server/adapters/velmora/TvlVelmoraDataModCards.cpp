// Customers and stock cards created on devices (and by the operations
// without a caller), and the price changes devices send.

#include "velmora/TvlVelmoraDataMod.h"

#include "velmora/VelmoraCardScripts.h"

#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/TextFields.h"
#include "records/WireError.h"

#include <cstring>

namespace vl::server {

namespace {

// The card of ReadYeniStokLocal: KDV (Int32 at 0), the purchase price
// (Double at 8), the sale price (Double at 16) and 64-character texts of
// 130 bytes from 24 on.
constexpr qsizetype kLocalCardSize = 936;

// The caller has to make sure that a full text field follows the offset. ReadYeniStokLocal does so
// by checking the card's size before the first call.
QString localText(const QByteArray& card, qsizetype offset)
{
    records::TString64 t;
    std::memcpy(&t, card.constData() + offset, sizeof t);
    return records::ShortWideArrayToStr(t);
}

// T has to be a plain type that may be copied byte by byte. The value is read in the machine's own
// byte order, and memcpy works at any alignment of the buffer.
template <class T>
T localValue(const QByteArray& card, qsizetype offset)
{
    T v;
    std::memcpy(&v, card.constData() + offset, sizeof v);
    return v;
}

// The keys a batch selected (STOKNO, BIRIMNO, KARTNO): none when it selected no row.
std::optional<qint64> keyOf(const QueryRows& rows, const char* column)
{
    // No row is an ordinary outcome, which the callers handle themselves.
    if (rows.empty())
        return std::nullopt;
    bool ok = false;
    const qint64 key = rows.front().value(QLatin1String(column)).toLongLong(&ok);
    // A row without a usable number is an error, so a missing column cannot pass for key 0.
    if (!ok)
        throw AdapterError(
            QStringLiteral("the back office answered no %1 for the new card").arg(QLatin1String(column)));
    return key;
}

} // namespace

// Turns the device's record into an insert and answers with the key of the new customer. OStream
// changes only when there is a key; for empty input or no returned row it keeps its content.
void TvlVelmoraDataMod::ReadYeniCari(const QByteArray& S, QByteArray& OStream)
{
    if (S.isEmpty())
        return;
    const auto rec = records::readSingleRecord<records::TYeniCariRecord>(S);
    const QueryRows rows = ExecQuery(
        VelmoraCardScripts::cariInsert(VelmoraCardScripts::cariOf(rec), VelmoraCardScripts::CariKey::Next), false);
    const std::optional<qint64> key = keyOf(rows, "KARTNO");
    if (!key)
        return;
    // Cleared only now that the key is known, so the answer replaces earlier content instead of
    // following it.
    OStream.clear();
    OStream.append(records::newCustomerKeyAnswer(*key));
}

void TvlVelmoraDataMod::ReadYeniStok(const QByteArray& S, QByteArray& OStream)
{
    if (S.isEmpty())
        return;
    const auto rec = records::readSingleRecord<records::TYeniStokRecord>(S);
    // One transaction: a stock card never stays behind without its unit.
    const QueryRows rows = ExecQuery(
        VelmoraCardScripts::stokInsert(VelmoraCardScripts::stokOf(rec), VelmoraCardScripts::StokForm::Device, true),
        false);
    const std::optional<qint64> stok = keyOf(rows, "STOKNO");
    const std::optional<qint64> birim = keyOf(rows, "BIRIMNO");
    // The answer holds both keys, so one without the other sends nothing.
    if (!stok || !birim)
        return;
    OStream.clear();
    OStream.append(records::newStockKeyAnswer(*stok, *birim));
}

// Despite its name, OStream is the input: it holds one record of new prices. The unit's key alone
// chooses what is updated, and the first argument is not used for it.
void TvlVelmoraDataMod::stokFiyatDegistir(qint32, qint32 BirimID, const QByteArray& OStream)
{
    if (OStream.isEmpty())
        return;
    const auto prices = records::readSingleRecord<records::TStokFiyatRecord>(OStream);
    openQ(VelmoraCardScripts::fiyatUpdate(BirimID, prices));
}

// The flag chooses how the new key is formed, through CariKey. The rows that come back are
// dropped, so the caller does not learn the key.
void TvlVelmoraDataMod::addNewCari(const TCariKart& C, bool minKartNo)
{
    ExecQuery(VelmoraCardScripts::cariInsert(VelmoraCardScripts::cariOf(C),
                                             minKartNo ? VelmoraCardScripts::CariKey::BelowNegative
                                                       : VelmoraCardScripts::CariKey::Next),
              false);
}

// Passes false as the last argument where the callers that read keys back pass true.
void TvlVelmoraDataMod::addNewStok(const TStokKart& C)
{
    ExecQuery(
        VelmoraCardScripts::stokInsert(VelmoraCardScripts::stokOf(C), VelmoraCardScripts::StokForm::Device, false),
        false);
}

// Returns the key as a plain number, which cannot express "none", so an insert that returns no row
// throws here. ReadYeniStok stays silent in the same case.
qint32 TvlVelmoraDataMod::createStok(const TStokKart& C)
{
    const QueryRows rows = ExecQuery(
        VelmoraCardScripts::stokInsert(VelmoraCardScripts::stokOf(C), VelmoraCardScripts::StokForm::Device, true),
        false);
    const std::optional<qint64> stok = keyOf(rows, "STOKNO");
    if (!stok)
        throw AdapterError(
            QStringLiteral("the back office answered no key for the new stock card %1").arg(C.FStokKodu));
    return static_cast<qint32>(*stok);
}

// Reads the fixed card layout and hands back both keys through the references. They stay untouched
// for empty input or when a key is missing, so the caller sets them beforehand.
void TvlVelmoraDataMod::ReadYeniStokLocal(const QByteArray& S, qint64& StokNo, qint64& BirimNo)
{
    if (S.isEmpty())
        return;
    // The size is checked before any field is read, because the reads below use fixed offsets up
    // to byte 933.
    if (S.size() != kLocalCardSize)
        throw records::WireError(
            QStringLiteral("a local stock card of %1 bytes; exactly %2 expected").arg(S.size()).arg(kLocalCardSize));
    VelmoraCardScripts::Stok s;
    s.kdv = localValue<qint32>(S, 0);
    s.alisFiyati = localValue<double>(S, 8);
    s.satisFiyati = localValue<double>(S, 16);
    // Texts follow each other every 130 bytes: 24, 154, 284 and so on up to 804. The last one ends
    // at 934, and the remaining two bytes are not read.
    s.cinsi = localText(S, 24);
    s.stokKodu = localText(S, 154);
    s.barkod = localText(S, 284);
    s.birimAdi = localText(S, 414);
    s.grup = localText(S, 544);
    s.altGrup = localText(S, 674);
    s.kod[0] = localText(S, 804);
    const QueryRows rows =
        ExecQuery(VelmoraCardScripts::stokInsert(s, VelmoraCardScripts::StokForm::Local, true), false);
    const std::optional<qint64> stok = keyOf(rows, "STOKNO");
    const std::optional<qint64> birim = keyOf(rows, "BIRIMNO");
    if (!stok || !birim)
        return;
    StokNo = *stok;
    BirimNo = *birim;
}

} // namespace vl::server
