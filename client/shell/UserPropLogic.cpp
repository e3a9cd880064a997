/*
 * Loads, edits and saves one user row. FID steers the object: -1 makes save() insert, and load()
 * sets it to an existing ID so that save() updates. The warehouse and cash box are kept in members
 * through setDepo() and setKasa(), while the names and password reach save() as arguments.
 */
#include "client/shell/UserPropLogic.h"

#include "client/core/db/TvlDM.h"
#include "secrets/PasswordHash.h"

namespace vl::client {

UserPropLogic::UserPropLogic(TvlDM& dm)
    : m_dm(dm)
{
}

bool UserPropLogic::load(int id)
{
    const auto q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("Select AD, SOYAD, KULLANICIADI, D.KOD || ' (' || D.ACIKLAMA || ')' as DEPO, "
                              "K.KASAADI || ' (' || K.ACIKLAMA || ')' as KASA, COALESCE(P.DEPOKARTNO, 0) as DEPONO, "
                              "COALESCE(P.KASAKARTNO, 0) as KASANO from TBLPERSONEL P "
                              "LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = P.DEPOKARTNO "
                              "LEFT OUTER JOIN TBLKASALAR K ON K.KARTNO = P.KASAKARTNO "
                              "where P.ID = :ID and COALESCE(P.DELETED, 0) = 0"),
               q.get(), {{QStringLiteral("ID"), id}});
    // Returns before any member changes, so a failed load keeps the earlier state, FID included.
    if (q->isEmpty())
        return false;
    FID = id;
    ad = q->asString(QStringLiteral("AD"));
    soyad = q->asString(QStringLiteral("SOYAD"));
    kullaniciAdi = q->asString(QStringLiteral("KULLANICIADI"));
    depoText = q->asString(QStringLiteral("DEPO"));
    kasaText = q->asString(QStringLiteral("KASA"));
    FDepoKartNo = q->asInteger(QStringLiteral("DEPONO"));
    FKasaKartNo = q->asInteger(QStringLiteral("KASANO"));
    return true;
}

// Changes only this object; the row is written by save(). The text is looked up again so that it
// matches the new key.
void UserPropLogic::setDepo(int kartNo)
{
    FDepoKartNo = kartNo;
    depoText =
        m_dm.GetDBValue(QStringLiteral("Select KOD || ' (' || ACIKLAMA || ')' from TBLDEPOLAR where KARTNO = :K"),
                        QString(), {{QStringLiteral("K"), kartNo}})
            .toString();
}

void UserPropLogic::setKasa(int kartNo)
{
    FKasaKartNo = kartNo;
    kasaText =
        m_dm.GetDBValue(QStringLiteral("Select KASAADI || ' (' || ACIKLAMA || ')' from TBLKASALAR where KARTNO = :K"),
                        QString(), {{QStringLiteral("K"), kartNo}})
            .toString();
}

QString UserPropLogic::save(const QString& AD, const QString& SOYAD, const QString& KULLANICIADI,
                            const QString& password)
{
    // DEPO feeds both the DEPO and DEPOKARTNO columns, which keeps the two equal.
    QVariantMap params = {
        {QStringLiteral("AD"), AD},
        {QStringLiteral("SOYAD"), SOYAD},
        {QStringLiteral("KULLANICIADI"), KULLANICIADI},
        {QStringLiteral("DEPO"), FDepoKartNo},
        {QStringLiteral("KASA"), FKasaKartNo},
    };
    if (FID == -1) {
        // Checked before any statement runs, so a refused user leaves no row behind. A new user
        // has no earlier hash to fall back on.
        if (password.isEmpty())
            return QString::fromUtf8(kPasswordRequired);
        // Only the hash goes into the parameters, not the typed password.
        params.insert(QStringLiteral("PASSWORD"), vl::hashLoginPassword(password));
        // The key is computed inside the statement, under the module's lock.
        m_dm.ExecQ(
            QStringLiteral("INSERT INTO TBLPERSONEL (AD, SOYAD, KULLANICIADI, PASSWORD, KARTNO, DEPO, DEPOKARTNO, "
                           "KASAKARTNO, KAYITTARIHI) VALUES (:AD, :SOYAD, :KULLANICIADI, :PASSWORD, "
                           "(SELECT MIN(COALESCE(MIN(KARTNO), 0), 0) - 1 FROM TBLPERSONEL), :DEPO, :DEPO, :KASA, "
                           "dateTime('now'))"),
            false, nullptr, params);
        return {};
    }
    params.insert(QStringLiteral("ID"), FID);
    QString sql =
        QStringLiteral("UPDATE TBLPERSONEL SET AD = :AD, SOYAD = :SOYAD, KULLANICIADI = :KULLANICIADI, DEPO = :DEPO, "
                       "DEPOKARTNO = :DEPO, KASAKARTNO = :KASA");
    // The assignment and its parameter are added together, so an empty password leaves the column
    // out of the UPDATE and the stored hash unchanged.
    if (!password.isEmpty()) {
        sql += QStringLiteral(", PASSWORD = :PASSWORD");
        params.insert(QStringLiteral("PASSWORD"), vl::hashLoginPassword(password));
    }
    // WHERE is appended last because the optional password assignment has to stand before it.
    m_dm.ExecQ(sql + QStringLiteral(" WHERE ID = :ID"), false, nullptr, params);
    return {};
}

} // namespace vl::client
