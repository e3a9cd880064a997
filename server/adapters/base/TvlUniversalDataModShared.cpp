// Transfers that are the same for every ERP: files the administrator places
// in the program folder, the server's own extra tables in the ERP database,
// the server store, and the stock-count files.

#include "adapters/base/TvlUniversalDataMod.h"

#include "adapters/base/AdminTextFile.h"
#include "adapters/base/FileNames.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SayimFileName.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "core/Clock.h"
#include "core/Error.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/SqlValues.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "store/ServerFileError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vl::server {

namespace {

// The store may be busy with an editor or a store-served download.
constexpr int kStoreBusyTimeoutMs = 5000;

// The device is told what failed, the log also where.
[[noreturn]] void throwStoreReadError(const QString& path, const std::exception& e)
{
    // The first text carries the path and goes to the log, the second leaves it out and goes to
    // the device; swapping them would show the device a server path.
    throw ServerFileError(QStringLiteral("cannot read the server store %1: %2").arg(path, vl::messageOf(e)),
                          QStringLiteral("cannot read the server store: %1").arg(vl::messageOf(e)));
}

// Single-record uploads: an empty stream carries nothing; anything else
// must be exactly one record.
template <class Rec>
std::optional<Rec> singleUpload(const QByteArray& S)
{
    if (S.isEmpty())
        return std::nullopt;
    return records::readSingleRecord<Rec>(S);
}

} // namespace

void TvlUniversalDataMod::CreateBayrakKodStream(QByteArray& S)
{
    const QStringList lines = adminTextLines(FExeDir, QStringLiteral("BAYRAKKOD.TXT"));
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool ok = false;
        // Spaces around the number are accepted, but toInt wants a whole number in what is left:
        // "12a" or an empty line leaves ok false.
        const int kod = lines.at(i).trimmed().toInt(&ok);
        if (!ok)
            throw AdapterError(QStringLiteral("BAYRAKKOD.TXT line %1 is not a whole number: '%2'")
                                   .arg(i + 1)
                                   .arg(lines.at(i).left(64)));
        // Zeroed first, so bytes no field assignment touches go out as zeros and not as leftover
        // memory.
        auto rec = records::zeroed<records::TKodAdRecord>();
        rec.KOD = kod;
        records::appendRecord(out, rec);
    }
    S.append(out);
}

// One record per line in the order of the file; KARTADI is the only field set, the rest of the
// record stays zero.
void TvlUniversalDataMod::CreateVISAKartStream(QByteArray& S)
{
    for (const QString& line : adminTextLines(FExeDir, QStringLiteral("KARTLAR.TXT"))) {
        auto rec = records::zeroed<records::TKartAnlasmaRecord>();
        records::StrToWideArray(line, rec.KARTADI);
        records::appendRecord(S, rec);
    }
}

void TvlUniversalDataMod::CreateUrunKisitlamaStream(QByteArray& S)
{
    // The records are complete before the append, so a query or conversion that throws leaves S as
    // it was.
    S.append(recordsFrom<records::TUrunKisitlamaRecord>(
        openQ(QStringLiteral("SELECT FILTREALANI, FILTREDEGERI, MAXIMUMMIKTAR FROM ")
              + extraTable(QStringLiteral("TBLURUNKISITLAMA"), true, true))));
}

void TvlUniversalDataMod::createBarkodPrintStream(qint32 I, QByteArray& S)
{
    // These are members and outlive the call. They are reset before the file is looked for, so the
    // reset happens even when there is no file to send.
    FCurrentFaturaBelgeNo.clear();
    FCurrentTahsilatBelgeNo.clear();
    FCurrentCariID = -1;
    QString name = QStringLiteral("GENELBARKOD");
    if (I == 1)
        name = QStringLiteral("EAN8");
    else if (I == 2)
        name = QStringLiteral("EAN13");
    const QString path = adminFilePath(FExeDir, name + QStringLiteral(".COD"));
    if (!path.isEmpty())
        S.append(readAdminFile(path));
}

