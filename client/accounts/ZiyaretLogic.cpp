/*
 * Builds the text of a visit note and stores it for one customer. The constructor fixes the
 * customer key and the position that save later writes, so an object serves one visit.
 * appendPhrase touches no state and works on the text the caller holds; only save writes to the
 * database.
 */
#include "client/accounts/ZiyaretLogic.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/DateTexts.h"
#include "common/core/Clock.h"

namespace vl::client {

namespace {

// The activity log's module number of a visit note.
constexpr int kZiyaretModul = 14;

} // namespace

const QStringList& ZiyaretLogic::phrases()
{
    static const QStringList kPhrases = {
        QStringLiteral("MÜŞTERİ ZİYARETİ YAPILDI"),   QStringLiteral("SATIŞ YAPILDI"),
        QStringLiteral("TAHSİLAT YAPILDI"),           QStringLiteral("SİPARİŞ ALINDI"),
        QStringLiteral("MÜŞTERİ YERİNDE BULUNAMADI"),
    };
    return kPhrases;
}

QString ZiyaretLogic::appendPhrase(const QString& note, const QString& phrase)
{
    // An empty phrase adds no blank line, and an empty note takes the phrase without a leading
    // line break.
    if (phrase.isEmpty())
        return note;
    return note.isEmpty() ? phrase : note + QLatin1Char('\n') + phrase;
}

ZiyaretLogic::ZiyaretLogic(TvlDM& dm, int kartNo, double longitude, double latitude)
    : m_dm(dm)
    , m_kartNo(kartNo)
    , m_longitude(longitude)
    , m_latitude(latitude)
{
}

QString ZiyaretLogic::musteriAdi()
{
    return m_dm
        .GetDBValue(QStringLiteral("Select FIRMAADI FROM TBLCARI WHERE DELETED = 0 AND  KARTNO = :KARTNO"), QString(),
                    {{QStringLiteral("KARTNO"), m_kartNo}})
        .toString();
}

void ZiyaretLogic::save(const QString& note)
{
    const int personel = m_dm.activeUser().FPersonel;
    // Opened before the first write and committed after the last. saveLog has to stay ahead of the
    // commit, or a note could be stored without its log row.
    DbTransaction transaction(m_dm);
    LocalInsert row(QStringLiteral("TBLZIYARET"));
    row.add("TARIH", formatDatePicture(QStringLiteral("yyyy-mm-dd hh:nn:ss"), vl::Clock::now()))
        .add("PLASIYER", personel)
        .add("CARIID", m_kartNo)
        .add("ACIKLAMA", note);
    m_dm.ExecQ(row.sql(), false, nullptr, row.params());
    m_dm.saveLog(0, kZiyaretModul, personel, m_kartNo, 0, m_longitude, m_latitude, 0);
    transaction.commit();
}

} // namespace vl::client
