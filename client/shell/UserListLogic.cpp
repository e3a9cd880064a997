/*
 * Reads the user list from the database and deletes single users. The ID that load() puts into
 * each ListItem is the value deleteUser() expects, and the item's title goes into
 * deleteQuestion(). Asking the question is left to the caller, since deleteUser() acts at once.
 */
#include "client/shell/UserListLogic.h"

#include "client/core/db/TvlDM.h"

namespace vl::client {

UserListLogic::UserListLogic(TvlDM& dm)
    : m_dm(dm)
{
}

QList<ListItem> UserListLogic::load()
{
    const auto q = m_dm.CreateQ();
    // The outer joins keep users whose warehouse or cash box has no matching row; inner joins
    // would drop them from the list.
    m_dm.openQ(
        QStringLiteral("Select P.ID, AD || ' ' || SOYAD as ADSOYAD, KULLANICIADI, D.KOD as DEPO, K.KASAADI as KASA "
                       "from TBLPERSONEL P LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = P.DEPOKARTNO "
                       "LEFT OUTER JOIN TBLKASALAR K ON K.KARTNO = P.KASAKARTNO "
                       "where COALESCE(P.DELETED, 0) = 0 ORDER BY P.ID"),
        q.get());
    QList<ListItem> items;
    for (q->first(); !q->eof(); q->next()) {
        items.append({q->asInteger(QStringLiteral("ID")), q->asString(QStringLiteral("ADSOYAD")),
                      QStringLiteral("Depo: ") + q->asString(QStringLiteral("DEPO")) + QStringLiteral(", Kasa: ")
                          + q->asString(QStringLiteral("KASA"))});
    }
    return items;
}

QString UserListLogic::deleteQuestion(const ListItem& item)
{
    return item.title + QStringLiteral("\r\nKullanıcısı Silinecek\r\nEmin misiniz?");
}

// Removes the row itself instead of setting DELETED. An id that matches no row deletes nothing.
void UserListLogic::deleteUser(int id)
{
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLPERSONEL WHERE ID = :ID"), false, nullptr, {{QStringLiteral("ID"), id}});
}

} // namespace vl::client