// Works like createBarkodPrintStream with one fixed file: the same three members are reset first,
// and a missing LOGO.COD leaves S unchanged.
void TvlUniversalDataMod::createDizaynImageStream(QByteArray& S)
{
    FCurrentFaturaBelgeNo.clear();
    FCurrentTahsilatBelgeNo.clear();
    FCurrentCariID = -1;
    const QString path = adminFilePath(FExeDir, QStringLiteral("LOGO.COD"));
    if (!path.isEmpty())
        S.append(readAdminFile(path));
}

// A missing store or a missing table counts as 0 designs; a store that exists but cannot be read
// throws instead, so a read failure is not mistaken for "no designs".
qint32 TvlUniversalDataMod::PrinterDesignCount()
{
    // The name is joined without a separator, so FExeDir must already end with one.
    const QString path = FExeDir + QStringLiteral("VELMORA.DB");
    if (!QFileInfo::exists(path))
        return 0;
    try {
        // Read-only opening does not create the file if it is gone by now, and the timeout makes
        // SQLite wait up to 5 seconds for a lock before it reports the store as busy.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY, kStoreBusyTimeoutMs);
        // Without this test the SELECT on a missing table would throw and be reported as a read
        // error.
        if (!db.tableExists("TBLPRINTER"))
            return 0;
        return db.execAndGet("SELECT COUNT(*) FROM TBLPRINTER").getInt();
    } catch (const std::exception& e) {
        // throwStoreReadError does not return, which is why no value follows the catch block.
        throwStoreReadError(path, e);
    }
}

// Fills only the option fields of rec and leaves its other fields to the caller, who also supplies
// the commission. Counting the designs may throw when the store is unreadable, and rec is then
// only partly filled.
void TvlUniversalDataMod::setDeviceOptions(records::TSendData& rec, double commission)
{
    rec.FBayrak = bayrakKodCount(FExeDir);
    rec.FDizayn = PrinterDesignCount();
    // The record holds numbers, so the boolean options travel as 1 or 0; the others are copied as
    // they are.
    rec.FKrediKartTahsilatFiyatDegistir = FKrediKartTahsilatFiyatDegistir ? 1 : 0;
    rec.FKrediKartTahsilatFiyatGrubu = FKrediKartTahsilatFiyatGrubu;
    rec.FGPSDogrulama = FGPSDogrulama;
    rec.FBorcVadesi = FBorcVadesi ? 1 : 0;
    rec.FIstenenVadeGunu = FIstenenVadeGunu;
    rec.FKredKartKomisyonu = commission;
}

// Returns true only when the store has a row for PID. False means no store, no table or no row,
// and the caller then holds the defaults.
bool TvlUniversalDataMod::ReadDepoKasa(qint32 PID, qint32& DepoID, qint32& KasaID)
{
    // Set before anything can return or throw, so both outputs have a value on every way out.
    DepoID = 1;
    KasaID = 1;
    const QString path = FExeDir + QStringLiteral("VELMORA.DB");
    if (!QFileInfo::exists(path))
        return false;
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY, kStoreBusyTimeoutMs);
        if (!db.tableExists("TBLYETKILER"))
            return false;
        SQLite::Statement q(db, "SELECT DEPOID, KASAID FROM TBLYETKILER WHERE PERSONELID = ?");
        q.bind(1, PID);
        // Only the first matching row is read; further rows for the same PERSONELID have no
        // effect.
        if (!q.executeStep())
            return false;
        // SQLite reads NULL as the integer 0, so a row with an empty column gives 0 there, not the
        // default 1.
        DepoID = q.getColumn(0).getInt();
        KasaID = q.getColumn(1).getInt();
        return true;
    } catch (const std::exception& e) {
        throwStoreReadError(path, e);
    }
}

