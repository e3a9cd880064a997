/*
 * Adds two warehouses and its own storage to the count's line entry. FormShow loads the warehouse
 * codes first and the stored transfer after them, because the loaded codes are checked against
 * that list. Saving goes through DepoHareketSakla for both OnSave and yazdir: it removes the
 * edited version, writes header and lines, and commits all of it at once. The form works with KOD
 * texts throughout, and they are turned into KARTNO keys only while the header is written.
 */
#include "client/documents/DepoHareketLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/DateTexts.h"
#include "client/documents/SayimUi.h"

#include "core/Clock.h"

namespace vl::client {

QString DepoHareketLogic::caption() const
{
    return QStringLiteral("Depo Hareket");
}

void DepoHareketLogic::FormShow()
{
    SayimLogic::FormShow();
    Query q;
    m_dm.openQ(QStringLiteral("SELECT KARTNO, KOD, ACIKLAMA FROM TBLDEPOLAR ORDER BY ")
                   + TurkishSql::orderBy(QStringLiteral("ACIKLAMA")),
               &q);
    // The list is built anew, so showing the form again does not double the codes.
    m_depoKodlari.clear();
    for (; !q.eof(); q.next())
        m_depoKodlari.append(q.asString(QStringLiteral("KOD")));
    // With no warehouse stored, value(0) gives an empty text and both selections stay empty.
    cikisDepo = girisDepo = m_depoKodlari.value(0);
    if (editMode() || viewMode())
        DepoHareketOku();
}

void DepoHareketLogic::DepoHareketOku()
{
    // Without a stored key there is nothing to load, and the selections made by FormShow stay.
    if (KartNo <= 0)
        return;
    Query q;
    m_dm.openQ(QStringLiteral("SELECT D.KOD AS DEPO, GD.KOD AS GIRISDEPO FROM TBLDEPOHAREKETBASLIK H "
                              "LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = H.DEPOID "
                              "LEFT OUTER JOIN TBLDEPOLAR GD ON GD.KARTNO = H.GIRDEPOID WHERE H.KARTNO = :K"),
               &q, {{QStringLiteral("K"), KartNo}});
    const QString depo = q.asString(QStringLiteral("DEPO"));
    const QString giris = q.asString(QStringLiteral("GIRISDEPO"));
    // A stored warehouse that is gone from the list becomes an empty selection, not the first
    // warehouse, so the user is not shown one the transfer never had.
    cikisDepo = m_depoKodlari.contains(depo) ? depo : QString();
    girisDepo = m_depoKodlari.contains(giris) ? giris : QString();
    // The stored MIKTARI is renamed to MIKTAR for addRows, and S.ID gives the lines in the order
    // they were inserted.
    m_dm.openQ(
        QStringLiteral("SELECT CINSI, S.MIKTARI AS MIKTAR, BIRIMADI, B.CARPAN, S.BIRIMID, S.STOKID "
                       "FROM TBLDEPOHAREKETHAREKET S "
                       "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.BIRIMID AND B.STOKID = S.STOKID "
                       "LEFT OUTER JOIN TBLSTOKLAR ST ON ST.KARTNO = B.STOKID WHERE FATURAID = :K ORDER BY S.ID"),
        &q, {{QStringLiteral("K"), KartNo}});
    addRows(q);
}

int DepoHareketLogic::depoKey(const QString& kod)
{
    // An unknown or empty KOD gives 0, which is then stored as the key.
    return m_dm
        .GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLDEPOLAR WHERE KOD = :K"), 0, {{QStringLiteral("K"), kod}})
        .toInt();
}

bool DepoHareketLogic::DepoHareketSakla()
{
    try {
        // Leaving the block by an exception skips the commit, so a failure halfway through the
        // lines also brings back the edited version deleted below.
        DbTransaction transaction(m_dm);
        // Lines refer to their header by FATURAID, so both tables are cleared with the same key.
        if (editMode() && KartNo > 0) {
            const QVariantMap key = {{QStringLiteral("K"), KartNo}};
            m_dm.ExecQ(QStringLiteral("DELETE FROM TBLDEPOHAREKETBASLIK WHERE KARTNO = :K"), false, nullptr, key);
            m_dm.ExecQ(QStringLiteral("DELETE FROM TBLDEPOHAREKETHAREKET WHERE FATURAID = :K"), false, nullptr, key);
        }
        // With no lines or no warehouses nothing new is written, yet the commit still follows: an
        // edited transfer whose lines were all removed is thereby deleted.
        if (!lines().isEmpty() && !m_depoKodlari.isEmpty()) {
            const TActiveUser user = m_dm.activeUser();
            // Read after the deletion, inside the same transaction. With keys up to 7, editing
            // transfer 5 stores it as 8, while editing 7 itself leaves 6 as the highest and gives
            // 7 again.
            const int kartNo =
                m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM TBLDEPOHAREKETBASLIK"), 1)
                    .toInt();
            // The clock is read once, so TARIH, AY, YIL and KAYITTARIHI agree even when the save
            // runs across midnight.
            const QDateTime now = vl::Clock::now();
            const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
            LocalInsert header(QStringLiteral("TBLDEPOHAREKETBASLIK"));
            header.add("CARIID", -1);
            for (const char* column : {"TUTARI", "ISKONTOTIP", "ALTISKONTO1Y", "ALTISKONTO2Y", "ALTISKONTO1",
                                       "ALTISKONTO2", "SATIRISKONTOSU"})
                header.add(column, 0);
            for (const char* column :
                 {"BELGENO", "ACIKLAMA", "OZELKOD1", "OZELKOD2", "OZELKOD3", "OZELKOD4", "OZELKOD5"})
                header.add(column, QString());
            header.add("TARIH", today)
                .add("VADE", today)
                .add("DOVIZID", 0)
                .add("KUR", 1)
                .add("DEPOID", depoKey(cikisDepo))
                .add("GIRDEPOID", depoKey(girisDepo))
                .add("PERSONELID", user.FPersonel);
            for (const char* column : {"CARIDOVIZTUTARI", "KDV", "DELETED", "MASRAF", "KAPANDI", "ENTEGRE"})
                header.add(column, 0);
            header.add("AY", DateMonth(now))
                .add("YIL", DateYear(now))
                .add("KAYITTARIHI", formatDatePicture(QStringLiteral("yyyy-mm-dd hh:nn:ss"), now))
                .add("KARTNO", kartNo);
            m_dm.ExecQ(header.sql(), false, nullptr, header.params());
            for (int i = 0; i < lines().size(); ++i) {
                const TFaturaSatirObject& line = lines()[i];
                LocalInsert row(QStringLiteral("TBLDEPOHAREKETHAREKET"));
                row.add("FATURAID", kartNo)
                    .add("STOKID", line.stokID)
                    .add("BIRIMID", line.BirimID)
                    .add("MIKTARI", threeDecimalsText(line.Miktari));
                for (const char* column : {"KDV", "KDVTUTARI", "ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4", "FIYATI",
                                           "DOVIZID", "ISKONTOTOPLAMI", "TESLIMALINAN"})
                    row.add(column, 0);
                // SIRANO counts from 0 in the order of the form's lines.
                row.add("KUR", 1).add("SIRANO", i);
                for (const char* column : {"SERINO", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "ACIKLAMA"})
                    row.add(column, QString());
                row.add("DEPOID", user.FDepo).add("PERSONEL", user.FPersonel);
                m_dm.ExecQ(row.sql(), false, nullptr, row.params());
            }
        }
        transaction.commit();
    } catch (const DbError&) {
        // Shown by the data module; nothing of the save is kept.
        return false;
    }
    return true;
}

void DepoHareketLogic::OnSave()
{
    // After a failed save the form stays open with its lines, so the user can try again.
    if (DepoHareketSakla())
        m_ui.closeForm(true);
}

std::optional<int> DepoHareketLogic::yazdir()
{
    if (!DepoHareketSakla())
        return std::nullopt;
    // A new key is one above the highest, so after a transfer has been stored MAX finds that one.
    return m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(KARTNO), 0) FROM TBLDEPOHAREKETBASLIK"), 0).toInt();
}

} // namespace vl::client
