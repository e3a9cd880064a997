// The download steps of DownloadEngine.

#include "client/core/download/DownloadEngine.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/PackedRows.h"
#include "client/core/db/TvlDM.h"
#include "client/core/download/DownloadStepTexts.h"
#include "client/core/download/EnvanterAdjustment.h"
#include "client/core/download/MasterRecords.h"
#include "client/core/download/PagePrefetch.h"
#include "client/core/download/PrintDesignRefresh.h"
#include "client/core/download/StagedPages.h"
#include "client/core/download/StagedTable.h"
#include "client/core/download/StopWatch.h"
#include "core/WindowsText.h"

#include "records/HeadPerCall.h"
#include "records/Paging.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/WireError.h"

#include <limits>

namespace vl::client {

using namespace vl::records;

namespace {

// Text of the error thrown when a reply does not get past the key it was asked with. asked is that
// key and highest the largest key in the reply: asked 500 and answered with 500, the message names
// 500 twice and says the server is not advancing.
QString pagingError(const char* method, qint32 asked, qint32 highest)
{
    return QStringLiteral("%1, %2 anahtarına yalnız %3 anahtarına kadar kayıtla yanıt verdi; sunucu ilerlemiyor")
        .arg(QLatin1String(method))
        .arg(asked)
        .arg(highest);
}

} // namespace

// The tally of one running step. texts points into the static table of step texts, so it stays
// valid for the whole step; maximum is only for display and never limits n.
struct DownloadEngine::Counter {
    const DownloadStepTexts* texts;
    int maximum = 0;
    int n = 0;
};

// stepTexts throws for a step that has no row, so texts is never null here.
DownloadEngine::Counter DownloadEngine::counter(Step step, int maximum) const
{
    return Counter{&stepTexts(step), maximum, 0};
}

// Counts one record for the step's own display and, where the table says so, for the overall
// percentage. The step's display moves only at multiples of 128: with 300 stock records the status
// shows 128/300 and 256/300, and the step itself has to emit the last value.
void DownloadEngine::count(Counter& c)
{
    ++c.n;
    if (c.n % DownloadProgress::kDisplayEvery == 0) {
        emit barChanged(c.n, c.maximum);
        if (c.texts->word)
            emit statusText(QStringLiteral("%1/%2").arg(c.n).arg(c.maximum) + QString::fromUtf16(c.texts->word));
    }
    // This count runs on from step to step, so it reaches its multiples of 128 at other records
    // than c.n does.
    if (c.texts->counts) {
        if (const auto display = FProgress.IncProgress())
            emit overallProgress(display->percentText, display->arcEndAngle);
    }
}

// Announces a step and sets the bar to zero if StartSend gave a count for it. Steps that learn
// their size from the reply, such as ReadEnvanter, set the bar themselves afterwards.
void DownloadEngine::showLabel(Step step)
{
    const DownloadStepTexts& t = stepTexts(step);
    if (!t.label)
        return;
    const QString label = QString::fromUtf16(t.label);
    emit stepStarted(step, label);
    if (t.labelAsStatus)
        emit statusText(label);
    if (t.maximum)
        emit barChanged(0, FData.*t.maximum);
}

// endWord wins over endText: 42 with " Depo" gives "42 Depo", while a step with only endText shows
// that fixed text and ignores n. A step with neither keeps its first text.
void DownloadEngine::endLabel(Step step, int n)
{
    const DownloadStepTexts& t = stepTexts(step);
    if (!t.label)
        return;
    // A label never still says a step is running once it has ended.
    if (t.endWord)
        emit stepFinished(step, QString::number(n) + QString::fromUtf16(t.endWord));
    else if (t.endText)
        emit stepFinished(step, QString::fromUtf16(t.endText));
}

// Maps each step to its remote method, record type and writer, or to a function of its own. When
// this returns after a single or paged step, the rows may still be waiting in m_writes; code that
// reads them must go through afterWrites. A new Step needs a case here and a row in the table of
// step texts.
void DownloadEngine::runStep(Step step)
{
    switch (step) {
    case Step::ReadDovizler: return singleStep<TDovizRecord>(step, "CreateDovizStream", MasterRecords::doviz());
    case Step::ReadStok: return pagedStep<TStokRecord>(step, "CreateStokStream", MasterRecords::stok());
    case Step::ReadBirim: return pagedStep<TStokBirimRecord>(step, "CreateBirimStream", MasterRecords::stokBirim());
    case Step::ReadMuadilKod:
        // An empty answer keeps the alternative barcodes the device has.
        return singleStep<TMuadilKodRecord>(step, "CreateMuadilKodStream", MasterRecords::muadilKod(), true);
    case Step::ReadCari: return pagedStep<TCariRecord>(step, "CreateCariStream", MasterRecords::cari());
    case Step::ReadCariSubeler:
        return singleStep<TCariSubeRecord>(step, "CreateCariSubelerStream", MasterRecords::cariSube());
    case Step::ReadDepo: return singleStep<TDepoRecord>(step, "CreateDepoStream", MasterRecords::depo());
    case Step::ReadPersonel:
        return singleStep<TPersonelRecord>(step, "CreatePersonelStream", MasterRecords::personel());
    case Step::ReadBayrakKod: return singleStep<TKodAdRecord>(step, "CreateBayrakKodStream", MasterRecords::kodAd());
    case Step::ReadDizayn: return singleStep<TDizaynRecord>(step, "CreateDizaynStream", MasterRecords::dizayn());
    case Step::ReadPictures: return afterWrites(&DownloadEngine::ReadPictures);
    case Step::ReadBanka: return singleStep<TBankaRecord>(step, "CreateBankalarStream", MasterRecords::banka());
    case Step::ReadKasa: return singleStep<TKasaRecord>(step, "CreateKasalarStream", MasterRecords::kasa());
    case Step::ReadKartAnlasma:
        return singleStep<TKartAnlasmaRecord>(step, "CreateKartAnlasmalariStream", MasterRecords::kartAnlasma());
    case Step::ReadBolgeCariler: return afterWrites(&DownloadEngine::ReadBolgeCariler);
    case Step::ReadProtokol: return afterWrites(&DownloadEngine::ReadProtokol);
    case Step::ReadEnvanter: return afterWrites(&DownloadEngine::ReadEnvanter);
    case Step::ReadUrunKistlama:
        return singleStep<TUrunKisitlamaRecord>(step, "createUrunKisitlamaStream", MasterRecords::urunKisitlama());
    case Step::readEtiketKod: return afterWrites(&DownloadEngine::readEtiketKod);
    case Step::readDizaynImage: return afterWrites(&DownloadEngine::readDizaynImage);
    case Step::readBekleyenSiparis:
        return singleStep<TBekleyenSiparisRecord>(step, "createBekleyenSiparis", MasterRecords::bekleyenSiparis());
    case Step::ReadBorcVadesi: return afterWrites(&DownloadEngine::ReadBorcVadesi);
    }
}

// Waits for the queued writes, then runs the step on the calling thread. ReadPictures, for
// instance, updates TBLSTOKLAR in place, so rows for it must not still be queued. The wait also
// keeps the step and the queued writes from adding to m_timing.database at the same time.
void DownloadEngine::afterWrites(void (DownloadEngine::*step)())
{
    m_writes->drain();
    (this->*step)();
}

// Fetches a whole table in one call, packs it on this thread and queues one transaction that
// replaces the local rows. An empty answer empties the table, unless keepWhenEmpty is set; then
// nothing is queued.
template <class Rec>
void DownloadEngine::singleStep(Step step, const char* method, const RowWriter& writer, bool keepWhenEmpty)
{
    showLabel(step);
    const DownloadStepTexts& t = stepTexts(step);
    Counter c = counter(step, t.maximum ? FData.*t.maximum : 0);
    const std::vector<Rec> records = readRecords<Rec>(fetch(method));
    if (!(keepWhenEmpty && records.empty())) {
        // Packing here leaves only SQL for the write thread, and the records can go when this
        // function returns.
        PackedRows rows;
        for (const Rec& rec : records) {
            writer.pack(&rec, rows);
            count(c);
        }
        // The write may run while a later step is already fetching, so the step's name goes with
        // it. The rows are moved into the callable, but writer is held by reference and must
        // outlive the queue.
        m_writes->queue(resultStep(step), [this, &writer, rows = std::move(rows)] {
            const StopWatch watch(m_timing.database);
            // Delete and insert share the transaction: if the insert throws, commit is not reached
            // and the old rows stay.
            DbTransaction transaction(m_dm);
            m_dm.ExecQ(QStringLiteral("DELETE FROM %1").arg(writer.table()), false);
            if (!rows.isEmpty())
                m_dm.ExecBatch(writer.insertSql(), rows);
            transaction.commit();
        });
    }
    // count() stopped at the last multiple of 128, so the bar gets the exact number here: 300
    // after 256.
    if (t.maximum)
        emit barChanged(c.n, c.maximum);
    // Staff lists are often shorter than 128 records, for which count() emits no status text; this
    // one gives the final number.
    if (step == Step::ReadPersonel && c.n > 0)
        emit statusText(QStringLiteral("%1/%2").arg(c.n).arg(c.maximum) + QString::fromUtf16(t.word));
    // The end text means received and queued; the rows may not be in the table yet.
    endLabel(step, c.n);
}

// Fetches a table page by page, stages the pages and queues the replacement of the rows once an
// empty page has ended the loop. If anything throws before that, nothing is queued and the table
// keeps its old rows. The step's row in the text table must have a maximum and a pageWord, as both
// are used without a check.
template <class Rec>
void DownloadEngine::pagedStep(Step step, const char* method, const RowWriter& writer)
{
    showLabel(step);
    const DownloadStepTexts& t = stepTexts(step);
    Counter c = counter(step, FData.*t.maximum);
    // Shared with the queued write, which can run after this function has returned.
    auto staging = std::make_shared<StagedPages>(m_dm, writer);
    // The next page is asked for while this one is converted and staged.
    PagePrefetch pages(
        methodInfo(method), [this](TvlClient& client) { setUpClient(client); }, keyAfterPage<Rec>, m_cancel);
    // This key does not steer the requests; the prefetch finds the next one through keyAfterPage.
    // It is kept to check that each page moves past the one before, and for the error text.
    qint32 key = kFirstPageKey;
    for (;;) {
        QByteArray payload;
        {
            // Measures only the wait for the page, not the part of the call that ran while the
            // previous page was being converted.
            const StopWatch watch(m_timing.remote);
            payload = pages.next();
        }
        const std::vector<Rec> records = readRecords<Rec>(payload);
        if (records.empty())
            break;
        PackedRows rows;
        for (const Rec& rec : records) {
            writer.pack(&rec, rows);
            count(c);
        }
        // A server that answers the same page again would be asked for ever.
        const PageKeys keys = pageKeys(records, key);
        if (!keys.moves)
            throw WireError(pagingError(method, key, keys.highest));
        staging->append(std::move(rows));
        // Brings the display to the exact count after each page: a first page of 200 records shows
        // 128 from count() and then 200.
        emit barChanged(c.n, c.maximum);
        emit statusText(QStringLiteral("%1/%2").arg(c.n).arg(c.maximum) + QString::fromUtf16(t.pageWord));
        key = keys.next;
    }
    m_writes->queue(resultStep(step), [this, staging] {
        const StopWatch watch(m_timing.database);
        staging->replaceRows();
    });
    endLabel(step, c.n);
}

// Fetches one picture per call, each time asking with the last card number received, and stages
// them. TBLSTOKLAR is touched only after the last reply, so a download that stops midway leaves
// the old pictures.
void DownloadEngine::ReadPictures()
{
    const Step step = Step::ReadPictures;
    showLabel(step);
    Counter c = counter(step, FData.FPicture);
    StagedTable staging(m_dm, QStringLiteral("RESIM"), {QStringLiteral("KARTNO"), QStringLiteral("RESIM")});
    qint32 key = kFirstPageKey;
    for (;;) {
        const QByteArray reply = fetch("CreatePictureStream", {QString::number(key)});
        // Shorter than its key: the server has no further picture.
        if (reply.size() < qsizetype(sizeof(qint32)))
            break;
        const std::optional<PictureReply> picture = readPicture(reply);
        // Card numbers must rise strictly; an equal or lower one would make the loop ask for the
        // same pictures again.
        if (picture->kartNo <= key)
            throw WireError(pagingError("CreatePictureStream", key, picture->kartNo));
        key = picture->kartNo;
        // A key alone moves the paging on without a picture.
        if (!picture->picture.isEmpty()) {
            const StopWatch watch(m_timing.database);
            staging.append({{picture->kartNo, picture->picture}});
        }
        // Counts replies, including those with a key and no picture, so the end number can be
        // higher than the number of pictures staged.
        count(c);
    }
    emit barChanged(c.n, c.maximum);
    const StopWatch watch(m_timing.database);
    // The first statement clears every picture, so a card the server sent none for ends up without
    // one. The second fills only the staged cards; its WHERE spares the other rows the subquery.
    staging.finish({QStringLiteral("UPDATE TBLSTOKLAR SET RESIM = NULL"),
                    QStringLiteral("UPDATE TBLSTOKLAR SET RESIM = (SELECT D.RESIM FROM %1 D WHERE D.KARTNO = "
                                   "TBLSTOKLAR.KARTNO ORDER BY D.rowid DESC LIMIT 1) WHERE KARTNO IN "
                                   "(SELECT KARTNO FROM %1)")
                        .arg(staging.name())});
    endLabel(step, c.n);
}

// Fetches one region with its customers per call until a reply holds no region, then replaces both
// tables in one transaction.
void DownloadEngine::ReadBolgeCariler()
{
    const Step step = Step::ReadBolgeCariler;
    showLabel(step);
    // Regions are few; they are gathered first so the database is locked
    // only once, for writing them all.
    std::vector<RegionPage> regions;
    qint32 key = 0;
    while (const std::optional<RegionPage> page =
               readRegionPage(fetch("CreateBolgeCarilerStream", {QString::number(key)}))) {
        if (page->region.ID <= key)
            throw WireError(pagingError("CreateBolgeCarilerStream", key, page->region.ID));
        key = page->region.ID;
        regions.push_back(*page);
    }
    const RowWriter& region = MasterRecords::bolge();
    const RowWriter& customer = MasterRecords::bolgeCari();
    int n = 0;
    const StopWatch watch(m_timing.database);
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBOLGELER"), false);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBOLGELERDETAY"), false);
    for (const RegionPage& page : regions) {
        m_dm.ExecBatch(region.insertSql(), {region.valuesOf(page.region)});
        // Reads back the ID of the region just inserted, to link its customers to it. This works
        // because the regions go one at a time into a table emptied above; inserting them as one
        // batch would give all customers the last ID.
        const QVariant bolgeId = m_dm.GetDBValue(QStringLiteral("SELECT MAX(ID) FROM TBLBOLGELER"), QVariant());
        QList<QVariantList> rows;
        for (const TBolgeCariRecord& c : page.customers) {
            // The region's ID comes first in the row and must stay in line with the BOLGEID column
            // that insertSql is given.
            rows.append(QVariantList{bolgeId} + customer.valuesOf(c));
            ++n;
        }
        if (!rows.isEmpty())
            m_dm.ExecBatch(customer.insertSql({}, {QStringLiteral("BOLGEID")}), rows);
    }
    transaction.commit();
    // n counts customers, not regions: two regions with 3 and 4 customers end as "7 Bölge Carisi".
    endLabel(step, n);
}