// Stock counts go into text files, not into the ERP. A count sent again
// with the same content finds its file and writes nothing new; a different
// count in the same minute gets a name of its own. A name too long for a
// file name is kept whole beside the count.
void TvlUniversalDataMod::ReadSayim(const QString& Adi, const QByteArray& S)
{
    // The folder is made before the check for an empty stream, so an empty upload still creates
    // it. mkpath also succeeds when the folder is already there.
    const QString dir = FExeDir + QStringLiteral("SAYIMLAR");
    if (!QDir().mkpath(dir))
        throw ServerFileError(QStringLiteral("cannot create the folder %1").arg(dir),
                              QStringLiteral("cannot create the folder for stock counts"));
    if (S.isEmpty())
        return;
    // The whole stream is decoded before a file is touched, so a malformed one leaves no
    // half-written count.
    const auto rows = records::readRecordsExact<records::TSayimRecord>(S);
    const SayimFileName name = sayimFileName(Adi, vl::Clock::now());
    QString text;
    // One text line per record: the padded code, the separator, the quantity. An 8-character
    // barcode takes up 13 places, so the separator stands in the same column as after a 13-digit
    // one.
    for (const auto& r : rows)
        text += sayimCode(r.STOKID, records::WideArrayToStr(r.BARKOD)) + FBarkodSeperatorForSayim
            + records::FloatSqlStr(r.MIKTAR) + kScriptLineBreak;
    // The returned path is that of the count actually found or written, so the full name below
    // lands beside the right file even when this count got a name of its own.
    const QString path = writeNewFile(dir, name.stem, QString(), text.toUtf8(), true);
    if (!name.cut)
        return;
    // Written after the count, so a resend after a failure here finds the
    // count and writes the name again.
    QFile full(path + kSayimFullNameSuffix);
    // Kept as bytes because write() reports bytes: a letter such as "ş" is one character but two
    // bytes in UTF-8, so comparing with Adi.size() would report false failures.
    const QByteArray whole = Adi.toUtf8();
    // The flush belongs to the test: QFile buffers, so a full disk may only show up there.
    // Truncate lets a resend replace what an earlier try left.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Truncate) || full.write(whole) != whole.size() || !full.flush())
        throw ServerFileError(
            QStringLiteral("cannot write %1: %2").arg(full.fileName(), full.errorString()),
            QStringLiteral("cannot write the stock count's name beside it: %1").arg(full.errorString()));
}

// Pads the barcode with spaces to at least 13 characters: 8 characters get 5 spaces, 13 or more
// stay as they are, and nothing is cut. The stock key plays no part in the code.
QString TvlUniversalDataMod::sayimCode(qint32, const QString& barkod)
{
    QString code = barkod;
    while (code.size() <= 12)
        code += QLatin1Char(' ');
    return code;
}

