/*
 * Sends the device's unsent rows to the server, one record stream per call, and marks them once
 * the server has accepted them. The Send methods follow one path: take runLock, select unsent
 * rows, fill a stream through buildStream, pass it to deliver, then mark. sendDocuments and
 * sendRows hold that path for headers with lines and for single records. Device-made cards have
 * negative keys, and the selections that test for these leave such rows until the server's key has
 * been obtained and KeyExchange has written it. Problems meet in noteFailure, whose counter
 * TSendThread reads.
 */
#include "client/core/upload/TVLSender.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/settings/ClientPaths.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/upload/KeyExchange.h"
#include "client/core/upload/UploadFillers.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/SmallAnswers.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "records/WireError.h"

#include <QDir>
#include <QSaveFile>
#include <QtGlobal>

#include <mutex>

namespace vl::client {

using namespace records;

namespace {

std::mutex& activeSenderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TVLSender>& activeSenderSlot()
{
    static std::shared_ptr<TVLSender> sender;
    return sender;
}

// Expects the header table under the alias H. A flag that is NULL, as in a row where it was never
// set, counts as unsent.
QString unsentCondition(const QString& sentFlag)
{
    return QStringLiteral("COALESCE(H.%1, 0) = 0").arg(sentFlag);
}

// Keeps out a document as soon as one of its lines names a stock card or unit with a negative key.
// With lines for stock 12 and -3 the whole document waits, because -3 exists on this device alone.
// A NULL key does not hold it back: the comparison is then not true.
QString lineKeysCondition(const QString& lineTable, const QString& lineKey, const QString& headerKey)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 L WHERE L.%2 = H.%3 AND (L.STOKID < 0 OR L.BIRIMID < 0))")
        .arg(lineTable, lineKey, headerKey);
}

QString hasLinesCondition(const QString& lineTable, const QString& lineKey, const QString& headerKey)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 L WHERE L.%2 = H.%3)").arg(lineTable, lineKey, headerKey);
}

} // namespace

// Gives out a share in the engine, so a caller can finish with it after the slot has been cleared.
std::shared_ptr<TVLSender> activeSender()
{
    std::lock_guard guard(activeSenderMutex());
    return activeSenderSlot();
}

void setActiveSender(std::shared_ptr<TVLSender> sender)
{
    std::lock_guard guard(activeSenderMutex());
    activeSenderSlot() = std::move(sender);
}

TVLSender::TVLSender(TvlDM& dm)
    : TVLSender(dm, Options())
{
}

TVLSender::TVLSender(TvlDM& dm, Options options)
    : m_dm(dm)
    , m_options(std::move(options))
{
    // A ConvertError or SettingsError does not make construction fail. The message is kept and
    // comes up when a client is needed.
    LoadFromXML();
}

TVLSender::~TVLSender() = default;

// One lock for all engines and for the day-end check, since the mutex is static. It is recursive
// because SendFatura holds it while calling sendYeniStok and sendYeniCari, which take it again on
// the same thread; a plain mutex would block there.
std::unique_lock<std::recursive_mutex> TVLSender::runLock()
{
    static std::recursive_mutex mutex;
    return std::unique_lock(mutex);
}

void TVLSender::LoadFromXML()
{
    ClientSettings settings(m_dm.settingsPath());
    try {
        if (!settings.load())
            return;
        TvlClient probe;
        // A temporary client works out host and port from the settings and the user, so those
        // rules stay in TvlClient; nothing is sent with it.
        probe.configure(settings, m_dm.activeUser());
        m_host = probe.host();
        m_port = probe.port();
        m_apiKey = settings.apiKey();
        m_settingsProblem.clear();
    } catch (const ConvertError& e) {
        m_settingsProblem = e.message();
    } catch (const SettingsError& e) {
        m_settingsProblem = e.message();
    }
}

TvlClient& TVLSender::CreateVLClient()
{
    // Thrown on each call for as long as the problem stands. The kind Unreachable makes deliver
    // pass it on, which ends the step instead of failing once for each row.
    if (!m_settingsProblem.isEmpty())
        throw RemoteError(RemoteError::Kind::Unreachable, m_settingsProblem);
    if (!senderClient) {
        senderClient = std::make_unique<TvlClient>();
        senderClient->setHost(m_host);
        senderClient->setPort(m_port);
        senderClient->setApiKey(m_apiKey);
        senderClient->setTimeout(m_options.timeoutMs);
    }
    return *senderClient;
}

QString TVLSender::errorFile() const
{
    const QString folder = m_options.errorFolder.isEmpty() ? publicDownloadsFolder() : m_options.errorFolder;
    return QDir(folder).filePath(QStringLiteral("VELMORA.ERR"));
}

