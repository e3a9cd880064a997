// The download steps of DownloadEngine.

#include "client/core/download/DownloadEngine.h"

#include "client/core/DbError.h"
#include "client/core/DbTransaction.h"
#include "client/core/TvlDM.h"
#include "client/core/download/DownloadStepTexts.h"
#include "client/core/download/EnvanterAdjustment.h"
#include "client/core/download/MasterRecords.h"
#include "client/core/download/ServerText.h"

#include "records/HeadPerCall.h"
#include "records/Paging.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/WireError.h"

#include <limits>

namespace vl::client {

using namespace vl::records;

namespace {

// The rows of a paged step gather here, one transaction per page, until the
// last page has come; then they replace the table's rows in one
// transaction. A temporary table belongs to the connection and vanishes with
// it, so a download that stops leaves nothing behind in the file.
class StagingTable {
public:
    StagingTable(TvlDM& dm, QString table, QString columnDefinitions)
        : m_dm(dm)
        , m_table(std::move(table))
        , m_staging(QStringLiteral("temp.DL_") + m_table)
    {
        m_dm.ExecQ(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_staging), false);
        m_dm.ExecQ(QStringLiteral("CREATE TEMP TABLE DL_%1 (%2)").arg(m_table, columnDefinitions), false);
    }

    ~StagingTable()
    {
        if (m_open) {
            try {
                m_dm.ExecQ(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_staging), false);
            } catch (const DbError&) {
            }
        }
    }

    StagingTable(const StagingTable&) = delete;
    StagingTable& operator=(const StagingTable&) = delete;

    const QString& name() const { return m_staging; }

    // Runs the statements that move the staged rows into place, with the
    // staging table dropped after them, all in one transaction.
    void finish(const QStringList& statements)
    {
        DbTransaction transaction(m_dm);
        for (const QString& sql : statements)
            m_dm.ExecQ(sql, false);
        m_dm.ExecQ(QStringLiteral("DROP TABLE %1").arg(m_staging), false);
        transaction.commit();
        m_open = false;
    }

private:
    TvlDM& m_dm;
    QString m_table;
    QString m_staging;
    bool m_open = true;
};

QString pagingError(const char* method, qint32 asked, qint32 highest)
{
    return QStringLiteral("%1 answered the key %2 with records up to %3 only; the server does not move on")
        .arg(QLatin1String(method))
        .arg(asked)
        .arg(highest);
}

} // namespace

struct DownloadEngine::Counter {
    const DownloadStepTexts* texts;
    int maximum = 0;
    int n = 0;
};

DownloadEngine::Counter DownloadEngine::counter(Step step, int maximum) const
{
    return Counter{&stepTexts(step), maximum, 0};
}

void DownloadEngine::count(Counter& c)
{
    ++c.n;
    if (c.n % DownloadProgress::kDisplayEvery == 0) {
        emit barChanged(c.n, c.maximum);
        if (c.texts->word)
            emit statusText(QStringLiteral("%1/%2").arg(c.n).arg(c.maximum) + QString::fromUtf16(c.texts->word));
    }
    if (c.texts->counts) {
        if (const auto display = m_progress.inc())
            emit overallProgress(display->percentText, display->arcEndAngle);
    }
}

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
        emit barChanged(0, m_data.*t.maximum);
}

void DownloadEngine::endLabel(Step step, int n)
{
    const DownloadStepTexts& t = stepTexts(step);
    if (t.label && t.endWord)
        emit stepFinished(step, QString::number(n) + QString::fromUtf16(t.endWord));
}

