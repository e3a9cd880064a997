/*
 * Turns layout items and data values into one page of text or label commands and hands it to the
 * writer. LoadDesign must run first, because it sets the dialect flags that the later steps branch
 * on; CreatePage must then make FPage before anything is put on it. PutText and PutNumber record
 * the lowest position they meet in FZPLPageHeight, from which FlushPage states the label's size,
 * so the page is framed only after its last field.
 */
#include "client/printing/TDocGenerator.h"

#include "client/core/db/TvlDM.h"
#include "client/core/texts/NumberTexts.h"
#include "client/printing/LayoutRows.h"
#include "client/printing/PrintLayoutTexts.h"
#include "client/printing/PrinterEscapes.h"
#include "client/printing/TDocumentWriter.h"
#include "core/Sleeper.h"
#include "records/TextFields.h"

namespace vl::client {

namespace {

constexpr int kMaxCopies = 16;

QString num(int n)
{
    return QString::number(n);
}

} // namespace

TDocGenerator::TDocGenerator(TvlDM& dm)
    : m_dm(dm)
{
    FLogoStr = dm.ReadSetting(QStringLiteral("LOGO"), QString());
}

TDocGenerator::~TDocGenerator() = default;

TPrinterLineData TDocGenerator::parse(const records::TDizaynRecord& item) const
{
    return ParseDesignItem(TDizaynList::text(item), &m_dm.messages());
}

// The false for other codes tells the caller that nothing was put and the item is still to be
// handled.
bool TDocGenerator::PutCariText(const records::TDizaynRecord& item)
{
    QString text;
    switch (item.ISLEM) {
    case 3: text = records::ShortWideArrayToStr(FCari.FirmaKodu); break;
    case 4: text = records::ShortWideArrayToStr(FCari.FirmaAdi); break;
    case 5: text = records::ShortWideArrayToStr(FCari.FirmaUnvani); break;
    case 6: text = records::WideArrayToStr(FCari.Adres); break;
    case 7: text = records::ShortWideArrayToStr(FCari.VergiDairesi); break;
    case 8: text = records::ShortWideArrayToStr(FCari.VergiNosu); break;
    default: return false;
    }
    PutText(item, text, 0);
    return true;
}

TPrinterLineData TDocGenerator::placed(const records::TDizaynRecord& item) const
{
    TPrinterLineData data = parse(item);
    // Summary items follow the last printed line: with Y 30, FSatirFark 28 and FLastLine 12 the
    // item lands on 30 - 28 + 12 + 1 = 15.
    if (FOzetSatirBitince)
        data.Y = data.Y - FSatirFark + FLastLine + 1;
    return data;
}

// Rows with codes 0 and 996 to 999 are kept out of FDizaynList; all of them but 996, which is
// ignored, set a member from their X. A setting without a row keeps its current value, and of two
// rows with one code the later wins.
void TDocGenerator::LoadDesign()
{
    FDizaynList.Reset();
    FCurPage = 0;
    for (const LayoutRow& row : readLayoutRows(m_dm, FDizayn)) {
        const TPrinterLineData data = ParseDesignItem(row.prnData, &m_dm.messages());
        switch (row.islem) {
        case 998: FGenerateZPL = data.X == 1; break;
        case 999: FGenerateTSPL = data.X == 1; break;
        case 997: FSatirYuksekligi = data.X; break;
        case 996: break;
        case 0: FLineCount = data.X; break;
        default: FDizaynList.add(FDizayn, row.islem, row.prnData); break;
        }
    }
}

// Label dialects place fields by their own coordinates, so their page stays a plain list of
// commands without the line and column grid.
void TDocGenerator::CreatePage()
{
    FPage = std::make_unique<TPrinterStrings>();
    if (labelDialect())
        return;
    FPage->FLineCount = FLineCount;
    FPage->FColCount = FColCount;
    FPage->InitPrinter(true);
}

void TDocGenerator::PutText(const records::TDizaynRecord& item, const QString& text, int lineOffset)
{
    const TPrinterLineData d = placed(item);
    const int line = d.Y + lineOffset;
    const QString value = blankControls(text);
    if (FGenerateZPL) {
        FZPLPageHeight = qMax(FZPLPageHeight, line);
        QString out;
        // An item starting with '^' is a raw command and the data value is not printed:
        // "^FO(10,20)^GB700,3,3^FS" becomes "^FO10,20^GB700,3,3^FS". In other commands "*L*"
        // stands for FCurLine.
        if (d.B.startsWith(QLatin1Char('^'))) {
            if (d.B.startsWith(QLatin1String("^FO")))
                out = QStringLiteral("^FO") + num(d.X) + QLatin1Char(',') + num(line) + d.N;
            else
                out = QString(d.B).replace(QStringLiteral("*L*"), num(FCurLine));
        } else {
            // The width covers B, value and N together. Cutting comes before escaping, so that W
            // counts printed characters and no escape is cut in half.
            QString field = FormatField(d, d.B + value + d.N, false, false);
            QString fd = QStringLiteral(",^FD");
            // '_' alone does not ask for ^FH, since without it an underscore is printed as it
            // stands.
            if (zplNeedsHex(value)) {
                field = escapeValuePart(field, d.B.size(), value.size(), zplHexEscape);
                fd = QStringLiteral(",^FH^FD");
            }
            out = QStringLiteral("^FO") + num(d.X) + QLatin1Char(',') + num(line) + fd + field + QStringLiteral("^FS");
        }
        FPage->lines().append(out);
        return;
    }
    if (FGenerateTSPL) {
        FZPLPageHeight = qMax(FZPLPageHeight, line);
        QString out;
        if (d.B.startsWith(QLatin1String("OFFSET"))) {
            out = QStringLiteral("OFFSET ") + num(d.X) + QLatin1Char(',') + num(line) + QStringLiteral("\r\n") + d.N;
        } else {
            // B carries the TEXT parameters up to the opening quote, which is added when absent;
            // the closing quote is appended below.
            QString before = d.B;
            if (!before.endsWith(QLatin1Char('"')))
                before += QLatin1Char('"');
            QString field = FormatField(d, before + value + d.N, false, true);
            // Removes the blanks FormatField filled in, which would otherwise stand inside the
            // quotes.
            while (field.endsWith(QLatin1Char(' ')))
                field.chop(1);
            // Folding and blankControls kept the length, so the value still starts at
            // before.size(); escapeValuePart clips the range if the field was cut or chopped.
            field = escapeValuePart(field, before.size(), value.size(), tsplEscape);
            out = QStringLiteral("TEXT ") + num(d.X) + QLatin1Char(',') + num(line) + QLatin1Char(',') + field
                + QLatin1Char('"');
        }
        FPage->lines().append(out);
        return;
    }
    FPage->AddString(line, d.X, FormatField(d, d.B + value + d.N, false, true));
}

// Unlike PutText, W covers the number alone and B and N stand outside it: with W 8 a
// five-character number gets three blanks in front. W must hold the longest number, as FormatField
// cuts from the right.
void TDocGenerator::PutNumber(const records::TDizaynRecord& item, int lineOffset, double value)
{
    const TPrinterLineData d = placed(item);
    const QString v = FormatField(d, formatPicture(DecimalMask(d.P), value), true, true);
    const QString text = d.B + v + d.N;
    const int line = d.Y + lineOffset;
    if (FGenerateZPL) {
        FZPLPageHeight = qMax(FZPLPageHeight, d.Y);
        // The ^FB block is ten dots wide per character, so eight characters give 80, and its R
        // sets the text against the right edge.
        FPage->lines().append(QStringLiteral("^FO") + num(d.X) + QLatin1Char(',') + num(line) + QStringLiteral("^FB")
                              + num(10 * int(text.size())) + QStringLiteral(",1,0,R,0^FD") + text
                              + QStringLiteral("^FS"));
        return;
    }
    if (FGenerateTSPL) {
        FZPLPageHeight = qMax(FZPLPageHeight, d.Y);
        FPage->lines().append(QStringLiteral("TEXT ") + num(d.X) + QLatin1Char(',') + num(line) + QLatin1Char(',')
                              + text + QLatin1Char('"'));
        return;
    }
    FPage->AddString(line, d.X, text);
}

// Only ZPL pages carry the logo; in the other dialects the item prints nothing.
void TDocGenerator::PutLogo(const records::TDizaynRecord& item)
{
    const TPrinterLineData d = placed(item);
    if (FGenerateZPL)
        FPage->lines().append(QStringLiteral("^FO") + num(d.X) + QLatin1Char(',') + num(d.Y) + QStringLiteral(",^GF")
                              + FLogoStr + QStringLiteral("^FS"));
}

void TDocGenerator::FlushPage()
{
    QStringList& lines = FPage->lines();
    if (FGenerateZPL) {
        // The head goes in front only now because ^LL needs the final height: a lowest position of
        // 400 gives ^LL450. ^CI28 selects UTF-8, which the unfolded letters from PutText need.
        QStringList head{QStringLiteral("^XA")};
        if (FZPLPageHeight > 0)
            head.append(QStringLiteral("^LL") + num(FZPLPageHeight + 50));
        head.append(QStringLiteral("^CI28"));
        lines = head + lines;
        lines.append(QStringLiteral("^XZ"));
    } else if (FGenerateTSPL) {
        lines = QStringList{QStringLiteral("SIZE 800 dot, ") + num(FZPLPageHeight + 50) + QStringLiteral(" dot"),
                            QStringLiteral("GAP 0,0"), QStringLiteral("DIRECTION 0"), QStringLiteral("CLS")}
            + lines;
        lines.append(QStringLiteral("PRINT 1"));
    }
    // Without a writer the finished page can still be read through page().
    if (!FDocumentWriter)
        return;
    FKopyaSayisi = qBound(1, FKopyaSayisi, kMaxCopies);
    for (int i = 0; i <= FKopyaSayisi; ++i) {
        if (!FDocumentWriter->Write(lines, FCurPage))
            return;
        Sleeper::pause(kCopyPauseMs);
    }
}

} // namespace vl::client
