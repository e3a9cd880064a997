/*
 * Builds an SQL CASE expression that turns a module number into its display name. The table drives
 * the WHEN branches, while the caller supplies the column, the quoting function and the name for a
 * visit.
 */
#include "adapters/base/LogIslemAdlari.h"

#include "adapters/base/SqlText.h"

#include <utility>

namespace vl::server {

namespace {

constexpr int kZiyaretModulu = 14;

// The visit row has no text here because its name comes from the caller; the null is never
// converted.
const std::pair<int, const char*> kLogIslemleri[] = {
    {1, "SATIŞ"},
    {2, "STOK ÇIKIŞ"},
    {3, "ALIŞ"},
    {4, "SATIŞ İRSALİYESİ"},
    {5, "ALIŞ İRSALİYESİ"},
    {6, "SATIŞ İADE"},
    {7, "ALIŞ İADE"},
    {8, "ALINAN SİPARİŞ"},
    {9, "VERİLEN SİPARİŞ"},
    {10, "CARİ GİRİŞ"},
    {11, "SAYIM"},
    {12, "TALEP"},
    {13, "DEPO HAREKET"},
    {kZiyaretModulu, nullptr},
    {998, "GÜN BAŞLAMA KM"},
    {999, "GÜN KAPATMA KM"},
};

} // namespace

QString logIslemAdiCase(const QString& modulColumn, LogIslemAdiText sqlText, const QString& ziyaretAdi)
{
    QString sql = QStringLiteral("CASE ") + modulColumn;
    // Row 1 gives WHEN 1 THEN and the quoted "SATIŞ". The name is filled in last, so a percent
    // sign in it is not taken for a marker.
    for (const auto& [modul, adi] : kLogIslemleri)
        sql += QStringLiteral(" WHEN %1 THEN %2")
                   .arg(modul)
                   .arg(sqlText(modul == kZiyaretModulu ? ziyaretAdi : QString::fromUtf8(adi)));
    return sql + QStringLiteral(" ELSE ") + sqlText(QStringLiteral("BİLİNMİYOR")) + QStringLiteral(" END");
}

QString logIslemAdiCase(const QString& modulColumn)
{
    return logIslemAdiCase(modulColumn, tsqlText, QStringLiteral("MÜŞTERİ ZİYARETİ"));
}

} // namespace vl::server