void DownloadEngine::runStep(Step step)
{
    switch (step) {
    case Step::ReadDovizler:
        return singleStep<TDovizRecord>(step, "CreateDovizStream", MasterRecords::doviz());
    case Step::ReadStok:
        return pagedStep<TStokRecord>(step, "CreateStokStream", MasterRecords::stok());
    case Step::ReadBirim:
        return pagedStep<TStokBirimRecord>(step, "CreateBirimStream", MasterRecords::stokBirim());
    case Step::ReadMuadilKod:
        // An empty answer keeps the alternative barcodes the device has.
        return singleStep<TMuadilKodRecord>(step, "CreateMuadilKodStream", MasterRecords::muadilKod(), true);
    case Step::ReadCari:
        return pagedStep<TCariRecord>(step, "CreateCariStream", MasterRecords::cari());
    case Step::ReadCariSubeler:
        return singleStep<TCariSubeRecord>(step, "CreateCariSubelerStream", MasterRecords::cariSube());
    case Step::ReadDepo:
        return singleStep<TDepoRecord>(step, "CreateDepoStream", MasterRecords::depo());
    case Step::ReadPersonel:
        return singleStep<TPersonelRecord>(step, "CreatePersonelStream", MasterRecords::personel());
    case Step::ReadBayrakKod:
        return singleStep<TKodAdRecord>(step, "CreateBayrakKodStream", MasterRecords::kodAd());
    case Step::ReadDizayn:
        return singleStep<TDizaynRecord>(step, "CreateDizaynStream", MasterRecords::dizayn());
    case Step::ReadPictures:
        return readPictures();
    case Step::ReadBanka:
        return singleStep<TBankaRecord>(step, "CreateBankalarStream", MasterRecords::banka());
    case Step::ReadKasa:
        return singleStep<TKasaRecord>(step, "CreateKasalarStream", MasterRecords::kasa());
    case Step::ReadKartAnlasma:
        return singleStep<TKartAnlasmaRecord>(step, "CreateKartAnlasmalariStream", MasterRecords::kartAnlasma());
    case Step::ReadBolgeCariler:
        return readBolgeCariler();
    case Step::ReadProtokol:
        return readProtokol();
    case Step::ReadEnvanter:
        return readEnvanter();
    case Step::ReadUrunKistlama:
        return singleStep<TUrunKisitlamaRecord>(step, "createUrunKisitlamaStream", MasterRecords::urunKisitlama());
    case Step::readEtiketKod:
        return readEtiketKod();
    case Step::readDizaynImage:
        return readDizaynImage();
    case Step::readBekleyenSiparis:
        return singleStep<TBekleyenSiparisRecord>(step, "createBekleyenSiparis", MasterRecords::bekleyenSiparis());
    case Step::ReadBorcVadesi:
        return readBorcVadesi();
    }
}

template <class Rec>
void DownloadEngine::singleStep(Step step, const char* method, const RowWriter& writer, bool keepWhenEmpty)
{
    showLabel(step);
    const DownloadStepTexts& t = stepTexts(step);
    Counter c = counter(step, t.maximum ? m_data.*t.maximum : 0);
    const std::vector<Rec> records = readRecords<Rec>(fetch(method));
    if (!(keepWhenEmpty && records.empty())) {
        QList<QVariantList> rows;
        rows.reserve(qsizetype(records.size()));
        for (const Rec& rec : records) {
            rows.append(writer.valuesOf(rec));
            count(c);
        }
        DbTransaction transaction(m_dm);
        m_dm.ExecQ(QStringLiteral("DELETE FROM %1").arg(writer.table()), false);
        if (!rows.isEmpty())
            m_dm.ExecBatch(writer.insertSql(), rows);
        transaction.commit();
    }
    if (t.maximum)
        emit barChanged(c.n, c.maximum);
    if (step == Step::ReadPersonel && c.n > 0)
        emit statusText(QStringLiteral("%1/%2").arg(c.n).arg(c.maximum) + QString::fromUtf16(t.word));
    endLabel(step, c.n);
}

