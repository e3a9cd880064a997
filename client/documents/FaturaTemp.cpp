/*
 * Writes document lines through to TBLFATURATEMP with statements run by the data module. Saving,
 * updating and removing find a row by the same three values, which keyOf takes from the line and
 * kKey compares, so a line has to be removed with the stock, unit and position it was last saved
 * under. Saving first looks for the row and then updates or inserts it. Nothing is cached here:
 * each call goes to the table.
 */
#include "client/documents/FaturaTemp.h"

#include "client/core/db/LocalInsert.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

namespace {

// Amounts are written with 6 decimals, as the form's statements write them.
double six(double x)
{
    // The value goes through text and back, so what is bound is a double rounded to 6 decimals:
    // 1.0 / 3 is stored as 0.333333.
    return FormatFloatDot(QStringLiteral("0.000000"), x).toDouble();
}

// The names here must match the placeholders in kKey. If SiraNo changes after a save, the line
// gives a new key and no longer finds its old row.
QVariantMap keyOf(const TFaturaSatirObject& line)
{
    return {{QStringLiteral("STOKID"), line.stokID},
            {QStringLiteral("BIRIMID"), line.BirimID},
            {QStringLiteral("SIRANO"), line.SiraNo}};
}

const QString kKey = QStringLiteral(" WHERE STOKID = :STOKID AND BIRIMID = :BIRIMID AND SIRANO = :SIRANO");

} // namespace

FaturaTemp::FaturaTemp(TvlDM& dm)
    : m_dm(dm)
{
}

void FaturaTemp::save(const TFaturaSatirObject& line)
{
    // Held from the count to the write, so that no other holder of this lock can add or delete the
    // row between the two.
    auto guard = m_dm.lock();
    const QVariantMap key = keyOf(line);
    if (m_dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLFATURATEMP") + kKey, 0, key).toLongLong() > 0) {
        // Starts from the key because the WHERE part of the UPDATE binds those three values as
        // well.
        QVariantMap values = key;
        values.insert({{QStringLiteral("MIKTARI"), six(line.Miktari)},
                       {QStringLiteral("KDV"), qRound(line.KDV)},
                       {QStringLiteral("KDVTUTARI"), six(line.KDVT)},
                       {QStringLiteral("ISKONTO1"), six(line.Isk1)},
                       {QStringLiteral("ISKONTO2"), six(line.Isk2)},
                       {QStringLiteral("ISKONTO3"), six(line.Isk3)},
                       {QStringLiteral("ISKONTO4"), six(line.Isk4)},
                       {QStringLiteral("FIYATI"), six(line.Fiyati)},
                       {QStringLiteral("ISKONTOTOPLAMI"), six(line.IskT)},
                       {QStringLiteral("OTVYUZDE"), six(line.OTV)},
                       {QStringLiteral("OTVTUTARI"), six(line.OTVT)}});
        // DEPOID, PERSONEL and OKUMASAYISI are not in the SET list, so a row keeps the ones it was
        // inserted with.
        m_dm.ExecQ(QStringLiteral("UPDATE TBLFATURATEMP SET MIKTARI = :MIKTARI, KDV = :KDV, KDVTUTARI = :KDVTUTARI, "
                                  "ISKONTO1 = :ISKONTO1, ISKONTO2 = :ISKONTO2, ISKONTO3 = :ISKONTO3, ISKONTO4 = "
                                  ":ISKONTO4, FIYATI = :FIYATI, ISKONTOTOPLAMI = :ISKONTOTOPLAMI, OTVYUZDE = "
                                  ":OTVYUZDE, OTVTUTARI = :OTVTUTARI")
                       + kKey,
                   false, nullptr, values);
        return;
    }
    const TActiveUser user = m_dm.activeUser();
    LocalInsert row(QStringLiteral("TBLFATURATEMP"));
    // KDV is stored as a whole number here and in the update, so 17.6 becomes 18, while KDVTUTARI
    // keeps its 6 decimals.
    row.add("FATURAID", 0)
        .add("STOKID", line.stokID)
        .add("BIRIMID", line.BirimID)
        .add("MIKTARI", six(line.Miktari))
        .add("KDV", qRound(line.KDV))
        .add("KDVTUTARI", six(line.KDVT))
        .add("ISKONTO1", six(line.Isk1))
        .add("ISKONTO2", six(line.Isk2))
        .add("ISKONTO3", six(line.Isk3))
        .add("ISKONTO4", six(line.Isk4))
        .add("FIYATI", six(line.Fiyati))
        .add("DOVIZID", 0)
        .add("KUR", 1)
        .add("ISKONTOTOPLAMI", six(line.IskT))
        .add("SIRANO", line.SiraNo)
        .add("SERINO", QString())
        .add("KOD1", QString())
        .add("KOD2", QString())
        .add("KOD3", QString())
        .add("KOD4", QString())
        .add("KOD5", QString())
        .add("DEPOID", user.FDepo)
        .add("PERSONEL", user.FPersonel)
        .add("ACIKLAMA", QString())
        .add("OKUMASAYISI", line.OkumaSayisi)
        .add("OTVYUZDE", six(line.OTV))
        .add("OTVTUTARI", six(line.OTVT));
    m_dm.ExecQ(row.sql(), false, nullptr, row.params());
}

void FaturaTemp::remove(const TFaturaSatirObject& line)
{
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLFATURATEMP") + kKey, false, nullptr, keyOf(line));
}

void FaturaTemp::clear()
{
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLFATURATEMP"), false);
}

} // namespace vl::client
