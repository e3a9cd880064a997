/*
 * Fetches print layouts or label templates from the server and swaps them in for the local rows.
 * Both refreshes go through connect(), collect the complete answer, and only then call a store
 * method, which deletes and inserts in one transaction. No transaction is therefore open while a
 * remote call blocks.
 */
#include "client/core/download/PrintDesignRefresh.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/TvlDM.h"
#include "client/core/download/MasterRecords.h"
#include "client/core/remote/SetUpFromSettings.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/settings/ClientSettings.h"
#include "core/WindowsText.h"

#include "records/RecordStream.h"

#include <array>

namespace vl::client {

using records::TDizaynRecord;

namespace {

struct LabelKind {
    qint32 tip;
    const char16_t* reading;
    const char16_t* missing;
};

// tip is the argument of createBarkodPrint. The order of the entries matters: it becomes the order
// of the values bound to EAN8, EAN13 and DIGER.
constexpr std::array<LabelKind, 3> kLabelKinds{{
    {1, u"EAN8 İçin Kod Okunuyor", u"EAN8 İçin Kod Bulunamadı"},
    {2, u"EAN13 İçin Kod Okunuyor", u"EAN13 İçin Kod Bulunamadı"},
    {3, u"Diğer Barkodlar İçin Kod Okunuyor", u"Diğer Barkodlar İçin Kod Bulunamadı"},
}};

} // namespace

// The null variant for an empty answer is what refreshLabelTemplates() tests to report a missing
// template. An answer with the lines A and B gives A, a carriage return, B, with none at the end.
QVariant labelTemplateFromAnswer(const QByteArray& answer)
{
    if (answer.isEmpty())
        return {};
    return splitTextLines(decodeWindowsText(answer)).join(QLatin1Char('\r'));
}

PrintDesignRefresh::PrintDesignRefresh(TvlDM& dm, int timeoutMs)
    : m_dm(dm)
    , m_timeoutMs(timeoutMs)
{
}

// A missing settings file replaces the status text, while an empty host or a port of 0 or less
// returns false with readingText still showing. The result of testConnection() is not looked at,
// so true means only that it did not throw.
bool PrintDesignRefresh::connect(TvlClient& client, const QString& readingText)
{
    if (!ClientSettings(m_dm.settingsPath()).exists()) {
        SetSendStatus(QStringLiteral("Ayarlar Dosyası Bulunamadı"));
        return false;
    }
    SetSendStatus(readingText);
    setUpFromSettings(client, m_dm, m_timeoutMs);
    if (client.host().isEmpty() || client.port() <= 0)
        return false;
    client.testConnection();
    return true;
}

bool PrintDesignRefresh::refreshLayouts()
{
    TvlClient client;
    if (!connect(client, QStringLiteral("Dizaynlar Okunuyor")))
        return false;
    storeLayouts(client.vlServerMethodsClient().CreateDizaynStream());
    return true;
}

bool PrintDesignRefresh::refreshLabelTemplates()
{
    TvlClient client;
    if (!connect(client, QStringLiteral("Etiket Dizaynları Okunuyor")))
        return false;
    QVariantList templates;
    for (const LabelKind& kind : kLabelKinds) {
        SetSendStatus(QString::fromUtf16(kind.reading));
        const QVariant text = labelTemplateFromAnswer(client.vlServerMethodsClient().createBarkodPrint(kind.tip));
        // A missing template does not stop the refresh. Its null is still appended to hold the
        // position: if only tip 2 is empty, the row becomes EAN8 text, NULL, DIGER text.
        if (text.isNull())
            SetSendStatus(QString::fromUtf16(kind.missing));
        templates.append(text);
    }
    storeLabelTemplates(templates);
    SetSendStatus(QStringLiteral("Etiket Dizaynlar Okundu"));
    return true;
}

void PrintDesignRefresh::storeLayouts(const QByteArray& answer)
{
    // A ragged answer throws here, before anything local is touched.
    const std::vector<TDizaynRecord> records = records::readRecordsExact<TDizaynRecord>(answer, 0);
    const RowWriter& writer = MasterRecords::dizayn();
    QList<QVariantList> rows;
    rows.reserve(qsizetype(records.size()));
    for (const TDizaynRecord& rec : records)
        rows.append(writer.valuesOf(rec));
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("DELETE FROM %1").arg(writer.table()), false);
    // An answer without records leaves the table empty, since the DELETE has already run.
    if (!rows.isEmpty())
        m_dm.ExecBatch(writer.insertSql(), rows);
    transaction.commit();
}

void PrintDesignRefresh::storeLabelTemplates(const QVariantList& templates)
{
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("DELETE FROM TBLBARKODPRINT"), false);
    // The inner braces make a batch of one row, so templates must hold exactly three values, one
    // for each question mark.
    m_dm.ExecBatch(QStringLiteral("INSERT INTO TBLBARKODPRINT (EAN8, EAN13, DIGER) VALUES (?, ?, ?)"), {templates});
    transaction.commit();
}

} // namespace vl::client
