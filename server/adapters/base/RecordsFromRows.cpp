/*
 * Builds two download answers from the first row of a query result, a set of counts and a picture
 * record, with an empty result being a normal case and not an error.
 */
#include "adapters/base/RecordsFromRows.h"

#include "records/SmallAnswers.h"

namespace vl::server {

records::TSendData sendCounts(const QueryRows& rows)
{
    auto rec = records::zeroed<records::TSendData>();
    if (rows.empty())
        return rec;
    const QSqlRecord& row = rows.front();
    // An invalid QVariant converts to 0, so a count whose column the row does not carry reads as 0
    // and raises no error.
    const auto count = [&row](const char* column) { return row.value(QLatin1String(column)).toInt(); };
    rec.FCari = count("CARI");
    rec.FStok = count("STOK");
    rec.FPicture = count("PICTURE");
    rec.FBirim = count("BIRIM");
    rec.FPersonel = count("PERSONEL");
    rec.FDepo = count("DEPO");
    rec.FKasa = count("KASA");
    rec.FBanka = count("BANKA");
    return rec;
}

QByteArray pictureFrom(const QueryRows& rows, const QString& idColumn)
{
    if (rows.empty())
        return {};
    bool ok = false;
    const qint32 id = rows.front().value(idColumn).toInt(&ok);
    if (!ok)
        throw AdapterError(QStringLiteral("a stock card with a picture has no usable %1").arg(idColumn));
    return records::writePicture(id, rows.front().value(QStringLiteral("RESIM")).toByteArray());
}

} // namespace vl::server
