/*
 * Turns record streams into grids of ready-made texts. Each grid method sets its titles, then
 * walks the records and appends one row per record, with the cells in the same order as the
 * titles. Nothing ties the two together but that order, so a column added or moved must change in
 * both places, and in the header's column enum where there is one. date and amount give the grids
 * one common format.
 */
#include "client/accounts/ServerListRows.h"

#include "client/core/texts/NumberTexts.h"

#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

namespace vl::client {

using namespace records;

namespace {

QString amount(double x)
{
    return formatPicture(QStringLiteral(",0.00"), x);
}

// The time of day is dropped; only the calendar date is shown.
QString date(double dayNumber)
{
    return fromDayNumber(dayNumber).date().toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList titles(std::initializer_list<const char*> names)
{
    // The titles hold Turkish letters in UTF-8, so a Latin-1 conversion would garble them.
    QStringList out;
    for (const char* n : names)
        out.append(QString::fromUtf8(n));
    return out;
}

} // namespace

ServerList ServerListRows::ekstre(const QByteArray& stream)
{
    ServerList list;
    list.headers = titles({"Tarih", "İşlem", "Borç", "Alacak", "ISLEMTIPI", "KARTNO"});
    // These enum values are positions in the title list, here 4 and 5; they must follow if the
    // columns move.
    list.hiddenColumns = {EkstreIslemTipi, EkstreKartNo};
    for (const TEkstreRecord& r : readRecords<TEkstreRecord>(stream)) {
        list.rows.append({date(r.TARIH), WideArrayToStr(r.ISLEM), amount(r.BORC), amount(r.ALACAK),
                          QString::number(r.ISLEMTIPI), QString::number(r.KARTNO)});
    }
    return list;
}

ServerList ServerListRows::detayliEkstre(const QByteArray& stream)
{
    ServerList list;
    list.headers = titles({"Tarih", "İşlem", "Cinsi", "Miktar", "Fiyat", "Borç", "Alacak", "Belge No"});
    for (const TDetayEkstreRecord& r : readRecords<TDetayEkstreRecord>(stream)) {
        // HAREKETADI wins; ISLEMADI is shown only when it is empty.
        QString islem = ShortWideArrayToStr(r.HAREKETADI);
        if (islem.isEmpty())
            islem = ShortWideArrayToStr(r.ISLEMADI);
        list.rows.append({date(r.TARIH), islem, WideArrayToStr(r.MALINCINSI), amount(r.MIKTAR), amount(r.BIRIMFIYATI),
                          amount(r.BORC), amount(r.ALACAK), ShortWideArrayToStr(r.BELGENO)});
    }
    return list;
}

ServerList ServerListRows::vadesiGecen(const QByteArray& stream)
{
    ServerList list;
    list.headers = titles({"Tarih", "Tutarı", "Ödenen", "Vade", "Geçen", "Kalan", "Belge No", "KartNo"});
    for (const TVadesiGecenFaturaRecord& r : readRecords<TVadesiGecenFaturaRecord>(stream)) {
        list.rows.append({date(r.TARIH), amount(r.TUTARI), amount(r.ODENEN), date(r.VADE), QString::number(r.GUN),
                          amount(r.KALAN), ShortWideArrayToStr(r.BELGENO), QString::number(r.KARTNO)});
    }
    return list;
}

ServerList ServerListRows::satisFiyatlari(const QByteArray& stream)
{
    ServerList list;
    list.headers = titles({"Tarih", "Belge No", "Miktar", "Fiyatı"});
    for (const TStokSatisFiyatRecord& r : readRecords<TStokSatisFiyatRecord>(stream))
        list.rows.append({date(r.TARIH), ShortWideArrayToStr(r.BELGENO), amount(r.MIKTARI), amount(r.FIYATI)});
    return list;
}

ServerList ServerListRows::faturaDetay(const QByteArray& stream)
{
    ServerList list;
    list.headers =
        titles({"Stok Kodu", "Cinsi", "Miktarı", "Birimi", "Fiyatı", "Tutarı", "İsk. 1", "İsk. 2", "İsk. 3", "İsk.4"});
    for (const TFaturaDetayRecord& r : readRecords<TFaturaDetayRecord>(stream)) {
        // The amount is worked out here before discounts: price 2.5 and quantity 4 give 10,
        // whatever the discount columns say.
        list.rows.append({WideArrayToStr(r.STOKKODU), WideArrayToStr(r.CINSI), amount(r.MIKTARI),
                          ShortWideArrayToStr(r.BIRIMADI), amount(r.FIYATI), amount(r.FIYATI * r.MIKTARI),
                          amount(r.ISKONTO1), amount(r.ISKONTO2), amount(r.ISKONTO3), amount(r.ISKONTO4)});
    }
    return list;
}

QString ServerListRows::faturaAraToplam(const QByteArray& stream)
{
    // Without a stream the text is empty, not a zero total.
    if (stream.isEmpty())
        return {};
    double sum = 0;
    // Sums the server's TUTARI, not the price times quantity shown in the grid, so the two can
    // differ.
    for (const TFaturaDetayRecord& r : readRecords<TFaturaDetayRecord>(stream))
        sum += r.TUTARI;
    return QStringLiteral("Ara Toplam: ") + amount(sum);
}

} // namespace vl::client
