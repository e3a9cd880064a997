/*
 * Counts the unsent rows of each document kind and sends the chosen kinds one after another
 * through the active engine. The table in kinds() ties it together: an index into it identifies a
 * kind in the ticked list and in the counts, and its column name finds the kind's figure in the
 * count query. send() walks that table with cancellable pauses, turns the first exception into the
 * returned text, and otherwise ends in leftUnsent(), which counts again to see what stayed behind.
 */
#include "client/core/upload/DataSendLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/upload/TVLSender.h"
#include "core/Error.h"

#include <QThread>

#include <chrono>

namespace vl::client {

const std::vector<DataSendLogic::Kind>& DataSendLogic::kinds()
{
    // The position of an entry is its identity for callers, so inserting or moving one shifts the
    // indexes they pass and the order of sending. Each column text must also exist as an alias in
    // count(), or that kind has no figure to read.
    static const std::vector<Kind> kKinds = {
        {"cbSatFat", "SATFAT", "Satış Faturaları", [](TVLSender& s) { s.SendFatura(TFaturaType::ftSatis); }},
        {"cbSatFatIade", "SATFATIADE", "Satış İade Faturaları",
         [](TVLSender& s) { s.SendFatura(TFaturaType::ftSatisIade); }},
        {"cbSatIrsaliye", "SATIRS", "Satış İrsaliyeleri",
         [](TVLSender& s) { s.SendFatura(TFaturaType::ftSatisIrsaliye); }},
        {"cbAlFat", "ALFAT", "Alım Faturaları", [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlis); }},
        {"cbAlFatIade", "ALFATIADE", "Alım İade Faturaları",
         [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlisIade); }},
        {"cbAlIrsaliye", "ALIRS", "Alım İrsaliyeleri", [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlisIrsaliye); }},
        {"cbTahsilat", "TAHSILAT", "Tahsilatlar", [](TVLSender& s) { s.SendCariGiris(); }},
        {"cbAlSiparis", "ALSIP", "Alınan Siparişler", [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlinanSiparis); }},
        {"cbVerSiparis", "VERSIP", "Verilen Siparişler",
         [](TVLSender& s) { s.SendFatura(TFaturaType::ftVerilenSiparis); }},
        // Stock issues and deliveries go here too, so that a device that does
        // not send in the background has a way to send every kind it keeps.
        {"cbStokCikis", "STOKCIKIS", "Stok Çıkış Fişleri",
         [](TVLSender& s) { s.SendFatura(TFaturaType::ftStokCikis); }},
        {"cbSevkiyat", "SEVKIYAT", "Sevkiyatlar", [](TVLSender& s) { s.SendSevkiyat(); }},
        {"cbDepoHareket", "DEPOHAR", "Depo Hareketleri", [](TVLSender& s) { s.SendDepoHareket(); }},
        {"cbSayimlar", "SAYIM", "Sayımlar", [](TVLSender& s) { s.SendSayim(); }},
        {"cbTalep", "TALEP", "Talep", [](TVLSender& s) { s.SendTalep(); }},
        {"cbZiyaret", "ZIYARET", "Müşteri Ziyaretleri", [](TVLSender& s) { s.sendZiyaret(); }},
        {"cbLOG", "LOG", "LOG Bilgileri", [](TVLSender& s) { s.sendLOGData(); }},
        {"cbGPSData", "GPSDATA", "GPS Bilgileri", [](TVLSender& s) { s.sendGPSData(); }},
    };
    return kKinds;
}

QString DataSendLogic::boxText(const Kind& kind, qint64 count)
{
    return QString::fromUtf8(kind.caption) + QStringLiteral(" (%1 Adet)").arg(count);
}

DataSendLogic::DataSendLogic(TvlDM& dm, int waitMs)
    : m_dm(dm)
    , m_waitMs(waitMs)
{
}

