/*
 * Runs a query through a list layout into a single page, which is saved as text, handed on and
 * kept for CreateStrings. CreateData opens FQuery; Print then puts the header, one detail per row
 * and the summary, while FCurLine moves down and FGiren and FCikan sum up along the way. The row
 * loop has no page break. Print does not set the two sums back, so a second Print on the same
 * object would add to them.
 */
#include "client/printing/TGenelRaporPrinter.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientPaths.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/DateTexts.h"
#include "client/printing/PrintFiles.h"
#include "core/Clock.h"

#include <QDir>

namespace vl::client {

namespace {

// formatDatePicture takes mm as the month, whereas QDate::fromString in belgeTarih needs MM,
// because mm means minutes to Qt.
const QString kDateFormat = QStringLiteral("dd.mm.yyyy");

// The report builders write BELGETARIH as 'dd.mm.yyyy'; some reports hand
// the stored date on as the database holds it.
QDate belgeTarih(const QVariant& value)
{
    const QDate shown = QDate::fromString(Query::toText(value).trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (shown.isValid())
        return shown;
    const QDateTime stored = parseDbDateTime(value);
    if (!stored.isValid())
        throw ConvertError(QStringLiteral("\"%1\" geçerli bir tarih değil").arg(Query::toText(value)));
    return stored.date();
}

// A column the query lacks counts as 0, so reports without GIREN or CIKAN still print and sum.
double numberOr0(const Query& q, const QString& name)
{
    return q.hasField(name) ? q.asDouble(name) : 0;
}

QString textOrEmpty(const Query& q, const QString& name)
{
    return q.hasField(name) ? q.asString(name) : QString();
}

} // namespace

TGenelRaporPrinter::TGenelRaporPrinter(TvlDM& dm)
    : TDocGenerator(dm)
    , FQuery(dm.CreateQ())
{
    FLineCount = 80;
    FColCount = 80;
    const std::unique_ptr<Query> q = dm.CreateQ();
    dm.openQ(QStringLiteral("SELECT AD, SOYAD FROM TBLPERSONEL WHERE KARTNO = :K"), q.get(),
             {{QStringLiteral("K"), dm.activeUser().FPersonel}});
    // Without a matching person FPlasiyer stays empty, and code 11 then has no name to print.
    if (!q->eof())
        FPlasiyer = q->asString(QStringLiteral("AD")) + QLatin1Char(' ') + q->asString(QStringLiteral("SOYAD"));
}

// Defined here because the header only declares Query, and unique_ptr needs the complete type to
// delete it.
TGenelRaporPrinter::~TGenelRaporPrinter() = default;

void TGenelRaporPrinter::CreateData(const QString& SQ)
{
    // Blank SQL leaves FQuery as it was; if it was never opened, Print returns at once.
    if (!SQ.trimmed().isEmpty())
        dm().openQ(SQ, FQuery.get());
}

void TGenelRaporPrinter::Print()
{
    if (!FQuery->isOpen())
        return;
    LoadDesign();
    // With no start line known yet, the lowest of these items sets it: Y values 6, 6 and 7 give 7.
    if (FStartDetayLine == 0) {
        for (const auto& item : FDizaynList) {
            const int code = item.ISLEM;
            if (code == 9 || code == 12 || code == 68 || code == 202 || code == 203 || code == 204 || code == 210
                || code == 220)
                FStartDetayLine = qMax(FStartDetayLine, parse(item).Y);
        }
    }
    // Set after LoadDesign so that this value holds whatever the layout says.
    FOzetSatirBitince = true;
    CreatePage();
    FSatirNo = 0;
    FCurPage = 0;
    PrintHeader();
    FQuery->first();
    FCurLine = FStartDetayLine;
    for (; !FQuery->eof(); FQuery->next()) {
        PrintDetail();
        FCurLine += labelDialect() ? FSatirYuksekligi : 1;
    }
    PrintSummary();
    AfterSummary();
    QStringList& lines = FPage->lines();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // This changes the page's own lines, so what follows works on text that already ends in CR LF.
    // A writer that adds line ends itself has to strip these first, as
    // TDocumentToBlueTooth::printLine does.
    for (QString& line : lines)
        line += QStringLiteral("\r\n");
    const QString path = QDir(publicDownloadsFolder()).filePath(QString::fromLatin1(kSaveFileName));
    // A failed save only means that no path is shown; the page still goes on to FlushPage.
    if (writePrintFile(path, linesFileText(lines), dm().messages()))
        dm().messages().showMessage(path);
    FlushPage();
}

void TGenelRaporPrinter::CreateStrings(QStringList& SL) const
{
    SL.clear();
    if (FPage)
        SL = FPage->lines();
}

void TGenelRaporPrinter::PrintHeader()
{
    for (const auto& item : FDizaynList) {
        // Codes 202 to 204 and 210 are missing here because in this layout they are row columns,
        // unlike in TFaturaPrinter.
        switch (item.ISLEM) {
        case 68: PutLogo(item); break;
        case 200: PutText(item, QString(), 0); break;
        case 201: PutText(item, FRaporAdi, 0); break;
        case 228: PutText(item, formatDatePicture(kDateFormat, vl::Clock::now()), 0); break;
        case 229: PutText(item, formatDatePicture(QStringLiteral("hh:nn"), vl::Clock::now()), 0); break;
        default: break;
        }
    }
}

void TGenelRaporPrinter::PrintDetail()
{
    ++FSatirNo;
    if (FStartDetayLine == 0)
        FStartDetayLine = FSatirNo;
    const int offset = FCurLine - FStartDetayLine;
    const Query& row = *FQuery;
    const double giren = numberOr0(row, QStringLiteral("GIREN"));
    const double cikan = numberOr0(row, QStringLiteral("CIKAN"));
    FGiren += giren;
    FCikan += cikan;
    for (const auto& item : FDizaynList) {
        switch (item.ISLEM) {
        case 9: {
            const QString column = QStringLiteral("BELGETARIH");
            // A query without BELGETARIH prints today's date; a value that belgeTarih can read in
            // neither form ends the print with ConvertError.
            const QDate date = row.hasField(column) ? belgeTarih(row.value(column)) : vl::Clock::now().date();
            PutText(item, formatDatePicture(kDateFormat, QDateTime(date, QTime())), offset);
            break;
        }
        case 12: PutText(item, QString::number(FSatirNo), offset); break;
        case 202: PutText(item, textOrEmpty(row, QStringLiteral("ISLEM")), offset); break;
        case 203: PutText(item, textOrEmpty(row, QStringLiteral("ACIKLAMA")), offset); break;
        case 204: PutNumber(item, offset, giren); break;
        case 210: PutNumber(item, offset, cikan); break;
        case 220: PutText(item, textOrEmpty(row, QStringLiteral("BELGENO")), offset); break;
        default: break;
        }
    }
}

void TGenelRaporPrinter::PrintSummary()
{
    FLastLine = FCurLine;
    // The first of these items in layout order with a Y sets FSatirFark, not the topmost: Y values
    // 0, 12 and 10 give 12. If none has a Y, FSatirFark keeps its value.
    for (const auto& item : FDizaynList) {
        const int code = item.ISLEM;
        if (code != 11 && (code < 205 || code > 207))
            continue;
        const int y = parse(item).Y;
        if (y != 0) {
            FSatirFark = y;
            break;
        }
    }
    for (const auto& item : FDizaynList) {
        switch (item.ISLEM) {
        case 11: PutText(item, FPlasiyer, 0); break;
        case 205: PutText(item, QString(), 0); break;
        case 206: PutNumber(item, 0, FGiren); break;
        case 207: PutNumber(item, 0, FCikan); break;
        default: break;
        }
    }
}

} // namespace vl::client
