// The document import protocol: the duplicate log TBLVLONLINEDATA, the ERP
// look-up, the script files of an import and the day-end comparison.

#include "adapters/base/TvlUniversalDataMod.h"

#include "adapters/base/LastFailedCollection.h"
#include "adapters/base/ScriptRejected.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "core/Error.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

namespace vl::server {

// Several kinds may share a code: ftSatis and ftStokCikis both give 12, so a code cannot be turned
// back into its kind. There is no default case, and a value outside the listed ones falls through
// to -1.
qint32 TvlUniversalDataMod::faturaModul(TFaturaTip tip)
{
    switch (tip) {
    case TFaturaTip::ftAlis: return 13;
    case TFaturaTip::ftSatis: return 12;
    case TFaturaTip::ftAlisIade: return 15;
    case TFaturaTip::ftSatisIade: return 14;
    case TFaturaTip::ftAlisIrsaliye: return 73;
    case TFaturaTip::ftSatisIrsaliye: return 72;
    case TFaturaTip::ftAlinanSiparis: return 43;
    case TFaturaTip::ftVerilenSiparis: return 44;
    case TFaturaTip::ftStokCikis: return 12;
    }
    return -1;
}

// Its codes 18, 70 and 110 do not occur in GunSOnuToModul, so the day-end comparison has no row
// type for these movements.
qint32 TvlUniversalDataMod::depoHareketModul(TDepoHareketTip tip)
{
    switch (tip) {
    case TDepoHareketTip::dhtDepoHareket: return 18;
    case TDepoHareketTip::dhtDepoKabul: return 70;
    case TDepoHareketTip::dhtStokHareket: return 110;
    }
    return -1;
}

// Maps the device's row type to the codes faturaModul uses, so both sides name a document alike:
// type 2 gives 14, as ftSatisIade does. Types 1 and 10 both give 12, and an unknown type gives -1.
qint32 TvlUniversalDataMod::GunSOnuToModul(qint32 G)
{
    switch (G) {
    case 1: return 12;
    case 2: return 14;
    case 3: return 72;
    case 4: return 13;
    case 5: return 15;
    case 6: return 73;
    case 7: return 43;
    case 8: return 44;
    case 9: return 9;
    case 10: return 12;
    default: return -1;
    }
}

// The text must depend on nothing but the entry and istiyor, because importDocument searches a
// script for this exact string. A change of spacing or column order here also affects scripts that
// carry the row.
QString TvlUniversalDataMod::vlDataInsert(const VLDataEntry& d, qint32 istiyor)
{
    const ErpDialect dia = dialect();
    const QString table = extraTable(QStringLiteral("TBLVLONLINEDATA"), false, true);
    // The document number is the only free text and is filled in last, so a "%1" inside it is not
    // taken for a placeholder. The two-argument arg calls below replace in one pass for the same
    // reason.
    const QString values = QStringLiteral("%1, %2, %3, %4, %5, %6, %7")
                               .arg(d.modul)
                               .arg(d.personel)
                               .arg(d.cari)
                               .arg(dateTimeLiteral(dia, d.tarih, TimePrecision::Millisecond), fixedSql(d.tutar, 4))
                               .arg(istiyor)
                               .arg(textLiteral(dia, d.belgeNo));
    if (dia == ErpDialect::SqlServer)
        return QStringLiteral("INSERT INTO %1 (MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO) VALUES (%2)")
            .arg(table, values);
    // This dialect gets its ID from the generator named after the table plus _GEN. GEN_ID advances
    // it when the statement runs, so building the text uses up no number.
    return QStringLiteral("INSERT INTO %1 (ID, MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO) "
                          "VALUES (GEN_ID(%2, 1), %3)")
        .arg(table, sqlIdentifier(table + QStringLiteral("_GEN")), values);
}

void TvlUniversalDataMod::saveVLData(const VLDataEntry& d, qint32 FIstiyor)
{
    const QString insert = vlDataInsert(d, FIstiyor);
    // The date order is set in the same batch as the insert, so the literal does not depend on the
    // session's language setting.
    ExecQuery(dialect() == ErpDialect::SqlServer ? QStringLiteral("SET DATEFORMAT DMY") + kScriptLineBreak + insert
                                                 : insert,
              false);
}

bool TvlUniversalDataMod::checkVLDataExist(const VLDataEntry& d, VLTimeMatch match, bool checkFromVLData)
{
    // With checkFromVLData false the ERP is asked instead, and neither the match mode nor the
    // document number plays a part.
    if (!checkFromVLData)
        return checkVLBelgeExist(d.modul, d.personel, d.cari, d.tarih, d.tutar);
    const ErpDialect dia = dialect();
    const QString table = extraTable(QStringLiteral("TBLVLONLINEDATA"), false, true);
    // A comparison with NULL is never true, so COALESCE lets a row stored without a document
    // number match an entry that has none. The amount is rendered as in vlDataInsert, so both
    // sides compare alike.
    const QString same = QStringLiteral("MODUL = %1 AND PERSONEL = %2 AND CARIID = %3 AND TUTAR = %4 "
                                        "AND COALESCE(BELGENO, %5) = %6")
                             .arg(d.modul)
                             .arg(d.personel)
                             .arg(d.cari)
                             .arg(fixedSql(d.tutar, 4), textLiteral(dia, QString()), textLiteral(dia, d.belgeNo));
    QString sql;
    if (dia == ErpDialect::SqlServer) {
        if (match == VLTimeMatch::SameMinute) {
            // Style 100 renders a time to the minute: seconds do not count.
            sql = QStringLiteral("SET DATEFORMAT DMY") + kScriptLineBreak + QStringLiteral("DECLARE @T DateTime = ")
                + dateTimeLiteral(dia, d.tarih, TimePrecision::Minute) + kScriptLineBreak
                + QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND CONVERT(VARCHAR, TARIH, 100) = "
                                 "CONVERT(VARCHAR, @T, 100)")
                      .arg(table, same);
        } else {
            sql = QStringLiteral("SET DATEFORMAT DMY") + kScriptLineBreak
                + QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND TARIH = %3")
                      .arg(table, same, dateTimeLiteral(dia, d.tarih, TimePrecision::Millisecond));
        }
    } else if (match == VLTimeMatch::SameMinute) {
        // Builds a half-open minute: 14:35:42 becomes from 14:35:00 up to but not including
        // 14:36:00, so 14:35:59.999 still matches. Adding 60 seconds to the full date also carries
        // 23:59 into the next day.
        const QTime t = d.tarih.time();
        const QDateTime minute(d.tarih.date(), QTime(t.hour(), t.minute()), d.tarih.timeSpec());
        sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND TARIH >= %3 AND TARIH < %4")
                  .arg(table, same, dateTimeLiteral(dia, minute, TimePrecision::Minute),
                       dateTimeLiteral(dia, minute.addSecs(60), TimePrecision::Minute));
    } else {
        sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND TARIH = %3")
                  .arg(table, same, dateTimeLiteral(dia, d.tarih, TimePrecision::Millisecond));
    }
    return GetDBValue(sql, 0).toInt() > 0;
}

