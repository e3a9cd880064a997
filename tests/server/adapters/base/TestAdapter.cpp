/*
 * Sets up a small Firebird-backed ERP in a temporary folder and runs the adapter base's import
 * flow on it. AdapterWorld creates the tables, writes the settings, sets the clock and only then
 * creates and connects a TestAdapter, which is given nothing but the folder to start from.
 * ReadFatura decodes a document, turns it into an SQL script and hands it to importDocument under
 * the duplicate rule the test chose. checkVLBelgeExist searches the same FATURA table that the
 * script fills. Tests then look at the result through scalar, files and readText.
 */
#include "TestAdapter.h"

#include "adapters/base/ExtraTableChecker.h"

#include "adapters/base/SqlText.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace vl::test {

using namespace vl::server;

void TestAdapter::readExtraOptions(const vl::IniFile& I)
{
    extraOption = I.value(QStringLiteral("TEST"), QStringLiteral("EXTRA"));
}

void TestAdapter::ConnectToDB()
{
    connectWith(settingsConnection());
}

void TestAdapter::ReadFatura(TFaturaTip tip, const QByteArray& S)
{
    const auto doc = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    const auto& h = doc.header;
    const QDateTime tarih = records::fromDayNumber(h.KAYITTARIHI);
    const QString belgeNo = records::WideArrayToStr(h.BELGENO);
    const qint32 modul = faturaModul(tip);
    QStringList lines;
    // The three texts go in through one arg call, which replaces %4 to %6 in a single pass, so a
    // percent sign and digit inside belgeNo is not taken for another placeholder. The time keeps
    // its milliseconds here, which is why checkVLBelgeExist has to search a whole minute.
    lines << QStringLiteral("INSERT INTO FATURA (ID, MODUL, PERSONEL, CARIID, TARIH, TUTAR, BELGENO) "
                            "VALUES (GEN_ID(FATURA_GEN, 1), %1, %2, %3, %4, %5, %6);")
                 .arg(modul)
                 .arg(h.PERSONELID)
                 .arg(h.CARIID)
                 .arg(dateTimeLiteral(ErpDialect::Firebird, tarih, TimePrecision::Millisecond), fixedSql(h.TUTARI, 4),
                      sqlQuoted(belgeNo));
    // Lines refer to their header by BELGENO, as the generated ID is not known here. The CHECK in
    // kSchema makes Firebird refuse a STOKID of 0 or less, so a document with such a line has a
    // failing script.
    for (const auto& l : doc.lines)
        lines << QStringLiteral("INSERT INTO FATURASATIR (BELGENO, STOKID, MIKTAR) VALUES (%1, %2, %3);")
                     .arg(sqlQuoted(belgeNo))
                     .arg(l.STOKID)
                     .arg(fixedSql(l.MIKTARI, 4));
    ImportScript import;
    import.document = VLDataEntry{modul, h.PERSONELID, h.CARIID, tarih, h.TUTARI, belgeNo};
    import.istiyor = h.ISTIYOR;
    // The log row goes last, after the header and the lines. vlDataInsert returns the statement
    // without its semicolon, so it is added here.
    if (rule == DuplicateRule::LogInScript)
        lines << vlDataInsert(import.document, import.istiyor) + QLatin1Char(';');
    import.script = lines.join(QStringLiteral("\r\n"));
    import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    import.rule = rule;
    import.checkAlways = checkAlways;
    importDocument(import);
}