template <class Rec>
void DownloadEngine::pagedStep(Step step, const char* method, const RowWriter& writer)
{
    showLabel(step);
    const DownloadStepTexts& t = stepTexts(step);
    Counter c = counter(step, m_data.*t.maximum);
    StagingTable staging(m_dm, writer.table(), writer.columns().join(QStringLiteral(", ")));
    const QString columns = writer.columns().join(QStringLiteral(", "));
    qint32 key = kFirstPageKey;
    for (;;) {
        const std::vector<Rec> records = readRecords<Rec>(fetch(method, {QString::number(key)}));
        if (records.empty())
            break;
        qint32 next = key;
        qint32 highest = std::numeric_limits<qint32>::min();
        QList<QVariantList> rows;
        rows.reserve(qsizetype(records.size()));
        for (const Rec& rec : records) {
            rows.append(writer.valuesOf(rec));
            next = nextPageKey(next, rec.KARTNO);
            highest = std::max(highest, rec.KARTNO);
            count(c);
        }
        // A server that answers the same page again would be asked for ever.
        if (highest <= key)
            throw WireError(pagingError(method, key, highest));
        m_dm.ExecBatch(writer.insertSql(staging.name()), rows);
        emit barChanged(c.n, c.maximum);
        emit statusText(QStringLiteral("%1/%2").arg(c.n).arg(c.maximum) + QString::fromUtf16(t.pageWord));
        key = next;
    }
    staging.finish({QStringLiteral("DELETE FROM %1").arg(writer.table()),
                    QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                        .arg(writer.table(), columns, staging.name())});
    endLabel(step, c.n);
}

void DownloadEngine::readPictures()
{
    const Step step = Step::ReadPictures;
    showLabel(step);
    Counter c = counter(step, m_data.FPicture);
    StagingTable staging(m_dm, QStringLiteral("RESIM"), QStringLiteral("KARTNO INTEGER, RESIM BLOB"));
    const QString insert = QStringLiteral("INSERT INTO %1 (KARTNO, RESIM) VALUES (:KARTNO, :RESIM)").arg(staging.name());
    qint32 key = kFirstPageKey;
    for (;;) {
        const QByteArray reply = fetch("CreatePictureStream", {QString::number(key)});
        // Shorter than its key: the server has no further picture.
        if (reply.size() < qsizetype(sizeof(qint32)))
            break;
        const std::optional<PictureReply> picture = readPicture(reply);
        if (picture->kartNo <= key)
            throw WireError(pagingError("CreatePictureStream", key, picture->kartNo));
        key = picture->kartNo;
        // A key alone moves the paging on without a picture.
        if (!picture->picture.isEmpty())
            m_dm.ExecQ(insert, false, nullptr,
                       {{QStringLiteral("KARTNO"), picture->kartNo}, {QStringLiteral("RESIM"), picture->picture}});
        count(c);
    }
    emit barChanged(c.n, c.maximum);
    staging.finish({QStringLiteral("UPDATE TBLSTOKLAR SET RESIM = NULL"),
                    QStringLiteral("UPDATE TBLSTOKLAR SET RESIM = (SELECT D.RESIM FROM %1 D WHERE D.KARTNO = "
                                   "TBLSTOKLAR.KARTNO ORDER BY D.rowid DESC LIMIT 1) WHERE KARTNO IN "
                                   "(SELECT KARTNO FROM %1)")
                        .arg(staging.name())});
    endLabel(step, c.n);
}

void DownloadEngine::readBolgeCariler()
{
    const Step step = Step::ReadBolgeCariler;
    showLabel(step);
    // Regions are few; they are gathered first so the database is locked
    // only once, for writing them all.
    std::vector<RegionPage> regions;
    qint32 key = 0;
    while (const std::optional<RegionPage> page = readRegionPage(fetch("CreateBolgeCarilerStream", {QString::number(key)}))) {
        if (page->region.ID <= key)
            throw WireError(pagingError("CreateBolgeCarilerStream", key, page->region.ID));
        key = page->region.ID;
        regions.push_back(*page);
    }
    const RowWriter& region = MasterRecords::bolge();
    const RowWriter& customer = MasterRecords::bolgeCari();
    int n = 0;
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBOLGELER"), false);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBOLGELERDETAY"), false);
    for (const RegionPage& page : regions) {
        m_dm.ExecBatch(region.insertSql(), {region.valuesOf(page.region)});
        const QVariant bolgeId = m_dm.GetDBValue(QStringLiteral("SELECT MAX(ID) FROM TBLBOLGELER"), QVariant());
        QList<QVariantList> rows;
        for (const TBolgeCariRecord& c : page.customers) {
            rows.append(QVariantList{bolgeId} + customer.valuesOf(c));
            ++n;
        }
        if (!rows.isEmpty())
            m_dm.ExecBatch(customer.insertSql({}, {QStringLiteral("BOLGEID")}), rows);
    }
    transaction.commit();
    endLabel(step, n);
}