// The base cannot look into an ERP and answers that the document is there. Under LogAndErp the log
// then decides alone, and createGunSonu reports no row as missing until an adapter overrides this.
bool TvlUniversalDataMod::checkVLBelgeExist(qint32, qint32, qint32, const QDateTime&, double)
{
    return true;
}

// Adds a last-failed record to importDocument for errors other than a rejected script, and passes
// every caught exception on. The outcome is dropped, so the caller cannot tell a duplicate from a
// run.
void TvlUniversalDataMod::importCollection(const ImportScript& import)
{
    try {
        importDocument(import);
    } catch (const ScriptRejected&) {
        throw;
    } catch (const std::exception& e) {
        saveLastFailedCollection(FExeDir, import.script, messageOf(e));
        throw;
    }
}

// Under LogAndErp a document counts as a duplicate only when the log
// already held it before this arrival (a resend: same device number too)
// and the ERP has it; a first arrival always runs. Under LogInScript the log
// holds exactly the documents that committed, so it decides alone.
TvlUniversalDataMod::ImportOutcome TvlUniversalDataMod::importDocument(const ImportScript& import)
{
    const VLDataEntry& d = import.document;
    const QString prefix = QString::number(d.personel);
    const bool inScript = import.rule == DuplicateRule::LogInScript;
    bool running = false;
    try {
        // Checked even when duplicate checks are off: a script that commits without its log row
        // would not be recognised when it is sent again.
        if (inScript && !import.script.contains(vlDataInsert(d, import.istiyor)))
            throw AdapterError(
                QStringLiteral("the import script of module %1 does not carry its duplicate-log row").arg(d.modul));
        bool duplicate = false;
        if (FCheckBelge || import.checkAlways) {
            // Has to come before saveVLData, or the row written for this arrival would be found
            // and a first arrival would look like a resend.
            const bool logged = checkVLDataExist(d, VLTimeMatch::SameMinute, true);
            if (inScript) {
                duplicate = logged;
            } else {
                // This row is stored before the script runs and stays if the script fails. On the
                // next try logged is true, but the ERP lacks the document, so it runs again.
                if (!logged)
                    saveVLData(d, import.istiyor);
                duplicate = logged && checkVLDataExist(d, VLTimeMatch::SameMinute, false);
            }
        }
        const QString base = getSaveFileName(prefix, false);
        if (duplicate) {
            saveScriptFile(base, import.duplicateSuffix, import.script);
            return ImportOutcome::Duplicate;
        }
        // Written before execution, so the text is on disk whatever the ERP does with it.
        saveScriptFile(base, import.runSuffix, import.script);
        // Tells the handler which ScriptRejected it has: one from the log insert or a look-up
        // comes while this is still false, and then the document script is saved there.
        running = true;
        ExecQuery(import.script, false);
        return ImportOutcome::Ran;
    } catch (const ScriptRejected& e) {
        // The refused document script itself is already under SQL/HATA.
        if (!running)
            saveFailedScript(prefix, import.script, e.message());
        throw;
    } catch (const std::exception& e) {
        saveFailedScript(prefix, import.script, messageOf(e));
        throw;
    }
}