void TVLSender::saveError(const QString& E)
{
    QString line = E;
    // The pair goes first, otherwise one line break would leave two blanks. The file thus holds
    // the message on a single line.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString path = errorFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target at commit, so the file holds
    // the latest error alone and a failed write leaves the previous one intact. Such a failure is
    // logged and not thrown, so it does not stop the upload.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write((line + QStringLiteral("\r\n")).toUtf8()) < 0 || !file.commit())
        qWarning("Cannot write the upload error file %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
}

void TVLSender::noteFailure(const QString& message)
{
    ++m_failures;
    SetSendStatus(message);
    saveError(message);
}

// True means the server accepted the call and the caller may mark the row. A refusal (ServerError)
// gives false, so the caller can carry on with the next row. Any other kind, for example an
// unreachable server, is thrown on, because the remaining rows would meet it too. Both are noted
// first.
bool TVLSender::deliver(const std::function<void(TvlServerMethodsClient&)>& call)
{
    try {
        call(CreateVLClient().vlServerMethodsClient());
        return true;
    } catch (const RemoteError& e) {
        noteFailure(e.message());
        if (e.kind() == RemoteError::Kind::ServerError)
            return false;
        throw;
    }
}

// Callers come here after deliver has returned true. The order matters: if the program ends in
// between, the row is still unsent and goes up again, whereas marking first could lose it.
void TVLSender::mark(const QString& sql, const QVariantMap& params)
{
    m_dm.ExecQ(sql, false, nullptr, params);
}

QList<int> TVLSender::selectIds(const QString& sql)
{
    Query q;
    m_dm.openQ(sql, &q);
    QList<int> ids;
    for (; !q.eof(); q.next())
        ids.append(q.asInteger(QStringLiteral("ID")));
    return ids;
}

// Gives nothing in two cases: build returned false, which means there is nothing to send and is no
// failure, or a WireError was raised, which is noted with the label. Database errors pass through
// to the caller.
std::optional<QByteArray> TVLSender::buildStream(const QString& label, const std::function<bool(QByteArray&)>& build)
{
    QByteArray S;
    try {
        if (!build(S))
            return std::nullopt;
    } catch (const WireError& e) {
        noteFailure(label + QStringLiteral(": ") + e.message());
        return std::nullopt;
    }
    return S;
}

// Names documents that have no lines and would otherwise stay unsent without a word. m_reported
// keeps a tag such as TBLTALEPBASLIK/12 for each, so the failure counts once per engine; repeated
// in every pass it would keep TSendThread in its back-off. Once lines are added, the normal
// selection can pick the document up.
void TVLSender::reportEmpty(const DocumentKind& kind, const QString& unsent)
{
    Query q;
    m_dm.openQ(QStringLiteral("SELECT H.ID, H.%1 AS HEADERKEY FROM %2 H WHERE %3 AND NOT %4 ORDER BY H.ID")
                   .arg(kind.headerKey, kind.head, unsent, hasLinesCondition(kind.lines, kind.lineKey, kind.headerKey)),
               &q);
    for (; !q.eof(); q.next()) {
        const QString tag = kind.head + QLatin1Char('/') + q.asString(QStringLiteral("ID"));
        if (m_reported.contains(tag))
            continue;
        m_reported.insert(tag);
        noteFailure(QStringLiteral("%1 %2 satırsız olduğu için gönderilmedi; sunucu boş belge kabul etmez")
                        .arg(kind.head, q.asString(QStringLiteral("HEADERKEY"))));
    }
}

// Starts each record from zeroed memory, so fields that fill leaves alone go out as zero. No rows
// give an empty vector.
template <class Rec, class Fill>
std::vector<Rec> TVLSender::readAll(const QString& sql, const QVariantMap& params, Fill fill)
{
    Query q;
    m_dm.openQ(sql, &q, params);
    std::vector<Rec> rows;
    for (; !q.eof(); q.next()) {
        rows.push_back(zeroed<Rec>());
        fill(q, rows.back());
    }
    return rows;
}

// --- Documents of a header and lines ---------------------------------------------

TVLSender::DocumentKind TVLSender::tradeDocument(const QString& stem, const QString& condition, const QString& status)
{
    // DEPOHAREKET, for example, gives TBLDEPOHAREKETBASLIK and TBLDEPOHAREKETHAREKET. Lines point
    // to the header's KARTNO through FATURAID, whatever the kind of document.
    const QString head = QStringLiteral("TBL%1BASLIK").arg(stem);
    const QString lines = QStringLiteral("TBL%1HAREKET").arg(stem);
    return {.head = head,
            .lines = lines,
            .lineKey = QStringLiteral("FATURAID"),
            .headerKey = QStringLiteral("KARTNO"),
            .sentFlag = QStringLiteral("ENTEGRE"),
            .condition = condition,
            // The lines with their unit's name.
            .lineSql = QStringLiteral("SELECT L.*, B.BIRIMADI FROM %1 L LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = "
                                      "L.BIRIMID AND B.STOKID = L.STOKID WHERE L.FATURAID = :KEY ORDER BY L.ID")
                           .arg(lines),
            .status = status,
            .rowLabel = head + QStringLiteral(" row")};
}

// Works in two stages: it collects the IDs of documents ready to go, then reads, sends and marks
// them one at a time. fillHeader and fillLine copy a row into a record, and call names the server
// method. A refused or unbuildable document stays unsent and the loop goes on; a connection error
// leaves the method.
template <class Header, class Line, class FillHeader, class FillLine>
void TVLSender::sendDocuments(const DocumentKind& kind, FillHeader fillHeader, FillLine fillLine, const Call& call)
{
    const QString unsent = unsentCondition(kind.sentFlag);
    reportEmpty(kind, unsent);
    QStringList where{unsent};
    if (!kind.condition.isEmpty())
        where << kind.condition;
    where << hasLinesCondition(kind.lines, kind.lineKey, kind.headerKey)
          << lineKeysCondition(kind.lines, kind.lineKey, kind.headerKey);
    const QList<int> ids = selectIds(QStringLiteral("SELECT H.ID FROM %1 H WHERE %2 ORDER BY H.ID")
                                         .arg(kind.head, where.join(QStringLiteral(" AND "))));
    if (ids.isEmpty())
        return;
    if (!kind.status.isEmpty())
        SetSendStatus(QString::number(ids.size()) + kind.status);
    for (int id : ids) {
        if (stopRequested())
            return;
        const std::optional<QByteArray> S =
            buildStream(kind.rowLabel + QLatin1Char(' ') + QString::number(id), [&](QByteArray& out) {
                // Held while header and lines are read, so that they belong together, and released
                // when the lambda returns, before the slow network call.
                const auto guard = m_dm.lock();
                Query h;
                // The row is looked up again under the lock; if it was deleted since the IDs were
                // collected, or its flag was set, it is skipped without a failure.
                m_dm.openQ(QStringLiteral("SELECT * FROM %1 WHERE ID = :ID AND COALESCE(%2, 0) = 0")
                               .arg(kind.head, kind.sentFlag),
                           &h, {{QStringLiteral("ID"), id}});
                if (h.isEmpty())
                    return false;
                auto header = zeroed<Header>();
                fillHeader(h, header);
                out = writeDocument(
                    header, readAll<Line>(kind.lineSql, {{QStringLiteral("KEY"), h.value(kind.headerKey)}}, fillLine));
                return true;
            });
        if (S && deliver([&](TvlServerMethodsClient& p) { call(p, *S); }))
            mark(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE ID = :ID").arg(kind.head, kind.sentFlag),
                 {{QStringLiteral("ID"), id}});
    }
}

void TVLSender::SendFatura(TFaturaType tip)
{
    const auto run = runLock();
    const std::optional<int> code = readFaturaCode(tip);
    if (!code)
        return;
    // New cards go first so that their negative keys are replaced before the selection runs.
    // sendYeniStok may give true although the server refused a card; documents using that card are
    // then held back by lineKeysCondition, while the others go.
    if (!sendYeniStok() || !sendYeniCari())
        return;
    const QString stem = faturaStem(tip);
    // A document without a customer (0 or NULL) and one for a customer still under a negative key
    // are both left out.
    const DocumentKind kind =
        tradeDocument(stem, QStringLiteral("H.CARIID > 0"), QLatin1Char(' ') + stem + QStringLiteral(" Gönderiliyor"));
    sendDocuments<TFaturaBaslikRecord, TFaturaSatirRecord>(
        kind,
        [&](const Query& h, TFaturaBaslikRecord& header) {
            FillFaturaBaslikRecord(h, header);
            if (isOutgoingSale(tip))
                header.SUBEID = h.asInteger(QStringLiteral("SUBEID"));
            if (sendsIstiyor(tip))
                header.ISTIYOR = h.asInteger(QStringLiteral("ISTIYOR"));
        },
        FillFaturaSatirRecord, [&code](TvlServerMethodsClient& p, const QByteArray& S) { p.ReadFatura(*code, S); });
}

void TVLSender::SendDepoHareket()
{
    const auto run = runLock();
    // Warehouse transfers are the server's movement kind 0. Their CARIID
    // (-1) says "no customer"; it is no device-made key waiting for the
    // server's, so it holds nothing back.
    sendDocuments<TDepoHareketBaslikRecord, TDepoHareketSatirRecord>(
        tradeDocument(QStringLiteral("DEPOHAREKET"), QString(), QString()), FillDepoHareketBaslikRecord,
        FillDepoHareketSatirRecord, [](TvlServerMethodsClient& p, const QByteArray& S) { p.ReadDepoHareket(0, S); });
}

void TVLSender::SendTalep()
{
    // Here the lines refer to the header's ID, not to a KARTNO, and the sent flag is SENDSERVER.
    // With condition and status left empty, sendDocuments adds no customer test and shows no
    // count.
    const auto run = runLock();
    const DocumentKind kind{.head = QStringLiteral("TBLTALEPBASLIK"),
                            .lines = QStringLiteral("TBLTALEPDETAY"),
                            .lineKey = QStringLiteral("BASLIKID"),
                            .headerKey = QStringLiteral("ID"),
                            .sentFlag = QStringLiteral("SENDSERVER"),
                            .lineSql = QStringLiteral("SELECT * FROM TBLTALEPDETAY WHERE BASLIKID = :KEY ORDER BY ID"),
                            .rowLabel = QStringLiteral("TBLTALEPBASLIK")};
    sendDocuments<TTalepBaslikRecord, TTalepSatirRecord>(
        kind, fillFromRow<TTalepBaslikRecord>, fillFromRow<TTalepSatirRecord>,
        [](TvlServerMethodsClient& p, const QByteArray& S) { p.ReadTalep(S); });
}

// --- Deliveries of pending orders -----------------------------------------------------

void TVLSender::SendSevkiyat()
{
    // The rows of one SIPARISID make up a delivery, and its header is put together here instead of
    // being read from a table. HAVING with MIN looks at the whole group, so unit keys 7 and -2
    // give -2 and the order waits in full, not just the row concerned.
    const auto run = runLock();
    Query orders;
    m_dm.openQ(
        QStringLiteral("SELECT SIPARISID FROM TBLSIPARISSEVK WHERE COALESCE(SENDSERVER, 0) = 0 GROUP BY SIPARISID "
                       "HAVING MIN(COALESCE(CARIID, 0)) >= 0 AND MIN(COALESCE(STOKID, 0)) >= 0 "
                       "AND MIN(COALESCE(BIRIMID, 0)) >= 0 ORDER BY MIN(ID)"),
        &orders);
    const TActiveUser user = m_dm.activeUser();
    for (; !orders.eof(); orders.next()) {
        if (stopRequested())
            return;
        const QVariant siparis = orders.value(QStringLiteral("SIPARISID"));
        // Declared outside the lambda because the update after delivery needs the same limit.
        int lastId = 0;
        const std::optional<QByteArray> S =
            buildStream(QStringLiteral("TBLSIPARISSEVK ") + siparis.toString(), [&](QByteArray& out) {
                const auto guard = m_dm.lock();
                // Rows added while this order is on its way wait for the next pass.
                lastId = m_dm.GetDBValue(QStringLiteral("SELECT MAX(ID) FROM TBLSIPARISSEVK WHERE SIPARISID = :S AND "
                                                        "COALESCE(SENDSERVER, 0) = 0"),
                                         0, {{QStringLiteral("S"), siparis}})
                             .toInt();
                const QVariantMap params = {{QStringLiteral("S"), siparis}, {QStringLiteral("LAST"), lastId}};
                const QString rows = QStringLiteral("FROM TBLSIPARISSEVK WHERE SIPARISID = :S AND ID <= :LAST AND "
                                                    "COALESCE(SENDSERVER, 0) = 0");
                // Prices are without KDV. Quantity 2 at 50.00 with KDV 20 gives TUTAR 2 * 50 *
                // 1.20 = 120.00 and KDV 2 * 50 * 0.20 = 20.00. Rounding to two places comes after
                // the sum, so rounding differences do not add up over many rows.
                Query totals;
                m_dm.openQ(
                    QStringLiteral("SELECT ROUND(COALESCE(SUM(MIKTAR * FIYAT * ((100.00 + KDV) / 100.00)), 0), 2) "
                                   "AS TUTAR, ROUND(COALESCE(SUM(MIKTAR * FIYAT * KDV / 100.00), 0), 2) AS KDV ")
                        + rows,
                    &totals, params);
                // Rows that agree in all grouped columns become one line: 3 and 2 pieces of the
                // same order line at the same price go up as 5. A different price or KDV keeps
                // them apart.
                Query l;
                m_dm.openQ(
                    QStringLiteral("SELECT S.CARIID, S.SIPARISID, S.SATIRID, S.STOKID, S.BIRIMID, S.KDV, S.FIYAT, "
                                   "SUM(S.MIKTAR) AS MIKTAR, SUM(S.MIKTAR * S.FIYAT * S.KDV / 100.00) AS KDVTUTARI, "
                                   "B.BIRIMADI FROM TBLSIPARISSEVK S LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = "
                                   "S.BIRIMID AND B.STOKID = S.STOKID WHERE S.SIPARISID = :S AND S.ID <= :LAST AND "
                                   "COALESCE(S.SENDSERVER, 0) = 0 GROUP BY S.CARIID, S.SIPARISID, S.SATIRID, "
                                   "S.STOKID, S.BIRIMID, S.KDV, S.FIYAT ORDER BY MIN(S.ID)"),
                    &l, params);
                if (l.isEmpty())
                    return false;
                // Taken once, so that date, month, year and time stamp agree even when midnight
                // passes meanwhile.
                const QDateTime now = vl::Clock::now();
                const double today = toDayNumber(now.date());
                auto header = zeroed<TFaturaBaslikRecord>();
                header.TARIH = today;
                header.KAYITTARIHI = toDayNumber(now);
                header.DEPOID = user.FDepo;
                header.PERSONELID = user.FPersonel;
                header.AY = now.date().month();
                header.YIL = now.date().year();
                header.VADE = today;
                // The query stands on its first row here, so the header takes customer and order
                // from it; the loop below then starts at that same row.
                header.CARIID = l.asInteger(QStringLiteral("CARIID"));
                header.SIPARISID = l.asInteger(QStringLiteral("SIPARISID"));
                header.TUTARI = totals.asDouble(QStringLiteral("TUTAR"));
                header.KDV = totals.asDouble(QStringLiteral("KDV"));
                header.CARIDOVIZTUTARI = header.TUTARI;
                std::vector<TFaturaSatirRecord> lines;
                for (; !l.eof(); l.next()) {
                    auto line = zeroed<TFaturaSatirRecord>();
                    line.DEPOID = user.FDepo;
                    line.PERSONEL = user.FPersonel;
                    line.STOKID = l.asInteger(QStringLiteral("STOKID"));
                    line.BIRIMID = l.asInteger(QStringLiteral("BIRIMID"));
                    line.KDV = l.asInteger(QStringLiteral("KDV"));
                    line.MIKTARI = l.asDouble(QStringLiteral("MIKTAR"));
                    line.KDVTUTARI = l.asDouble(QStringLiteral("KDVTUTARI"));
                    line.FIYATI = l.asDouble(QStringLiteral("FIYAT"));
                    line.SATIRID = l.asInteger(QStringLiteral("SATIRID"));
                    lines.push_back(line);
                }
                out = writeDocument(header, lines);
                return true;
            });
        // A delivery goes up as a sales invoice carrying the order's keys.
        if (S && deliver([&](TvlServerMethodsClient& p) { p.ReadFatura(1, *S); }))
            mark(QStringLiteral("UPDATE TBLSIPARISSEVK SET SENDSERVER = 1 WHERE SIPARISID = :S AND ID <= :LAST"),
                 {{QStringLiteral("S"), siparis}, {QStringLiteral("LAST"), lastId}});
    }
}

// --- Collections ------------------------------------------------------------------

void TVLSender::SendCariGiris()
{
    const auto run = runLock();
    if (!sendYeniCari())
        return;
    const DocumentKind kind{.head = QStringLiteral("TBLCARIGIRIS"),
                            .lines = QStringLiteral("TBLCARIGIRISDETAY"),
                            .lineKey = QStringLiteral("BASLIKID"),
                            .headerKey = QStringLiteral("KARTNO"),
                            .sentFlag = QStringLiteral("ENTEGRE")};
    const QString unsent = unsentCondition(kind.sentFlag);
    reportEmpty(kind, unsent);
    // Unlike trade documents, a collection with customer 0 or NULL does go; a negative customer
    // key holds it back.
    const QList<int> ids = selectIds(
        QStringLiteral("SELECT H.ID FROM TBLCARIGIRIS H WHERE %1 AND COALESCE(H.CARIID, 0) >= 0 AND %2 ORDER BY H.ID")
            .arg(unsent, hasLinesCondition(kind.lines, kind.lineKey, kind.headerKey)));
    if (ids.isEmpty())
        return;
    SetSendStatus(QStringLiteral("%1 Tahsilat Gönderiliyor").arg(ids.size()));
    for (int id : ids) {
        if (stopRequested())
            return;
        // Starts unfinished: buildStream takes it by reference, and the lambda adds the document
        // number once the row has been read, so a later failure text names the collection.
        QString label = QStringLiteral("TBLCARIGIRIS ");
        const std::optional<QByteArray> S = buildStream(label, [&](QByteArray& out) {
            const auto guard = m_dm.lock();
            Query h;
            m_dm.openQ(QStringLiteral("SELECT C.*, (SELECT COUNT(*) FROM TBLCARIGIRISDETAY D WHERE D.BASLIKID = "
                                      "C.KARTNO) AS HAREKETSAYISI FROM TBLCARIGIRIS C WHERE C.ID = :ID AND "
                                      "COALESCE(C.ENTEGRE, 0) = 0"),
                       &h, {{QStringLiteral("ID"), id}});
            if (h.isEmpty())
                return false;
            label += h.asString(QStringLiteral("BELGENO"));
            CollectionStream c{zeroed<TCariGirisRecord>(), {}, {}, {}, {}};
            // Must precede the calls of partsOf, which look up the parts by c.header.KARTNO; with
            // the key still zero they would miss this collection's rows.
            FillCariGirisRecord(h, c.header);
            // The rows of table that belong to this collection.
            const auto partsOf = [&]<class Rec>(const char* table, const char* order,
                                                void (*fill)(const Query&, Rec&)) {
                return readAll<Rec>(QStringLiteral("SELECT * FROM %1 WHERE BASLIKID = :K ORDER BY %2")
                                        .arg(QLatin1String(table), QLatin1String(order)),
                                    {{QStringLiteral("K"), c.header.KARTNO}}, fill);
            };
            c.items = partsOf("TBLCARIGIRISDETAY", "ID", FillCariGirisSatirRecord);
            c.cekler = partsOf("TBLCEKGIRIS", "SIRANO, ID", FillCekGirisRecord);
            c.senetler = partsOf("TBLSENETGIRIS", "SIRANO, ID", FillSenetGirisRecord);
            c.kartlar = partsOf("TBLVISAGIRIS", "SIRANO, ID", FillVisaGirisRecord);
            out = writeCollection(c);
            return true;
        });
        if (S && deliver([&](TvlServerMethodsClient& p) { p.ReadCariIslem(0, *S); }))
            mark(QStringLiteral("UPDATE TBLCARIGIRIS SET ENTEGRE = 1 WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    }
}

// --- Counts -------------------------------------------------------------------------

void TVLSender::SendSayim()
{
    // A count is known by its name alone, with NULL and the empty name taken as one. One row with
    // a negative stock or unit key holds back the whole count, as the inner query looks at all
    // rows of that name, sent or not.
    const auto run = runLock();
    Query names;
    m_dm.openQ(
        QStringLiteral("SELECT DISTINCT COALESCE(SAYIMADI, '') AS SAYIMADI FROM TBLSAYIM S WHERE "
                       "COALESCE(S.ENTEGRE, 0) = 0 AND NOT EXISTS (SELECT 1 FROM TBLSAYIM N WHERE "
                       "COALESCE(N.SAYIMADI, '') = COALESCE(S.SAYIMADI, '') AND (N.STOKID < 0 OR N.BIRIMID < 0)) "
                       "ORDER BY SAYIMADI"),
        &names);
    for (; !names.eof(); names.next()) {
        if (stopRequested())
            return;
        const QString name = names.asString(QStringLiteral("SAYIMADI"));
        int lastId = 0;
        const std::optional<QByteArray> S = buildStream(QStringLiteral("TBLSAYIM ") + name, [&](QByteArray& out) {
            const auto guard = m_dm.lock();
            // Rows counted while this count is on its way wait for the next pass.
            lastId = m_dm.GetDBValue(QStringLiteral("SELECT MAX(ID) FROM TBLSAYIM WHERE COALESCE(SAYIMADI, '') = :N"),
                                     0, {{QStringLiteral("N"), name}})
                         .toInt();
            // The rows are not filtered by ENTEGRE, so the stream holds the count's full totals:
            // with 5 pieces sent earlier and 3 counted since, the next stream carries 8. ENTEGRE
            // decides merely whether the name is selected. Rows for the same stock, unit and
            // barcode are summed.
            const std::vector<TSayimRecord> rows = readAll<TSayimRecord>(
                QStringLiteral("SELECT S.STOKID, S.BIRIMID, B.BARKOD, SUM(S.MIKTAR) AS MIKTAR FROM TBLSAYIM S "
                               "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.BIRIMID AND B.STOKID = S.STOKID "
                               "WHERE COALESCE(S.SAYIMADI, '') = :N AND S.ID <= :LAST "
                               "GROUP BY S.STOKID, S.BIRIMID, B.BARKOD ORDER BY MIN(S.ID)"),
                {{QStringLiteral("N"), name}, {QStringLiteral("LAST"), lastId}}, fillFromRow<TSayimRecord>);
            for (const TSayimRecord& r : rows)
                appendRecord(out, r);
            return true;
        });
        if (S && deliver([&](TvlServerMethodsClient& p) { p.ReadSayim(name, *S); }))
            mark(QStringLiteral("UPDATE TBLSAYIM SET ENTEGRE = 1 WHERE COALESCE(SAYIMADI, '') = :N AND ID <= :LAST"),
                 {{QStringLiteral("N"), name}, {QStringLiteral("LAST"), lastId}});
    }
}

// --- One-record kinds ---------------------------------------------------------------

template <class Rec, class Fill>
void TVLSender::sendRows(const QString& table, const QString& condition, const QString& status, Fill fill,
                         const Call& call)
{
    // These rows never change once written, so the selection is what goes.
    Query q;
    // Everything is read in one query, the flag being tested here and not again per row. condition
    // follows an AND, so it must not be empty, and one containing OR needs its own parentheses.
    m_dm.openQ(
        QStringLiteral("SELECT * FROM %1 WHERE COALESCE(SENDSERVER, 0) = 0 AND %2 ORDER BY ID").arg(table, condition),
        &q);
    if (q.isEmpty())
        return;
    if (!status.isEmpty())
        SetSendStatus(QString::number(q.recordCount()) + status);
    for (; !q.eof(); q.next()) {
        if (stopRequested())
            return;
        const int id = q.asInteger(QStringLiteral("ID"));
        const std::optional<QByteArray> S =
            buildStream(QStringLiteral("%1 %2").arg(table).arg(id), [&](QByteArray& out) {
                auto r = zeroed<Rec>();
                fill(q, r);
                appendRecord(out, r);
                return true;
            });
        if (S && deliver([&](TvlServerMethodsClient& p) { call(p, *S); }))
            mark(QStringLiteral("UPDATE %1 SET SENDSERVER = 1 WHERE ID = :ID").arg(table),
                 {{QStringLiteral("ID"), id}});
    }
}

// A visit for a device-made customer waits until KeyExchange has put the server's key into CARIID.
void TVLSender::sendZiyaret()
{
    const auto run = runLock();
    sendRows<TZiyaretRecord>(QStringLiteral("TBLZIYARET"), QStringLiteral("COALESCE(CARIID, 0) >= 0"),
                             QStringLiteral(" Ziyaret Gönderiliyor"), fillFromRow<TZiyaretRecord>,
                             [](TvlServerMethodsClient& p, const QByteArray& S) { p.ReadZiyaret(S); });
}

void TVLSender::sendGPSData()
{
    const auto run = runLock();
    sendRows<TGPSDataRecord>(QStringLiteral("TBLGPSDATA"), QStringLiteral("COALESCE(CARIID, 0) >= 0"),
                             QStringLiteral(" GPS Bilgisi Gönderiliyor"), fillFromRow<TGPSDataRecord>,
                             [](TvlServerMethodsClient& p, const QByteArray& S) { p.ReadGPSData(S); });
}

// Rows with MODUL 998 or 999 go whatever their CARIID holds; KeyExchange leaves those rows alone
// for the same reason. Without the parentheses, AND would bind before OR and rows of these modules
// already sent would be selected again.
void TVLSender::sendLOGData()
{
    const auto run = runLock();
    // The kilometre rows carry a marker, not a customer, in CARIID.
    sendRows<TLogRecord>(QStringLiteral("TBLLOG"), QStringLiteral("(COALESCE(CARIID, 0) >= 0 OR MODUL IN (998, 999))"),
                         QStringLiteral(" LOG Bilgisi Gönderiliyor"), FillLogRecord,
                         [](TvlServerMethodsClient& p, const QByteArray& S) { p.ReadLOG(S); });
}

// sendRows needs a condition after its AND, so 1 = 1 stands for no restriction. The name of the
// signed-in user is read once and added by the lambda, after the row's own fields.
void TVLSender::SendMendilSiparis()
{
    const auto run = runLock();
    const QString personelAdi = m_dm.activeUser().FPersonelAdi;
    sendRows<TMendilSiparisRecord>(
        QStringLiteral("TBLMENDILSIPARIS"), QStringLiteral("1 = 1"), QString(),
        [&personelAdi](const Query& q, TMendilSiparisRecord& r) {
            FillMendilSiparisRecord(q, r);
            StrToWideArray(personelAdi, r.PLASIYERADI);
        },
        [](TvlServerMethodsClient& p, const QByteArray& S) { p.ReadMendilSiparis(S); });
}

// --- Cards made on the device ----------------------------------------------------------

bool TVLSender::sendYeniCari()
{
    // Gives true when no device-made customer is left to send and false at the first stop or
    // failure, upon which SendFatura and SendCariGiris send nothing. The descending order takes -1
    // before -2; those later in the list wait for the next call.
    const auto run = runLock();
    Query q;
    m_dm.openQ(QStringLiteral("SELECT KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, VERGIDAIRESI, VERGINO, SEHIR, ILCE, "
                              "TELEFON1, ADRES, KOD1, KOD2, KOD3, KOD4, KOD5 FROM TBLCARI WHERE KARTNO < 0 "
                              "ORDER BY KARTNO DESC"),
               &q);
    for (; !q.eof(); q.next()) {
        if (stopRequested())
            return false;
        const int oldKey = q.asInteger(QStringLiteral("KARTNO"));
        QByteArray S;
        try {
            auto r = zeroed<TYeniCariRecord>();
            fillFromRow(q, r);
            appendRecord(S, r);
        } catch (const WireError& e) {
            noteFailure(QStringLiteral("TBLCARI %1: %2").arg(oldKey).arg(e.message()));
            return false;
        }
        QByteArray answer;
        if (!deliver([&](TvlServerMethodsClient& p) { answer = p.readYeniCari(S); }))
            return false;
        const std::optional<qint32> key = readNewCustomerKey(answer);
        if (!key) {
            noteFailure(QStringLiteral("Sunucu yeni cari %1 (%2) için anahtar vermedi")
                            .arg(q.asString(QStringLiteral("FIRMAADI")))
                            .arg(oldKey));
            return false;
        }
        // Done before the next card goes up, so an error later in the loop does not make the
        // server receive this customer a second time.
        KeyExchange(m_dm).replaceCustomerKey(oldKey, *key);
    }
    return true;
}

// Unlike in sendYeniCari, a card that cannot be built or is refused is passed over and the result
// stays true. Only a stop or an answer without keys gives false.
bool TVLSender::sendYeniStok()
{
    const auto run = runLock();
    Query cards;
    // The aliases shift two columns on the way: ETKENMADDE is delivered as GRUPADI and GRUPADI as
    // ALTGRUPADI.
    m_dm.openQ(QStringLiteral("SELECT KARTNO AS STOKNO, ANABIRIM, STOKKODU, CINSI, ETKENMADDE AS GRUPADI, "
                              "GRUPADI AS ALTGRUPADI, KOD1, KOD2, KOD3, KOD4, KOD5, KDV, KDVDAHIL FROM TBLSTOKLAR "
                              "WHERE KARTNO < 0 ORDER BY KARTNO DESC"),
               &cards);
    bool result = true;
    for (; !cards.eof(); cards.next()) {
        if (stopRequested())
            return false;
        const int oldStok = cards.asInteger(QStringLiteral("STOKNO"));
        const QString stokKodu = cards.asString(QStringLiteral("STOKKODU"));
        // One card is created once on the server, with its main unit (or its
        // first unit): the server's answer names one unit only.
        Query unit;
        // The CASE puts the main unit first. With ANABIRIM -4 and units -3 (ID 1) and -4 (ID 2)
        // the sort values are 1 and 0, so -4 is taken. If ANABIRIM is NULL or matches no unit, all
        // get 1 and the lowest ID wins.
        m_dm.openQ(
            QStringLiteral("SELECT KARTNO AS BIRIMNO, BIRIMADI, BARKOD, SATISFIYATI1 FROM TBLBIRIMLEREX WHERE "
                           "STOKID = :STOK ORDER BY CASE WHEN KARTNO = :ANA THEN 0 ELSE 1 END, ID LIMIT 1"),
            &unit,
            {{QStringLiteral("STOK"), oldStok}, {QStringLiteral("ANA"), cards.value(QStringLiteral("ANABIRIM"))}});
        const bool hadUnit = !unit.isEmpty();
        const int oldBirim = hadUnit ? unit.asInteger(QStringLiteral("BIRIMNO")) : 0;
        QByteArray S;
        try {
            auto r = zeroed<TYeniStokRecord>();
            FillYeniStokRecord(cards, r);
            if (hadUnit)
                fillFromRow(unit, r);
            appendRecord(S, r);
        } catch (const WireError& e) {
            noteFailure(QStringLiteral("TBLSTOKLAR %1: %2").arg(stokKodu, e.message()));
            continue;
        }
        QByteArray answer;
        if (!deliver([&](TvlServerMethodsClient& p) { answer = p.readYeniStok(S); }))
            continue;
        const std::optional<NewStockKeys> keys = readNewStockKeys(answer);
        if (!keys) {
            noteFailure(
                QStringLiteral("Sunucu yeni stok kartı %1 (%2) için anahtar vermedi").arg(stokKodu).arg(oldStok));
            result = false;
            break;
        }
        KeyExchange(m_dm).replaceStockKeys(oldStok, keys->stokKey, oldBirim, hadUnit, keys->birimKey);
        // The units were moved to the new stock key just above, hence the search by keys->stokKey.
        // A card with three device-made units still has two negative ones here. Document lines
        // using them are held back by lineKeysCondition.
        const qint64 otherUnits =
            m_dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE STOKID = :STOK AND KARTNO < 0"), 0,
                            {{QStringLiteral("STOK"), keys->stokKey}})
                .toLongLong();
        // Once the card has a key that is not negative it is no longer selected, so this message
        // is not repeated in later passes.
        if (otherUnits > 0) {
            noteFailure(QStringLiteral("Stok kartı %1 sunucuda tek birimle açıldı; diğer %2 birimi sunucuda yok, "
                                       "onları kullanan belgeler gönderilmedi")
                            .arg(stokKodu)
                            .arg(otherUnits));
        }
    }
    return result;
}

} // namespace vl::client