void DownloadEngine::readProtokol()
{
    const Step step = Step::ReadProtokol;
    showLabel(step);
    std::vector<ProtocolPage> protocols;
    qint32 key = 0;
    while (const std::optional<ProtocolPage> page = readProtocolPage(fetch("CreateProtokolStream", {QString::number(key)}))) {
        if (page->header.ID <= key)
            throw WireError(pagingError("CreateProtokolStream", key, page->header.ID));
        key = page->header.ID;
        protocols.push_back(*page);
    }
    const RowWriter& header = MasterRecords::protokolBaslik();
    const QStringList parent{QStringLiteral("PROTOKOLID")};
    const auto insertRules = [&](const RowWriter& writer, const QVariant& id, const auto& rules) {
        QList<QVariantList> rows;
        for (const auto& rule : rules)
            rows.append(QVariantList{id} + writer.valuesOf(rule));
        if (!rows.isEmpty())
            m_dm.ExecBatch(writer.insertSql({}, parent), rows);
    };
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
    endLabel(step, int(protocols.size()));
}

void DownloadEngine::readEnvanter()
{
    const Step step = Step::ReadEnvanter;
    showLabel(step);
    const RowWriter& writer = MasterRecords::envanter();
    const std::vector<TEnvanterRecord> records = readRecords<TEnvanterRecord>(fetch("CreateEnvanterStream"));
    const int total = int(records.size());
    Counter c = counter(step, total);
    emit barChanged(0, total);
    QList<QVariantList> rows;
    rows.reserve(total);
    for (const TEnvanterRecord& rec : records) {
        rows.append(writer.valuesOf(rec));
        count(c);
    }
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLDEPOENVANTER"), false);
    if (!rows.isEmpty()) {
        m_dm.ExecBatch(writer.insertSql(), rows);
        adjustEnvanterForDeviceDocuments(m_dm);
    }
    transaction.commit();
    emit barChanged(c.n, total);
}

void DownloadEngine::readEtiketKod()
{
    const Step step = Step::readEtiketKod;
    showLabel(step);
    QVariantList templates;
    for (qint32 tip : {1, 2, 3}) {
        const QByteArray reply = fetch("createBarkodPrint", {QString::number(tip)});
        templates.append(reply.isEmpty() ? QVariant()
                                         : QVariant(serverTextLines(decodeServerText(reply)).join(QLatin1Char('\r'))));
    }
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBARKODPRINT"), false);
    m_dm.ExecBatch(QStringLiteral("INSERT INTO TBLBARKODPRINT (EAN8, EAN13, DIGER) VALUES (?, ?, ?)"), {templates});
    transaction.commit();
    emit stepFinished(step, QStringLiteral("Etiket Yaz. Kodları Okundu"));
}

void DownloadEngine::readDizaynImage()
{
    m_logo.clear();
    const QByteArray reply = fetch("createDizaynLogo");
    // Each line ends with a line feed alone: the settings file is XML, whose
    // readers turn every CR LF into LF anyway.
    for (const QString& line : serverTextLines(decodeServerText(reply)))
        m_logo += line + QLatin1Char('\n');
}

void DownloadEngine::readBorcVadesi()
{
    const Step step = Step::ReadBorcVadesi;
    showLabel(step);
    if (m_data.FBorcVadesi != 1)
        return; // the start of the download emptied the table
    const RowWriter& writer = MasterRecords::borcVadesi();
    const QByteArray payload = fetch("CreateBorcVadesiStream");
    const std::vector<TBorcVadesiRecord> records = readRecords<TBorcVadesiRecord>(payload);
    Counter c = counter(step, int(payload.size() / qsizetype(sizeof(TBorcVadesiRecord))));
    emit barChanged(0, c.maximum);
    QList<QVariantList> rows;
    for (const TBorcVadesiRecord& rec : records) {
        rows.append(writer.valuesOf(rec));
        count(c);
    }
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBORCVADESI"), false);
    if (!rows.isEmpty())
        m_dm.ExecBatch(writer.insertSql(), rows);
    transaction.commit();
    emit barChanged(c.n, c.maximum);
    endLabel(step, c.n);
}

} // namespace vl::client