// Looks for a document of the same kind and customer within the same minute. Salesperson and
// amount take no part in the query, so two documents that differ just in these count as the same
// one.
bool TestAdapter::checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar)
{
    // Counted before the early return, so lookups answered by the base are included.
    ++erpLookups;
    // A kind this ERP does not know counts as present, as in the base.
    if (modul < 0 || !Tarih.isValid())
        return TvlUniversalDataMod::checkVLBelgeExist(modul, personel, Cari, Tarih, Tutar);
    // Seconds are cut off to get a half-open range: 14:05:09 searches from 14:05 up to but not
    // including 14:06, and finds a row stored as 14:05:09.250.
    const QDateTime minute(Tarih.date(), QTime(Tarih.time().hour(), Tarih.time().minute()), Tarih.timeSpec());
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE MODUL = %1 AND CARIID = %2 AND TARIH >= %3 AND TARIH < %4")
            .arg(modul)
            .arg(Cari)
            .arg(dateTimeLiteral(ErpDialect::Firebird, minute, TimePrecision::Minute),
                 dateTimeLiteral(ErpDialect::Firebird, minute.addSecs(60), TimePrecision::Minute));
    return GetDBValue(sql, 0).toInt() > 0;
}

// A key must contain a slash, since parts.at(1) is read unchecked. The file is loaded before the
// values are set, so that settings outside the map stay in it.
void writeSettings(const QString& dir, const QMap<QString, QString>& settings)
{
    vl::IniFile ini(QDir(dir).filePath(QStringLiteral("VELMORA.DAT")));
    ini.load();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('/'));
        ini.setValue(parts.at(0), parts.at(1), it.value());
    }
    ini.save();
}

namespace {

// The test ERP's own document tables; the extra tables come from the
// server's own check, as on a real ERP started with "-U".
const char* const kSchema[] = {
    "CREATE TABLE FATURA (ID INTEGER NOT NULL PRIMARY KEY, MODUL INTEGER, PERSONEL INTEGER, CARIID INTEGER, "
    "TARIH TIMESTAMP, TUTAR DECIMAL(18, 4), BELGENO VARCHAR(64))",
    "CREATE SEQUENCE FATURA_GEN",
    "CREATE TABLE FATURASATIR (BELGENO VARCHAR(64), STOKID INTEGER CHECK (STOKID > 0), MIKTAR DECIMAL(18, 4))",
};

} // namespace

AdapterWorld::AdapterWorld(const QMap<QString, QString>& settings)
{
    vl::server::ExtraTableChecker(m_fb.db(), vl::server::ErpDialect::Firebird, {}).CheckTables();
    for (const char* sql : kSchema)
        m_fb.exec(QString::fromLatin1(sql));
    QMap<QString, QString> all{{QStringLiteral("DATABASE/DATABASE"), m_fb.path()},
                               {QStringLiteral("DATABASE/USER"), QStringLiteral("SYSDBA")}};
    // insert replaces an existing key, so a test can override the database path or user set above.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        all.insert(it.key(), it.value());
    writeSettings(m_dir.path(), all);
    setNow(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)));
    m_adapter = TvlUniversalDataMod::create<TestAdapter>(m_dir.path());
    m_adapter->ConnectToDB();
}

AdapterWorld::~AdapterWorld()
{
    // The adapter goes first, while its database, its folder and the fixed clock still exist. The
    // clock is shared by the whole process and has to be cleared, or the next test would inherit
    // this date.
    m_adapter.reset();
    vl::Clock::setInstance(nullptr);
}

void AdapterWorld::setNow(const QDateTime& now)
{
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(now));
}

QVariant AdapterWorld::scalar(const QString& sql)
{
    QSqlQuery q(m_fb.db());
    // A failed statement and an empty result both end here; for an empty result the message may
    // show little more than the SQL. A NULL in a row that was found is returned without failing
    // the test.
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

QStringList AdapterWorld::files(const QString& relative) const
{
    QStringList out;
    const QDir root(m_dir.path());
    QDirIterator it(root.filePath(relative), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << root.relativeFilePath(it.next());
    // QDirIterator promises no order, so the list is sorted to let tests compare it with a fixed
    // one.
    out.sort();
    return out;
}

QString AdapterWorld::readText(const QString& relative) const
{
    QFile f(m_dir.filePath(relative));
    // Opened without the Text flag, so the "\r\n" between script lines reaches the test unchanged.
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relative.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace vl::test
