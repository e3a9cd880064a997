/*
 * Holds what the screen shows for each download step, as one static table, and finds a step's row.
 * The engine's step functions contain no display text of their own: they look up their row and let
 * its null entries and flags decide which signals go out. Changing a row therefore changes
 * behaviour as well as wording.
 */
#include "client/core/download/DownloadStepTexts.h"

#include <stdexcept>

namespace vl::client {

namespace {

using S = DownloadEngine::Step;
using D = records::TSendData;

// The columns are step, name, label, word after the end count, fixed end text, word for the
// running count, word for the count after a page, the StartSend count used as maximum, whether the
// label is also a status text, and whether records count towards the overall percentage. A null
// label silences both start and end. The paged steps ReadStok, ReadBirim and ReadCari need their
// maximum and page word.
const DownloadStepTexts kTexts[] = {
    {S::ReadDovizler, "ReadDovizler", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false},
    {S::ReadStok, "ReadStok", u"Stoklar Okunuyor", u" Stok", nullptr, u" Stok", u" Stok Okundu", &D::FStok, false,
     true},
    {S::ReadBirim, "ReadBirim", u"İkinci Birimler Okunuyor", u" Birim", nullptr, u" Birim", u" Birim Okundu",
     &D::FBirim, false, true},
    {S::ReadMuadilKod, "ReadMuadilKod", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false},
    {S::ReadCari, "ReadCari", u"Cari Kartlar Okunuyor", u" Cari Kart", nullptr, u" Cari", u" Cari Kart Okundu",
     &D::FCari, false, true},
    {S::ReadCariSubeler, "ReadCariSubeler", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false},
    {S::ReadDepo, "ReadDepo", u"Depolar Okunuyor", u" Depo", nullptr, u" Depo", nullptr, &D::FDepo, false, true},
    {S::ReadPersonel, "ReadPersonel", u"Personeller Okunuyor", u" Personel", nullptr, u" Personel Okundu", nullptr,
     &D::FPersonel, false, true},
    {S::ReadBayrakKod, "ReadBayrakKod", u"Bayrak Kodları Okunuyor", u" Bayrak Kod", nullptr, u" Bayrak Kod Okundu",
     nullptr, &D::FBayrak, true, true},
    {S::ReadDizayn, "ReadDizayn", u"Dizaynlar Okunuyor", u" Dizayn", nullptr, u" Dizayn Okundu", nullptr, &D::FDizayn,
     true, true},
    {S::ReadPictures, "ReadPictures", u"Resimler Alınıyor", u" Resim", nullptr, u" Resim", nullptr, &D::FPicture, true,
     true},
    {S::ReadBanka, "ReadBanka", u"Bankalar Okunuyor", u" Banka", nullptr, u" Banka Okundu", nullptr, &D::FBanka, true,
     true},
    {S::ReadKasa, "ReadKasa", u"Kasalar Okunuyor", u" Kasa", nullptr, u" Kasa Okundu", nullptr, &D::FKasa, true, true},
    {S::ReadKartAnlasma, "ReadKartAnlasma", u"Kart Anlaşmaları Okunuyor", u" Kart Anlaşması", nullptr,
     u" Kart Anlaşması Okundu", nullptr, &D::FKartAnlasma, true, true},
    {S::ReadBolgeCariler, "ReadBolgeCariler", u"Bölge Carileri Okunuyor", u" Bölge Carisi", nullptr, nullptr, nullptr,
     nullptr, true, false},
    {S::ReadProtokol, "ReadProtokol", u"Protokoller Okunuyor", u" Adet Protokol", nullptr, nullptr, nullptr, nullptr,
     true, false},
    {S::ReadEnvanter, "ReadEnvanter", u"Depo Envanteleri Okunuyor", nullptr, u"Depo Envanteleri Okundu", nullptr,
     nullptr, nullptr, true, false},
    {S::ReadUrunKistlama, "ReadUrunKistlama", u"Ürün Kısıtlamaları Okunuyor", u" Kısıtlama", nullptr, nullptr, nullptr,
     nullptr, true, false},
    {S::readEtiketKod, "readEtiketKod", u"Etiket Yaz. Kodları Okunuyor", nullptr, u"Etiket Yaz. Kodları Okundu",
     nullptr, nullptr, nullptr, false, false},
    {S::readDizaynImage, "readDizaynImage", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false},
    {S::readBekleyenSiparis, "readBekleyenSiparis", u"Bekleyen Siparişler Okunuyor", u" Sipariş Satırı", nullptr,
     nullptr, nullptr, nullptr, true, false},
    {S::ReadBorcVadesi, "ReadBorcVadesi", u"Borç Vadeleri Okunuyor", u" Borç Vadesi Okundu", nullptr, u" Borç Vadesi",
     nullptr, nullptr, false, true},
};

} // namespace

// The span views the static table, so it stays valid as long as the program runs.
std::span<const DownloadStepTexts> downloadStepTexts()
{
    return kTexts;
}

// Searches by step, not by position, so the order of the rows does not matter. The reference stays
// valid, which lets a Counter keep a pointer to it.
const DownloadStepTexts& stepTexts(DownloadEngine::Step step)
{
    for (const DownloadStepTexts& t : kTexts)
        if (t.step == step)
            return t;
    // Reached when a Step has been added without a row in kTexts.
    throw std::logic_error("a download step without texts");
}

} // namespace vl::client