// Works like ReadBolgeCariler, with a header and three kinds of rules per protocol. All replies
// are gathered before the transaction opens, and the four tables are replaced together so that no
// rule is left pointing to a header that is gone.
void DownloadEngine::ReadProtokol()
{
    const Step step = Step::ReadProtokol;
    showLabel(step);
    std::vector<ProtocolPage> protocols;
    qint32 key = 0;
    while (const std::optional<ProtocolPage> page =
               readProtocolPage(fetch("CreateProtokolStream", {QString::number(key)}))) {
        if (page->header.ID <= key)
            throw WireError(pagingError("CreateProtokolStream", key, page->header.ID));
        key = page->header.ID;
        protocols.push_back(*page);
    }
    const RowWriter& header = MasterRecords::protokolBaslik();
    const QStringList parent{QStringLiteral("PROTOKOLID")};
    // Inserts one kind of rule under its header's ID; a protocol without rules of that kind adds
    // no rows.
    const auto insertRules = [&](const RowWriter& writer, const QVariant& id, const auto& rules) {
        QList<QVariantList> rows;
        for (const auto& rule : rules)
            rows.append(QVariantList{id} + writer.valuesOf(rule));
        if (!rows.isEmpty())
            m_dm.ExecBatch(writer.insertSql({}, parent), rows);
    };
    const StopWatch watch(m_timing.database);
    DbTransaction transaction(m_dm);
    for (const char* table : {"TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"})
        m_dm.ExecQ(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), false);
    for (const ProtocolPage& page : protocols) {
        m_dm.ExecBatch(header.insertSql(), {header.valuesOf(page.header)});
        const QVariant id = m_dm.GetDBValue(QStringLiteral("SELECT MAX(ID) FROM TBLPROTOKOLBASLIK"), QVariant());
        insertRules(MasterRecords::protokolCari(), id, page.cariler);
        insertRules(MasterRecords::protokolStok(), id, page.stoklar);
        insertRules(MasterRecords::protokolKampanya(), id, page.kampanyalar);
    }
    transaction.commit();
    // Counts headers only: 5 protocols with 40 rules show 5.
    endLabel(step, int(protocols.size()));
}