// The request lines point at their header by the key the database gave it
// (SCOPE_IDENTITY on SQL Server, the generator on Firebird), never by the
// highest key of the table.
void TvlUniversalDataMod::ReadTalep(const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TTalepBaslikRecord, records::TTalepSatirRecord>(S);
    const ErpDialect dia = dialect();
    const QString baslik = extraTable(QStringLiteral("TBLTALEPBASLIK"), true, true);
    const QString detay = extraTable(QStringLiteral("TBLTALEPDETAY"), true, true);
    const QDateTime tarih = records::fromDayNumber(doc.header.TARIH);
    QStringList lines;
    // A T-SQL variable lives only within its batch, so the header, the DECLARE and all lines must
    // be sent together. SCOPE_IDENTITY has to be read right after the header's insert, before a
    // line's insert can change it. DATEFORMAT makes the server read date texts day first.
    if (dia == ErpDialect::SqlServer) {
        lines << QStringLiteral("SET DATEFORMAT DMY")
              << QStringLiteral("INSERT INTO %1 (TARIH, PLASIYER, SENDSERVER) VALUES (%2, %3, 0)")
                     .arg(baslik, dateTimeLiteral(dia, tarih, TimePrecision::Date))
                     .arg(doc.header.PLASIYER)
              << QStringLiteral("DECLARE @BASLIKID INT = SCOPE_IDENTITY()");
        for (const auto& l : doc.lines)
            lines << QStringLiteral("INSERT INTO %1 (BASLIKID, STOKID, BIRIMID, MIKTAR) VALUES (@BASLIKID, %2, %3, %4)")
                         .arg(detay)
                         .arg(l.STOKID)
                         .arg(l.BIRIMID)
                         .arg(fixedSql(l.MIKTAR, 3));
    } else {
        // The key is drawn before the script is built, so it can stand in it as a plain number:
        // with key 57 the header gets ID 57 and every line BASLIKID 57. RDB$DATABASE has one row,
        // so the generator steps once. Generators ignore rollbacks, so a failed script leaves a
        // gap in the numbers.
        const qint64 key = GetDBValue(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                                          .arg(sqlIdentifier(baslik + QStringLiteral("_GEN"))),
                                      0)
                               .toLongLong();
        lines << QStringLiteral("INSERT INTO %1 (ID, TARIH, PLASIYER, SENDSERVER) VALUES (%2, %3, %4, 0);")
                     .arg(baslik)
                     .arg(key)
                     .arg(dateTimeLiteral(dia, tarih, TimePrecision::Date))
                     .arg(doc.header.PLASIYER);
        // Line IDs are drawn inside each insert, since nothing needs to know them afterwards.
        const QString generator = sqlIdentifier(detay + QStringLiteral("_GEN"));
        for (const auto& l : doc.lines)
            lines << QStringLiteral("INSERT INTO %1 (ID, BASLIKID, STOKID, BIRIMID, MIKTAR) "
                                    "VALUES (GEN_ID(%2, 1), %3, %4, %5, %6);")
                         .arg(detay, generator)
                         .arg(key)
                         .arg(l.STOKID)
                         .arg(l.BIRIMID)
                         .arg(fixedSql(l.MIKTAR, 3));
    }
    const QString script = lines.join(kScriptLineBreak);
    // Saving comes before running, so a script the database refuses has already been handed over
    // for keeping.
    saveScriptFile(getSaveFileName(QString::number(doc.header.PLASIYER), false), QStringLiteral("_TALEP.SQL"), script);
    ExecQuery(script, false);
}

// Builds the insert and the matching duplicate-log entry from one record and hands both to
// importLoggedRow, which does the import; ReadGPSData and ReadLOG follow the same path.
void TvlUniversalDataMod::ReadZiyaret(const QByteArray& S)
{
    const auto rec = singleUpload<records::TZiyaretRecord>(S);
    if (!rec)
        return;
    const ErpDialect dia = dialect();
    const QString table = extraTable(QStringLiteral("TBLVLZIYARET"), true, true);
    const QDateTime tarih = records::fromDayNumber(rec->TARIH);
    // The free text goes in with the last arg() call on purpose: a later call would take a "%1"
    // typed in the note for a place marker.
    const QString values = QStringLiteral("%1, %2, %3, %4")
                               .arg(dateTimeLiteral(dia, tarih, TimePrecision::Second))
                               .arg(rec->PLASIYER)
                               .arg(rec->CARIID)
                               .arg(multiLineText(dia, records::WideArrayToStr(rec->ACIKLAMA)));
    // Both arguments go in through one arg() call, which replaces all markers in a single pass, so
    // a "%2" inside values stays text. Only the Firebird form names ID and draws it from the
    // generator.
    const QString insert = dia == ErpDialect::SqlServer
        ? QStringLiteral("INSERT INTO %1 (TARIH, PERSONEL, CARIID, ACIKLAMA) VALUES (%2)").arg(table, values)
        : QStringLiteral("INSERT INTO %1 (ID, TARIH, PERSONEL, CARIID, ACIKLAMA) VALUES (GEN_ID(%2, 1), %3)")
              .arg(table, sqlIdentifier(table + QStringLiteral("_GEN")), values);
    // A visit has neither amount nor document number, so 0 and an empty number are logged, and the
    // entry keeps tarih in full although the insert writes it to the second.
    importLoggedRow(VLDataEntry{kZiyaretModul, rec->PLASIYER, rec->CARIID, tarih, 0, {}}, insert);
}