QList<qint64> DataSendLogic::count()
{
    // Builds one subquery per table; TBLLOG with SENDSERVER and LOG gives (SELECT COUNT(*) FROM
    // TBLLOG WHERE COALESCE(SENDSERVER, 0) = 0) AS LOG. COALESCE makes a row whose flag is still
    // NULL count as unsent.
    auto unsent = [](const char* table, const char* flag, const char* column) {
        return QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE COALESCE(%2, 0) = 0) AS %3")
            .arg(QLatin1String(table), QLatin1String(flag), QLatin1String(column));
    };
    // Deliveries and stock counts are counted by distinct SIPARISID and SAYIMADI, since several
    // rows can share one: three unsent rows of one order show as 1. The list need not follow the
    // order of kinds().
    const QStringList columns = {
        unsent("TBLSATFATBASLIK", "ENTEGRE", "SATFAT"),
        unsent("TBLSATFATIADEBASLIK", "ENTEGRE", "SATFATIADE"),
        unsent("TBLSATIRSBASLIK", "ENTEGRE", "SATIRS"),
        unsent("TBLALFATBASLIK", "ENTEGRE", "ALFAT"),
        unsent("TBLALFATIADEBASLIK", "ENTEGRE", "ALFATIADE"),
        unsent("TBLALIRSBASLIK", "ENTEGRE", "ALIRS"),
        unsent("TBLALSIPBASLIK", "ENTEGRE", "ALSIP"),
        unsent("TBLVERSIPBASLIK", "ENTEGRE", "VERSIP"),
        unsent("TBLCARIGIRIS", "ENTEGRE", "TAHSILAT"),
        unsent("TBLSTOKCIKISBASLIK", "ENTEGRE", "STOKCIKIS"),
        QStringLiteral("(SELECT COUNT(DISTINCT SIPARISID) FROM TBLSIPARISSEVK WHERE COALESCE(SENDSERVER, 0) = 0) "
                       "AS SEVKIYAT"),
        unsent("TBLDEPOHAREKETBASLIK", "ENTEGRE", "DEPOHAR"),
        unsent("TBLTALEPBASLIK", "SENDSERVER", "TALEP"),
        unsent("TBLZIYARET", "SENDSERVER", "ZIYARET"),
        unsent("TBLLOG", "SENDSERVER", "LOG"),
        unsent("TBLGPSDATA", "SENDSERVER", "GPSDATA"),
        QStringLiteral("(SELECT COUNT(DISTINCT SAYIMADI) FROM TBLSAYIM WHERE COALESCE(ENTEGRE, 0) = 0) AS SAYIM"),
    };
    Query q;
    m_dm.openQ(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), &q);
    QList<qint64> counts;
    // Values are fetched by alias, which puts the result in the order of kinds() whatever the
    // order of the SELECT.
    for (const Kind& kind : kinds())
        counts.append(q.value(QString::fromLatin1(kind.column)).toLongLong());
    return counts;
}

// The steady clock keeps the wait's length unaffected by changes to the device's time. With a wait
// of 0 the loop is skipped and only the flag is read; a null cancel means the wait can't be cut
// short.
bool DataSendLogic::pause(const std::atomic_bool* cancel) const
{
    // In small slices, so a cancel is seen soon.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_waitMs);
    while (std::chrono::steady_clock::now() < end) {
        if (cancel && cancel->load())
            return false;
        QThread::msleep(std::min<qint64>(
            50, std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count()));
    }
    // Catches a cancel raised during the last sleep, after the loop's own test.
    return !(cancel && cancel->load());
}

QString DataSendLogic::send(const QList<int>& ticked, const std::atomic_bool* cancel)
{
    // The shared pointer keeps the engine alive for the whole run, even if another becomes active
    // meanwhile. An empty result also stands for no active engine or a cancel, so it does not by
    // itself prove that everything went.
    const std::shared_ptr<TVLSender> sender = activeSender();
    if (!sender)
        return {};
    // Declared outside the try block, so it is still held while leftUnsent() counts.
    const auto run = TVLSender::runLock();
    try {
        sender->sendYeniStok();
        if (!pause(cancel))
            return {};
        sender->sendYeniCari();
        if (!pause(cancel))
            return {};
        // Walks the table rather than the ticked list, so the order of ticking has no effect, a
        // repeated index sends once and an unknown one is ignored. With ticks 0 and 2 and a wait
        // of 1000 ms, kind 0 starts one wait after the customers, and kind 2 two waits after kind
        // 0.
        for (int i = 0; i < int(kinds().size()); ++i) {
            if (!ticked.contains(i))
                continue;
            // The first kind's pause comes after it, every other one's before.
            if (i != 0 && !pause(cancel))
                return {};
            kinds()[std::size_t(i)].send(*sender);
            if (i == 0 && !pause(cancel))
                return {};
        }
    } catch (const RemoteError& e) {
        // An exception ends the sequence: the remaining kinds are not tried and leftUnsent() is
        // not reached.
        return QStringLiteral("Veri Gönderirken Hata Oluştu\r\n") + e.message();
    } catch (const DbError& e) {
        return QStringLiteral("Veri Gönderirken Hata Oluştu\r\n") + e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("Veri Gönderirken Hata Oluştu\r\n") + vl::messageOf(e);
    }
    return leftUnsent(ticked);
}

QString DataSendLogic::leftUnsent(const QList<int>& ticked)
{
    QStringList left;
    try {
        const QList<qint64> counts = count();
        for (int i : ticked) {
            // QList::value() gives 0 for an index out of range, so such an index never reaches
            // kinds().
            if (counts.value(i) > 0)
                left.append(boxText(kinds()[std::size_t(i)], counts.value(i)));
        }
    } catch (const DbError& e) {
        return QStringLiteral("Veri Gönderirken Hata Oluştu\r\n") + e.message();
    }
    if (left.isEmpty())
        return {};
    return QString::fromUtf8(kLeftUnsentText) + QStringLiteral("\r\n") + left.join(QStringLiteral("\r\n"));
}

} // namespace vl::client