// Replaces the warehouse stock in one call and one transaction. StartSend's counts are not used
// for this step, so the bar's maximum is the number of records received.
void DownloadEngine::ReadEnvanter()
{
    const Step step = Step::ReadEnvanter;
    showLabel(step);
    const RowWriter& writer = MasterRecords::envanter();
    const std::vector<TEnvanterRecord> records = readRecords<TEnvanterRecord>(fetch("CreateEnvanterStream"));
    const int total = int(records.size());
    Counter c = counter(step, total);
    emit barChanged(0, total);
    PackedRows rows;
    for (const TEnvanterRecord& rec : records) {
        writer.pack(&rec, rows);
        count(c);
    }
    {
        const StopWatch watch(m_timing.database);
        DbTransaction transaction(m_dm);
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLDEPOENVANTER"), false);
        if (!rows.isEmpty()) {
            m_dm.ExecBatch(writer.insertSql(), rows);
            // Runs before the commit, so the server's figures never become visible without the
            // adjustment for the device's own documents.
            adjustEnvanterForDeviceDocuments(m_dm);
        }
        transaction.commit();
    }
    emit barChanged(c.n, total);
    endLabel(step, c.n);
}

// Asks for the templates of types 1, 2 and 3 and stores them in that order. Nothing is stored
// until all three have arrived, so a failed call leaves the old ones.
void DownloadEngine::readEtiketKod()
{
    const Step step = Step::readEtiketKod;
    showLabel(step);
    QVariantList templates;
    for (qint32 tip : {1, 2, 3})
        templates.append(labelTemplateFromAnswer(fetch("createBarkodPrint", {QString::number(tip)})));
    {
        const StopWatch watch(m_timing.database);
        PrintDesignRefresh(m_dm).storeLabelTemplates(templates);
    }
    endLabel(step, 0);
}