void TvlUniversalDataMod::ReadGPSData(const QByteArray& S)
{
    const auto rec = singleUpload<records::TGPSDataRecord>(S);
    if (!rec)
        return;
    const ErpDialect dia = dialect();
    const QString table = gpsDataTable();
    const QDateTime tarih = records::fromDayNumber(rec->TARIH);
    // The address shares the last arg() call with the coordinates, so a percent sign in it is not
    // taken for a marker. Six decimals of a degree are about 11 cm of latitude.
    const QString values = QStringLiteral("%1, %2, %3, %4, %5, %6")
                               .arg(dateTimeLiteral(dia, tarih, TimePrecision::Second))
                               .arg(rec->PLASIYER)
                               .arg(rec->CARIID)
                               .arg(fixedSql(rec->LONGITUDE, 6), fixedSql(rec->LATITUDE, 6),
                                    textLiteral(dia, records::WideArrayToStr(rec->ADRES)));
    const QString insert = dia == ErpDialect::SqlServer
        ? QStringLiteral("INSERT INTO %1 (TARIH, PLASIYER, CARIID, LONGITUDE, LATITUDE, ADRES) VALUES (%2)")
              .arg(table, values)
        : QStringLiteral("INSERT INTO %1 (ID, TARIH, PLASIYER, CARIID, LONGITUDE, LATITUDE, ADRES) "
                         "VALUES (GEN_ID(%2, 1), %3)")
              .arg(table, sqlIdentifier(table + QStringLiteral("_GEN")), values);
    importLoggedRow(VLDataEntry{kGPSModul, rec->PLASIYER, rec->CARIID, tarih, 0, {}}, insert);
}

// Passes false as the last flag, where the other extra tables here pass true.
QString TvlUniversalDataMod::gpsDataTable()
{
    return extraTable(QStringLiteral("TBLGPSDATA"), true, false);
}

void TvlUniversalDataMod::ReadLOG(const QByteArray& S)
{
    const auto rec = singleUpload<records::TLogRecord>(S);
    if (!rec)
        return;
    const ErpDialect dia = dialect();
    const QString table = extraTable(QStringLiteral("TBLLOG"), true, true);
    const QDateTime tarih = records::fromDayNumber(rec->TARIH);
    // An invalid QDateTime formats to an empty text, which SQL Server would accept as 1 January
    // 1900, so the row is refused before any SQL is built.
    if (!tarih.isValid())
        throw AdapterError(QStringLiteral("the log row's date is not valid"));
    // The activity log keeps the minute only (no seconds): its reports show
    // the date and the time to the minute.
    const QString time = dia == ErpDialect::SqlServer
        ? QLatin1Char('\'') + tarih.toString(QStringLiteral("dd.MM.yyyy  HH:mm")) + QLatin1Char('\'')
        : dateTimeLiteral(dia, tarih, TimePrecision::Minute);
    // The values stand in the order of the column list below; a change to one needs the same
    // change to the other.
    const QString values = QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9")
                               .arg(rec->ISLEM)
                               .arg(rec->MODUL)
                               .arg(time)
                               .arg(rec->PLASIYER)
                               .arg(rec->CARIID)
                               .arg(fixedSql(rec->ISLEMTUTARI, 2), fixedSql(rec->LONGITUDE, 6),
                                    fixedSql(rec->LATITUDE, 6), fixedSql(rec->TOPLAMMIKTAR, 2));
    const QString columns =
        QStringLiteral("ISLEM, MODUL, TARIH, PLASIYER, CARIID, ISLEMTUTARI, LONGITUDE, LATITUDE, TOPLAMMIKTAR");
    // ID and its generator come in only for Firebird; the nine shared columns and values are the
    // same in both forms.
    const QString insert = dia == ErpDialect::SqlServer
        ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values)
        : QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (GEN_ID(%3, 1), %4)")
              .arg(table, columns, extraTableGenerator(QStringLiteral("TBLLOG"), true, true), values);
    // The device stamps its log rows to the minute: two rows of one minute
    // for one customer are told apart by what they record (the operation,
    // the module, the amount and the quantity); only a resend matches in all.
    const QString kind = QStringLiteral("%1/%2/%3/%4")
                             .arg(rec->ISLEM)
                             .arg(rec->MODUL)
                             .arg(fixedSql(rec->ISLEMTUTARI, 2), fixedSql(rec->TOPLAMMIKTAR, 2));
    // kind travels in the place of the document number, and the amount is already part of it, so
    // the entry's own amount stays 0.
    importLoggedRow(VLDataEntry{kLogModul, rec->PLASIYER, rec->CARIID, tarih, 0, kind}, insert);
}

