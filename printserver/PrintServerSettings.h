#pragma once

// What the print server reads from VELMORA.DAT in its program folder. The
// file is read afresh for every job, so a change made in the settings dialog
// or by hand counts from the next job on; a missing file or key gives the
// defaults below. Not thread-safe itself: read one per job.
//
//   [ETIKET]      DOSYAADI (program folder + "Etiket.Fr3"), YAZICI
//   [DEPOHAREKET] DOSYAADI ("DepoHareket.Fr3"), YAZICI
//   [FATURA]      <p>DIZAYN ("Fatura.Fr3"), <p>YAZICI for p = SATIS, ALIS,
//                 SATISIRSALIYE, ALISIRSALIYE, SATISIADE, ALISIADE
//   [GENEL]       RAPORDIZINI (the program folder), MAXBLOCKMB (64),
//                 ALLOWEDCLIENTS (loopback and the host's own subnets)
// A missing or empty YAZICI means the system's default printer.

#include "settings/IniFile.h"

#include <QString>

#include <memory>
#include <optional>

namespace vl::print {

class PrintServerSettings {
public:
    static constexpr int kDefaultMaxBlockMb = 64;

    struct Job {
        QString templateName;
        QString printer; // empty: the system's default printer
    };

    // programDir ends with '/'. Throws IniError when the file exists but
    // cannot be read.
    explicit PrintServerSettings(const QString& programDir);

    static QString fileIn(const QString& programDir);

    Job etiket() const;
    Job depoHareket() const;
    // prefix: SATIS, ALIS, ... as the job's command names it.
    Job fatura(const QString& prefix) const;
    // The job one section's two keys name ([FATURA] SATISDIZAYN and
    // SATISYAZICI), with that section's default template: the one rule
    // behind the three above, which the settings dialog shows as well.
    Job job(const QString& section, const QString& templateKey, const QString& printerKey) const;

    // The report folder, ending with '/'.
    QString reportDir() const;
    qint64 maxBlockBytes() const;
    // The ALLOWEDCLIENTS list, or nullopt when the key is absent.
    std::optional<QString> allowedClients() const;

private:
    QString defaultTemplate(const QString& section) const;

    QString m_programDir;
    std::unique_ptr<IniFile> m_ini;
};

} // namespace vl::print
