#pragma once

// What the print server does with a job once its block has arrived and the
// reply has gone out: labels, warehouse movements and documents, each
// filled into the report, laid out and printed on the printer its settings
// name. The settings file and the template are read afresh for every print.
//
// Every job leaves one line in the log: printed (where), or dropped (why:
// no template, no printer, a template or printer that failed, a document
// whose amounts cannot be counted in kuruş). A drop for
// a missing template keeps the connection; any other failure ends it, as
// the return value says. Runs on the connection's thread (the test label on
// the main thread) and takes the report lock for each print.

#include "printjob/PrintJobReader.h"

#include "PrintServerSettings.h"

#include <QString>

#include <functional>

namespace vl::print {

class TDM;

class PrintJobHandler {
public:
    // dm must outlive the handler.
    explicit PrintJobHandler(TDM& dm);

    // false when the connection must end.
    bool handle(const PrintJobReader::Job& job, const QString& peer);

    bool HandleEtiket(const QByteArray& block, const QString& peer);
    bool PrintEtiket(const QString& StokKodu, const QString& Cinsi, bool Preview, int Copies, double KDV, double Carpan,
                     double Fiyati, const QString& BirimAdi, const QString& Barkod, const QString& what);
    bool HandleDepoHareket(const PrintJobReader::Job& job, const QString& peer);
    bool HandleFatura(const PrintCommand& command, const QByteArray& block, const QString& peer);

    // "Test Etiket": a sample label in the preview (main thread, windows needed).
    void testEtiket();

private:
    enum class Outcome { Printed, Dropped, Failed };

    // Loads the job's template, lets fill set what the kind needs, lays it
    // out and prints it (or previews it); logs what happened.
    using Pick = std::function<PrintServerSettings::Job(const PrintServerSettings&)>;
    Outcome print(const QString& what, const Pick& pick, bool preview, int copies, const std::function<void()>& fill);

    TDM& m_dm;
};

} // namespace vl::print