// Vehicle loading: a header of 1168 bytes (driver, plate, mobile phone,
// departure time) and lines of 16 bytes (external key, quantity).
void TvlUniversalDataMod::ReadAracYukleme(const QByteArray& S)
{
    // The driver starts at byte 0, the plate at 512, the phone at 1024 and the departure time at
    // 1160; its 8 bytes end the header at 1168.
    constexpr qsizetype kHead = 1168;
    constexpr qsizetype kLine = 16;
    if (S.isEmpty())
        return;
    // At least one line is required, so the shortest valid stream has 1184 bytes; 1200 is a header
    // with two lines, and 1190 is refused. All the copies below rely on this check to stay inside
    // the buffer.
    if (S.size() < kHead + kLine || (S.size() - kHead) % kLine != 0)
        throw records::WireError(QStringLiteral("vehicle loading stream of %1 bytes: a %2-byte header and whole "
                                                "%3-byte lines expected")
                                     .arg(S.size())
                                     .arg(kHead)
                                     .arg(kLine));
    records::TString255 sofor;
    records::TString255 plaka;
    records::TString64 ceptel;
    double cikis = 0;
    // Copied with memcpy because the byte buffer promises no alignment for wider types such as
    // double.
    std::memcpy(&sofor, S.constData(), sizeof sofor);
    std::memcpy(&plaka, S.constData() + 512, sizeof plaka);
    std::memcpy(&ceptel, S.constData() + 1024, sizeof ceptel);
    std::memcpy(&cikis, S.constData() + 1160, sizeof cikis);
    const ErpDialect dia = dialect();
    const QString prefix = GetTablePrefixForAracYukleme();
    const QString baslik = sqlIdentifier(prefix + QStringLiteral("TBLARACYUKLEMEBASLIK"));
    const QString detay = sqlIdentifier(prefix + QStringLiteral("TBLARACYUKLEMEDETAY"));
    // All four texts go in with one arg() call, so a percent sign in a name or plate is left
    // alone.
    const QString head =
        QStringLiteral("%1, %2, %3, %4")
            .arg(textLiteral(dia, records::WideArrayToStr(sofor)), textLiteral(dia, records::WideArrayToStr(plaka)),
                 textLiteral(dia, records::ShortWideArrayToStr(ceptel)),
                 dateTimeLiteral(dia, records::fromDayNumber(cikis), TimePrecision::Minute));
    QStringList lines;
    // key is SQL text, not a number: the variable's name on SQL Server, the drawn number on
    // Firebird. lineKey stays empty on SQL Server, and the loop below uses that to leave out the
    // ID column.
    QString key;
    QString lineKey;
    if (dia == ErpDialect::SqlServer) {
        lines << QStringLiteral("SET DATEFORMAT DMY")
              << QStringLiteral("INSERT INTO %1 (SOFOR, PLAKA, CEPTEL, CIKISTARIHI) VALUES (%2)").arg(baslik, head)
              << QStringLiteral("DECLARE @BASLIKID INT = SCOPE_IDENTITY()");
        key = QStringLiteral("@BASLIKID");
    } else {
        key = QString::number(GetDBValue(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                                             .arg(sqlIdentifier(baslik + QStringLiteral("_GEN"))),
                                         0)
                                  .toLongLong());
        lines << QStringLiteral("INSERT INTO %1 (ID, SOFOR, PLAKA, CEPTEL, CIKISTARIHI) VALUES (%2, %3);")
                     .arg(baslik, key, head);
        lineKey = QStringLiteral("GEN_ID(%1, 1), ").arg(sqlIdentifier(detay + QStringLiteral("_GEN")));
    }
    // The size check guarantees whole lines, so the last step lands exactly on the end of the
    // stream.
    for (qsizetype off = kHead; off < S.size(); off += kLine) {
        qint32 externalId = 0;
        double miktar = 0;
        std::memcpy(&externalId, S.constData() + off, sizeof externalId);
        // The quantity starts at byte 8 of the line; bytes 4 to 7 after the key are skipped.
        std::memcpy(&miktar, S.constData() + off + 8, sizeof miktar);
        // With header key 57, external key 9 and quantity 2.5, Firebird gets a generated ID
        // followed by 57, 9 and the quantity, closed by a semicolon; SQL Server gets @BASLIKID in
        // place of 57, with no ID and no semicolon.
        lines << QStringLiteral("INSERT INTO %1 (%2BASLIKID, EXTERNALID, MIKTAR) VALUES (%3%4, %5, %6)%7")
                     .arg(detay, lineKey.isEmpty() ? QString() : QStringLiteral("ID, "), lineKey, key)
                     .arg(externalId)
                     .arg(fixedSql(miktar, 4), dia == ErpDialect::SqlServer ? QString() : QStringLiteral(";"));
    }
    // Sent as one text, because @BASLIKID is unknown outside the batch that declares it.
    ExecQuery(lines.join(kScriptLineBreak), false);
}