// Puts the row and its log entry into one script and looks for an exact time match, so two rows
// within the same minute both count.
void TvlUniversalDataMod::importLoggedRow(const VLDataEntry& entry, const QString& insert)
{
    const bool tsql = dialect() == ErpDialect::SqlServer;
    const QString end = tsql ? QString() : QStringLiteral(";");
    const QString prefix = QString::number(entry.personel);
    // Starts as the bare insert so that a failure while the full script is being built still has
    // text to save.
    QString script = insert;
    bool running = false;
    try {
        script = (tsql ? QStringLiteral("SET DATEFORMAT DMY") + kScriptLineBreak : QString()) + insert + end
            + kScriptLineBreak + vlDataInsert(entry, 0) + end;
        // A resend of a row already stored: the log row commits with it.
        if (checkVLDataExist(entry, VLTimeMatch::Exact, true))
            return;
        saveScriptFile(getSaveFileName(prefix, false), QStringLiteral(".SQL"), script);
        running = true;
        ExecQuery(script, false);
    } catch (const ScriptRejected& e) {
        if (!running)
            saveFailedScript(prefix, script, e.message());
        throw;
    } catch (const std::exception& e) {
        saveFailedScript(prefix, script, messageOf(e));
        throw;
    }
}

// The device sends whole rows; a ragged tail means another layout, so the
// stream is refused before the ERP is asked about any of it. An empty stream
// has nothing to check.
void TvlUniversalDataMod::createGunSonu(qint32 P, const QByteArray& I, QByteArray& O)
{
    if (I.isEmpty())
        return;
    // Rows are collected apart and appended at the end, so an exception midway leaves O as it was.
    QByteArray missing;
    for (const auto& row : records::readRecordsExact<records::TGunSonuRecord>(I)) {
        VLDataEntry d;
        d.modul = GunSOnuToModul(row.TIP);
        d.personel = P;
        d.cari = row.CARIID;
        d.tarih = records::fromDayNumber(row.KAYITTARIHI);
        d.tutar = row.TUTARI;
        // Asks the ERP, not the log, so a document that was logged but never stored is still
        // reported back to the device.
        if (!checkVLDataExist(d, VLTimeMatch::SameMinute, false))
            records::appendRecord(missing, row);
    }
    O.append(missing);
}

} // namespace vl::server