// Only fills FLogoStr and writes no table. Clearing it first keeps a logo from an earlier run out
// of this one.
void DownloadEngine::readDizaynImage()
{
    FLogoStr.clear();
    const QByteArray reply = fetch("createDizaynLogo");
    // Each line ends with a line feed alone: the settings file is XML, whose
    // readers turn every CR LF into LF anyway.
    for (const QString& line : splitTextLines(decodeWindowsText(reply)))
        FLogoStr += line + QLatin1Char('\n');
}

// Runs only if the server's option is 1. The record count comes from the size of the reply, as
// StartSend announces none for this step.
void DownloadEngine::ReadBorcVadesi()
{
    const Step step = Step::ReadBorcVadesi;
    // A step that does not run shows no label: it would read as running to
    // the end.
    if (FData.FBorcVadesi != 1)
        return; // the start of the download emptied the table
    showLabel(step);
    const RowWriter& writer = MasterRecords::borcVadesi();
    const QByteArray payload = fetch("CreateBorcVadesiStream");
    const std::vector<TBorcVadesiRecord> records = readRecords<TBorcVadesiRecord>(payload);
    Counter c = counter(step, int(payload.size() / qsizetype(sizeof(TBorcVadesiRecord))));
    emit barChanged(0, c.maximum);
    PackedRows rows;
    for (const TBorcVadesiRecord& rec : records) {
        writer.pack(&rec, rows);
        count(c);
    }
    {
        const StopWatch watch(m_timing.database);
        DbTransaction transaction(m_dm);
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBORCVADESI"), false);
        if (!rows.isEmpty())
            m_dm.ExecBatch(writer.insertSql(), rows);
        transaction.commit();
    }
    emit barChanged(c.n, c.maximum);
    endLabel(step, c.n);
}

} // namespace vl::client
