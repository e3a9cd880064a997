/*
 * Counts the records still waiting to be sent and words the messages about them. Two constant
 * tables pair a kind's display name with its counting query; countUnsent() runs the first table
 * always and the second only for UnsentScope::Everything. The resulting list keeps table order and
 * feeds the two text functions, which do not touch the database.
 */
#include "client/shell/UnsentItems.h"

#include "client/core/db/TvlDM.h"

#include <QStringList>

namespace vl::client {

namespace {

// One row of the check. The queries use COALESCE so that a record whose sent flag is NULL counts
// as unsent. Where one record spans several rows, DISTINCT counts it once: three unsent rows of
// count "A" and two of "B" make 2. New customer and stock cards have no flag tested; their
// negative KARTNO marks them.
struct Kind {
    const char* modul;
    const char* countSql;
};

// The download check, in its order.
const Kind kDownloadKinds[] = {
    {"SAYIM", "SELECT COUNT(DISTINCT SAYIMADI) FROM TBLSAYIM WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"DEPO HAREKET", "SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"DEPO KABUL", "SELECT COUNT(*) FROM TBLDEPOKABULBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ FATURASI", "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ FATURASI", "SELECT COUNT(*) FROM TBLALFATBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ İADE FATURASI", "SELECT COUNT(*) FROM TBLSATFATIADEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ İADE FATURASI", "SELECT COUNT(*) FROM TBLALFATIADEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ İRSALİYESİ", "SELECT COUNT(*) FROM TBLSATIRSBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ İRSALİYESİ", "SELECT COUNT(*) FROM TBLALIRSBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"TAHSİLAT", "SELECT COUNT(*) FROM TBLCARIGIRIS WHERE COALESCE(ENTEGRE, 0) = 0"},
};

// What else the uploader sends.
const Kind kOtherKinds[] = {
    {"ALINAN SİPARİŞ", "SELECT COUNT(*) FROM TBLALSIPBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"VERİLEN SİPARİŞ", "SELECT COUNT(*) FROM TBLVERSIPBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"STOK ÇIKIŞ", "SELECT COUNT(*) FROM TBLSTOKCIKISBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SEVKİYAT", "SELECT COUNT(DISTINCT SIPARISID) FROM TBLSIPARISSEVK WHERE COALESCE(SENDSERVER, 0) = 0"},
    {"TALEP", "SELECT COUNT(*) FROM TBLTALEPBASLIK WHERE COALESCE(SENDSERVER, 0) = 0"},
    {"ZİYARET", "SELECT COUNT(*) FROM TBLZIYARET WHERE COALESCE(SENDSERVER, 0) = 0"},
    {"GPS", "SELECT COUNT(*) FROM TBLGPSDATA WHERE COALESCE(SENDSERVER, 0) = 0"},
    {"LOG", "SELECT COUNT(*) FROM TBLLOG WHERE COALESCE(SENDSERVER, 0) = 0"},
    {"MENDİL SİPARİŞ", "SELECT COUNT(*) FROM TBLMENDILSIPARIS WHERE COALESCE(SENDSERVER, 0) = 0"},
    {"YENİ CARİ", "SELECT COUNT(*) FROM TBLCARI WHERE KARTNO < 0"},
    {"YENİ STOK", "SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO < 0"},
};

// Kinds with a count of zero are left out, so an empty list means nothing is waiting. The SQL is
// plain ASCII, but the names hold Turkish letters and must be decoded as UTF-8.
void countInto(TvlDM& dm, const Kind& kind, QList<UnsentItem>& out)
{
    const qint64 n = dm.GetDBValue(QString::fromLatin1(kind.countSql), 0).toLongLong();
    if (n > 0)
        out.append({QString::fromUtf8(kind.modul), n});
}

} // namespace

QList<UnsentItem> countUnsent(TvlDM& dm, UnsentScope scope)
{
    QList<UnsentItem> out;
    // Taken once around all the queries, so that code honouring the same lock cannot change
    // records between two counts.
    const auto guard = dm.lock();
    for (const Kind& kind : kDownloadKinds)
        countInto(dm, kind, out);
    if (scope == UnsentScope::Everything) {
        for (const Kind& kind : kOtherKinds)
            countInto(dm, kind, out);
    }
    return out;
}

// The caller picks the item, so it must first check that the list is not empty. With 3 and "SAYIM"
// the middle line reads "3 ADET SAYIM".
QString unsentRefusalText(const UnsentItem& first)
{
    return QStringLiteral("Entegre Edilmemiş\r%1 ADET %2\rVar. Güncelleme Yapılamaz").arg(first.adet).arg(first.modul);
}

// Meant for a list with at least one item. Each gets its own line between the heading and the
// question, such as "3 ADET SAYIM" followed by "2 ADET TAHSİLAT".
QString unsentConfirmationText(const QList<UnsentItem>& items)
{
    QStringList lines;
    for (const UnsentItem& item : items)
        lines.append(QStringLiteral("%1 ADET %2").arg(item.adet).arg(item.modul));
    return QStringLiteral("Entegre Edilmemiş\r") + lines.join(QLatin1Char('\r'))
        + QStringLiteral("\rVar.\r\nGönderilmemiş Veriler Silinecek\r\nYine De Devam Edilsin mi?");
}

} // namespace vl::client
