/*
 * Names the rows of a customer's statement and joins its two lists. An activity gets its kind from
 * a table by BELGETIPI; a transfer is named by its direction, which also decides the side its
 * amount goes to. merged() looks only at the dates, so TARIH must be filled in both lists before.
 */
#include "codes/CodesEkstre.h"

#include "records/TextFields.h"

#include <QVariant>

#include <algorithm>
#include <array>

namespace vl::server {

namespace {

struct Kind {
    qint32 belgeTipi;
    qint32 islemTipi;
    const char* islem;
};

constexpr std::array<Kind, 8> kKinds{{
    {22, 3, "ALIŞ FATURASI"},
    {23, 2, "SATIŞ FATURASI"},
    {28, 5, "ALIŞ İADE FATURASI"},
    {29, 4, "SATIŞ İADE FATURASI"},
    {101, 1, "CARİ GİRİŞ"},
    {102, 0, "CARİ ÇIKIŞ"},
    {103, 12, "CARİ GİRİŞ İADE"},
    {104, 11, "CARİ ÇIKIŞ İADE"},
}};

constexpr qint32 kGelenHavale = 111;

} // namespace

std::pair<qint32, QString> CodesEkstre::kind(qint32 belgeTipi)
{
    // The first match wins, so a belgeTipi may stand in the table only once.
    for (const Kind& k : kKinds)
        if (k.belgeTipi == belgeTipi)
            return {k.islemTipi, QString::fromUtf8(k.islem)};
    return {-1, QStringLiteral("BİLİNMİYOR")};
}

void CodesEkstre::nameActivity(const QSqlRecord& row, records::TEkstreRecord& rec)
{
    const auto [islemTipi, islem] = kind(row.value(QStringLiteral("BELGETIPI")).toInt());
    rec.ISLEMTIPI = islemTipi;
    records::StrToWideArray(islem, rec.ISLEM);
}

void CodesEkstre::nameTransfer(const QSqlRecord& row, records::TEkstreRecord& rec)
{
    const double tutar = row.value(QStringLiteral("TUTAR")).toDouble();
    const bool incoming = row.value(QStringLiteral("BELGETIPI")).toInt() == kGelenHavale;
    // With TUTAR 250, type 111 gives BORC 0 and ALACAK 250, any other type the reverse; the other
    // side is set to 0 so that no earlier value stays.
    rec.ISLEMTIPI = incoming ? 20 : 21;
    rec.BORC = incoming ? 0.0 : tutar;
    rec.ALACAK = incoming ? tutar : 0.0;
    records::StrToWideArray(incoming ? QStringLiteral("GELEN HAVALE") : QStringLiteral("GİDEN HAVALE"), rec.ISLEM);
}

std::vector<records::TEkstreRecord> CodesEkstre::merged(std::vector<records::TEkstreRecord> activities,
                                                        const std::vector<records::TEkstreRecord>& transfers)
{
    activities.insert(activities.end(), transfers.begin(), transfers.end());
    // Only the date is compared, so a plain std::sort could mix the rows of one day.
    std::stable_sort(
        activities.begin(), activities.end(),
        [](const records::TEkstreRecord& a, const records::TEkstreRecord& b) { return a.TARIH < b.TARIH; });
    return activities;
}

} // namespace vl::server