// Builds the query and leaves the filling to ReadAndFillDataSet. Table and field names pass
// through sqlIdentifier, but sWhere is added as it stands, so it must be a finished condition with
// its values already quoted.
void TvlUniversalDataMod::ReadAndFill(const QString& FTableName, const QString& FFieldName, FillList& strs,
                                      const QString& sWhere, bool bClear, bool bAddIDObject,
                                      const QString& sObjectFldName)
{
    // The same test stands in ReadAndFillDataSet and the two must agree, or the object would be
    // read from a column the query did not select.
    const bool withObject = bAddIDObject && !sObjectFldName.isEmpty();
    // DISTINCT covers the whole row despite the brackets, so with an object column one text may
    // come back several times with different objects.
    QString sql = QStringLiteral("Select Distinct(") + sqlIdentifier(FFieldName) + QLatin1Char(')');
    if (withObject)
        sql += QStringLiteral(", ") + sqlIdentifier(sObjectFldName);
    sql += QStringLiteral(" from ") + sqlIdentifier(FTableName);
    if (!sWhere.isEmpty())
        sql += QStringLiteral(" Where ") + sWhere;
    ReadAndFillDataSet(openQ(sql), FFieldName, strs, bClear, bAddIDObject, sObjectFldName);
}

void TvlUniversalDataMod::ReadAndFillDataSet(const QueryRows& DataSet, const QString& FFieldName, FillList& strs,
                                             bool bClear, bool bAddIDObject, const QString& sObjectFldName)
{
    const bool withObject = bAddIDObject && !sObjectFldName.isEmpty();
    // Without bClear the entries already in strs stay and also count as known, so their texts are
    // not added again.
    if (bClear)
        strs.clear();
    for (const QSqlRecord& row : DataSet) {
        const QString text = row.value(FFieldName).toString();
        // The first row for a text wins: rows A/1, A/2 and B/3 give A with 1 and B with 3. The
        // comparison is case-sensitive, and a NULL text counts as an empty one.
        const bool known = std::any_of(strs.cbegin(), strs.cend(), [&text](const auto& p) { return p.first == text; });
        if (!known)
            strs.append({text, withObject ? row.value(sObjectFldName) : QVariant()});
    }
}

} // namespace vl::server
