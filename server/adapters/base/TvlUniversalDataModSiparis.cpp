// The special print order: filled into the report template siparis.xml and
// kept as a PDF under Siparisler; nothing goes into the ERP.

#include "adapters/base/TvlUniversalDataMod.h"

#include "adapters/base/AdminTextFile.h"
#include "adapters/base/FileNames.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/FieldAccess.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "report/ReportError.h"
#include "report/ReportPdfWriter.h"

namespace vl::server {

namespace {

// Every field of the order under its own name; a date of day 0 is no date.
vl::ReportData orderData(const records::TMendilSiparisRecord& rec)
{
    vl::ReportData data;
    for (const records::FieldDesc& f : records::RecordTraits<records::TMendilSiparisRecord>::fields) {
        if (f.type == records::FieldType::Reserved)
            continue;
        const QString name = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        QVariant v = records::fieldValue(&rec, f);
        if (f.type == records::FieldType::DateTime)
            v = v.toDouble() == 0 ? QVariant() : QVariant(records::fromDayNumber(v.toDouble()));
        data.setValue(name, v);
    }
    return data;
}

} // namespace

void TvlUniversalDataMod::ReadMendilSiparis(const QByteArray& S)
{
    const QString templatePath = adminFilePath(FExeDir, QStringLiteral("siparis.xml"));
    if (templatePath.isEmpty())
        return;
    const auto rec = records::readSingleRecord<records::TMendilSiparisRecord>(S);
    const QString firma = records::WideArrayToStr(rec.FIRMAADI);
    QByteArray pdf;
    try {
        pdf = vl::ReportPdfWriter::render(vl::ReportTemplate::load(templatePath), orderData(rec), firma);
    } catch (const vl::ReportError& e) {
        throw AdapterError(QStringLiteral("the special order could not be drawn: ") + e.message());
    }
    QString dir = FExeDir + QStringLiteral("Siparisler");
    if (const auto folder = plainFileName(records::WideArrayToStr(rec.PLASIYERADI)))
        dir += QLatin1Char('/') + cutToBytes(*folder, kMostFileNameBytes);
    // A long customer name is cut to what a file name holds; the PDF has it whole.
    const QString today = QLatin1Char('_') + vl::Clock::today().toString(QStringLiteral("dd_MM_yyyy"));
    const QString suffix = QStringLiteral(".PDF");
    const QString plain = plainFileName(firma + today).value_or(today);
    const qsizetype room = kMostFileNameBytes - kNewFileNumberRoom - suffix.size() - today.size();
    writeNewFile(dir, cutToBytes(plain.chopped(today.size()), room) + today, suffix, pdf);
}

} // namespace vl::server
