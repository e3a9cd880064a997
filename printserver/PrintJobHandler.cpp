/*
 * Carries one received job from its raw block to the printer. handle() chooses a handler by the
 * command's kind, and that handler gives print() a rule for picking settings and a callback that
 * fills the report. print() then finds the template, loads it, adds the functions, fills, lays out
 * and outputs, in that order. The report and its datasets belong to the TDM shared by the
 * connections, so everything from loading on runs under its report lock. A Dropped outcome still
 * counts as success for the connection; a Failed one, or a document block that cannot be read,
 * ends it.
 */
#include "PrintJobHandler.h"

#include "JobDatasets.h"
#include "PrintOutput.h"
#include "TDM.h"

#include "core/AmountError.h"
#include "core/ServerLog.h"
#include "records/PrintBlocks.h"
#include "records/TextFields.h"
#include "records/WireError.h"
#include "report/ReportError.h"
#include "report/ReportLayout.h"
#include "settings/IniFile.h"

namespace vl::print {

using namespace vl::records;

PrintJobHandler::PrintJobHandler(TDM& dm)
    : m_dm(dm)
{
}

// job.command must point to a command, as it is dereferenced unchecked. A kind outside the three
// cases falls past the switch and ends the connection.
bool PrintJobHandler::handle(const PrintJobReader::Job& job, const QString& peer)
{
    switch (job.command->kind) {
    case PrintJobKind::Etiket: return HandleEtiket(job.block, peer);
    case PrintJobKind::DepoHareket: return HandleDepoHareket(job, peer);
    case PrintJobKind::Fatura: return HandleFatura(*job.command, job.block, peer);
    }
    return false;
}

// pick and fill are called before print() returns, so callers may capture locals by reference.
// fill runs after the template is loaded and with the lock held, which is what lets it write to
// m_dm.report() and m_dm.data().
PrintJobHandler::Outcome PrintJobHandler::print(const QString& what, const Pick& pick, bool preview, int copies,
                                                const std::function<void()>& fill)
{
    ServerLog& log = m_dm.log();
    try {
        // The settings object lives for this statement only; pick returns the two names by value.
        // Settings, template and printer are checked before the lock, so a job dropped here does
        // not wait for another one to print.
        const PrintServerSettings::Job settings = pick(PrintServerSettings(m_dm.programDir()));
        const QString path = m_dm.resolver().resolve(settings.templateName);
        if (path.isEmpty()) {
            log.warning(QStringLiteral("%1: dropped, the template \"%2\" does not exist in %3")
                            .arg(what, settings.templateName, m_dm.resolver().folderFor(settings.templateName)));
            return Outcome::Dropped;
        }
        const QString printer = settings.printer.isEmpty() ? m_dm.output().defaultPrinterName() : settings.printer;
        // A preview passes without a printer because it returns before the output is reached.
        if (printer.isEmpty() && !preview) {
            log.warning(
                QStringLiteral("%1: dropped, no printer is set and the system has no default printer").arg(what));
            return Outcome::Dropped;
        }
        // Held to the end of the try block, so output is covered as well as filling: a second job
        // cannot replace the report while this one is still being laid out or printed.
        const auto lock = m_dm.lockReport();
        m_dm.LoadReport(path);
        m_dm.AddExtraFunc();
        fill();
        PreparedReport report;
        // The first word becomes the title: "PRINTETIKET from ..., label 1 of 3" gives
        // "PRINTETIKET".
        report.title = what.section(QLatin1Char(' '), 0, 0);
        // Taken after fill(), so that the variables it set are part of what is laid out.
        report.report = m_dm.report();
        // A label asking for 3 copies gets 3; movements and documents pass 0 and get the count
        // stored in the template.
        report.copies = copies > 0 ? copies : report.report.copies;
        report.pages = layoutReport(report.report, m_dm.data());
        if (preview) {
            if (!m_dm.windows()) {
                log.warning(QStringLiteral("%1: the preview needs a screen").arg(what));
                return Outcome::Dropped;
            }
            // The lock stays held while the window is open, so other jobs wait until it closes.
            m_dm.windows()->preview(report);
            return Outcome::Printed;
        }
        const QString where = m_dm.output().print(report, printer);
        log.add(QStringLiteral("%1: printed on %2 (%3 page(s), %4 cop%5)")
                    .arg(what, where)
                    .arg(report.pages.size())
                    .arg(report.copies)
                    .arg(report.copies == 1 ? QStringLiteral("y") : QStringLiteral("ies")));
        return Outcome::Printed;
    } catch (const ReportError& e) {
        log.error(QStringLiteral("%1: dropped, the template failed: %2").arg(what, e.message()));
    } catch (const PrintOutputError& e) {
        log.error(QStringLiteral("%1: dropped, the printer failed: %2").arg(what, e.message()));
    } catch (const IniError& e) {
        log.error(QStringLiteral("%1: dropped, the settings cannot be read: %2").arg(what, e.message()));
    } catch (const AmountError& e) {
        log.error(QStringLiteral("%1: dropped, the document's amounts cannot be printed: %2").arg(what, e.message()));
    }
    // Reached from each catch above, after its log line. Other exception types are not caught and
    // leave print().
    return Outcome::Failed;
}

// Labels print in block order and the first failure stops the rest. A block without a whole label
// is only logged and returns true, so the connection goes on.
bool PrintJobHandler::HandleEtiket(const QByteArray& block, const QString& peer)
{
    const std::vector<TFiyatGor> labels = readEtiketBlock(block);
    if (labels.empty())
        m_dm.log().warning(
            QStringLiteral("PRINTETIKET from %1: no whole label in %2 bytes").arg(peer).arg(block.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const TFiyatGor& g = labels[i];
        const QString what =
            QStringLiteral("PRINTETIKET from %1, label %2 of %3").arg(peer).arg(i + 1).arg(labels.size());
        if (!PrintEtiket(WideArrayToStr(g.StokKodu), WideArrayToStr(g.Cinsi), false, g.kopyaSayisi, g.KDV, g.Carpan,
                         g.Fiyati, WideArrayToStr(g.BirimAdi), WideArrayToStr(g.Barkod), what))
            return false;
    }
    return true;
}

bool PrintJobHandler::PrintEtiket(const QString& StokKodu, const QString& Cinsi, bool Preview, int Copies, double KDV,
                                  double Carpan, double Fiyati, const QString& BirimAdi, const QString& Barkod,
                                  const QString& what)
{
    const Outcome outcome = print(what, &PrintServerSettings::etiket, Preview, Copies, [&] {
        ReportTemplate& r = m_dm.report();
        // A template without the variables prints as it stands.
        if (!r.variable(QStringLiteral("STOKKODU")))
            return;
        r.setVariable(QStringLiteral("STOKKODU"), StokKodu);
        r.setVariable(QStringLiteral("CINSI"), Cinsi);
        r.setVariable(QStringLiteral("BARKOD"), Barkod);
        r.setVariable(QStringLiteral("BIRIMADI"), BirimAdi);
        r.setVariable(QStringLiteral("FIYATI"), Fiyati);
        r.setVariable(QStringLiteral("CARPAN"), Carpan);
        r.setVariable(QStringLiteral("KDV"), KDV);
        // KDV is a percentage: a Fiyati of 12.45 with KDV 8 gives 12.45 * 1.08 = 13.446. Carpan
        // takes no part in it.
        r.setVariable(QStringLiteral("KDVLIFIYAT"), Fiyati * ((KDV + 100) / 100));
    });
    return outcome != Outcome::Failed;
}

// The result is ignored, since no connection depends on it; without windows print() logs a warning
// and drops the label.
void PrintJobHandler::testEtiket()
{
    PrintEtiket(QStringLiteral("Stok Kodu"), QStringLiteral("Cinsi"), true, 1, 8, 2.01, 12.45, QStringLiteral("KĞ"),
                QStringLiteral("8691234567890"), QStringLiteral("Test Etiket"));
}

bool PrintJobHandler::HandleDepoHareket(const PrintJobReader::Job& job, const QString& peer)
{
    const QString what = QStringLiteral("PRINTDEPOHAREKET from %1").arg(peer);
    const Outcome outcome = print(what, &PrintServerSettings::depoHareket, false, 0, [&] {
        FillDepoHareket(m_dm.data(), job.girisDepo, job.cikisDepo, job.block, job.personel);
    });
    return outcome != Outcome::Failed;
}

// The block is decoded before print() is called, because print() does not catch WireError; a bad
// block is logged here without the report lock being taken.
bool PrintJobHandler::HandleFatura(const PrintCommand& command, const QByteArray& block, const QString& peer)
{
    const QString what = QStringLiteral("%1 from %2").arg(command.name, peer);
    FaturaPrintStream doc;
    try {
        doc = FaturaPrintStream::read(block);
    } catch (const WireError& e) {
        m_dm.log().error(QStringLiteral("%1: dropped, %2").arg(what, e.message()));
        return false;
    }
    const QString prefix = command.templatePrefix;
    // The prefix selects the keys: SATIS reads SATISDIZAYN for the template and SATISYAZICI for
    // the printer.
    const Pick pick = [&](const PrintServerSettings& s) { return s.fatura(prefix); };
    const Outcome outcome = print(what, pick, false, 0, [&] {
        ReadCariBlock(m_dm.data(), doc.cari);
        ReadFaturaBaslik(m_dm.data(), doc.fatura);
        ReadKdvMatrah(m_dm.data(), doc.kdvMatrahlari);
        ReadFaturaDetay(m_dm.data(), doc.satirlar);
    });
    return outcome != Outcome::Failed;
}

} // namespace vl::print
