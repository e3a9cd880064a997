/*
 * Turns one gathered document into printed pages or a print server job. CreateData must run first:
 * it fills FDataStream and m_amounts from the same gathering, and Print decodes the block again
 * and pairs its lines with the amounts by position. Print then loads the layout and, page by page,
 * runs the header, the carried total and the detail rows, with the summary on the last page. These
 * steps share FCurLine, FStartDetayLine and FNakliYekun, so their order matters. The ISLEM codes
 * of the layout items decide which values appear.
 */
#include "client/printing/TFaturaPrinter.h"

#include "client/core/db/TvlDM.h"
#include "client/core/texts/AmountWords.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"
#include "client/printing/DiscountShown.h"
#include "client/printing/FaturaPrintData.h"
#include "client/printing/LayoutRows.h"
#include "client/printing/PrintLayoutTexts.h"
#include "core/Clock.h"
#include "core/DocumentFigures.h"
#include "printjob/PrintJobClient.h"
#include "printjob/PrintJobError.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

#include <algorithm>

namespace vl::client {

namespace {

using records::ShortWideArrayToStr;

// In this picture mm is the month; minutes are written nn, as in timeText.
QString dateText(double day)
{
    return formatDatePicture(QStringLiteral("dd.mm.yyyy"), records::fromDayNumber(day));
}

QString timeText(double day)
{
    return formatDatePicture(QStringLiteral("hh:nn"), records::fromDayNumber(day));
}

// Both ends count: code 26 is in the range 12 to 26.
bool inRange(int code, int low, int high)
{
    return code >= low && code <= high;
}

// Summary codes whose topmost item starts the summary block.
bool isSummaryAnchor(int code)
{
    return code == 7 || inRange(code, 27, 42) || code == 54 || code == 55 || inRange(code, 58, 61)
        || inRange(code, 63, 65) || code == 67 || inRange(code, 205, 209) || inRange(code, 215, 219)
        || inRange(code, 221, 226) || code == 228 || code == 229 || code == 231;
}

// Codes 200 to 219 alternate in fives between header and summary. PrintHeader takes the ones
// listed here, PrintSummary those of isSummaryOwnText, and both pass an empty value.
bool isOwnText(int code)
{
    return inRange(code, 200, 204) || inRange(code, 210, 214);
}

bool isSummaryOwnText(int code)
{
    return inRange(code, 205, 209) || inRange(code, 215, 219);
}

} // namespace

TFaturaPrinter::TFaturaPrinter(TvlDM& dm)
    : TDocGenerator(dm)
{
    // These sizes hold until the layout replaces them through codes 0, 1 and 997.
    FLineCount = 60;
    FColCount = 80;
    FSatirYuksekligi = 25;
    for (auto& entry : FKDVMatrah)
        entry = records::zeroed<records::TSKDVMatrahlari>();
}

void TFaturaPrinter::CreateData(TFaturaType FaturaType, int KartNo)
{
    FaturaPrintData::Gathered gathered = FaturaPrintData(dm(), dm().activeUser()).build(FaturaType, KartNo);
    // The block and the amounts must be replaced together, because Print reads m_amounts.lines at
    // the index of the block's line.
    FDataStream = gathered.block.toBytes();
    m_amounts = gathered.amounts;
}

void TFaturaPrinter::LoadDesign()
{
    // Only the item list, the page counter and the detail start are reset. Sizes and switches keep
    // their earlier value when the layout has no row for them.
    FDizaynList.Reset();
    FCurPage = 0;
    FStartDetayLine = 0;
    FStartDetayCol = 1;
    for (const LayoutRow& row : readLayoutRows(dm(), FDizayn)) {
        const TPrinterLineData d = ParseDesignItem(row.prnData, &dm().messages());
        switch (row.islem) {
        // Codes 0 to 2 are pure settings, and continue keeps them out of FDizaynList. The setting
        // codes below use break, so they are stored as items too, though the print switches have
        // no case for them.
        case 0: FLineCount = d.X; continue;
        case 1: FColCount = d.X; continue;
        case 2: FHareketSatir = d.X; continue;
        case 997: FSatirYuksekligi = d.X; break;
        case 998: FGenerateZPL = d.X == 1; break;
        case 999: FGenerateTSPL = d.X == 1; break;
        case 62: FOzetSatirBitince = d.X == 1; break;
        case 53: FSatirBosBirak = d.X; break;
        default: break;
        }
        if (inRange(row.islem, 12, 26))
            FStartDetayLine = d.Y;
        if (row.islem == 14)
            FStartDetayCol = d.X;
        FDizaynList.add(FDizayn, row.islem, row.prnData);
    }
    // With a step of 0 every row would land on the same line and the page test in Print would see
    // no progress.
    FSatirBosBirak = qMax(1, FSatirBosBirak);
    // A label takes all rows on one page, so its summary has to follow the last row.
    if (labelDialect())
        FOzetSatirBitince = true;
}

void TFaturaPrinter::Print()
{
    if (FDataStream.isEmpty())
        return;
    LoadDesign();
    const records::FaturaPrintStream block = records::FaturaPrintStream::read(FDataStream);
    FCari = block.cari;
    FBaslik = block.fatura;
    // Places without an entry are zeroed, so nothing stays from an earlier print and printKdvLine
    // skips them for their zero KDVTutari.
    for (int i = 0; i < 5; ++i)
        FKDVMatrah[i] = i < int(block.kdvMatrahlari.size()) ? block.kdvMatrahlari[std::size_t(i)]
                                                            : records::zeroed<records::TSKDVMatrahlari>();
    CreatePage();
    FNakliYekun = 0;
    FSatirNo = 0;
    FCurPage = 0;
    std::size_t next = 0;
    while (next < block.satirlar.size()) {
        ++FCurPage;
        if (labelDialect())
            FPage->lines().clear();
        else
            FPage->InitPrinter(true);
        // PrintHeader sets FCurLine to the first detail line. The carried total needs that value,
        // may take the line for itself and then moves the rows down by one.
        PrintHeader();
        printCarriedTotal();
        while (next < block.satirlar.size()) {
            // Both lists are read at the same index, so the amounts have to be taken before next
            // moves on.
            m_lineAmounts = m_amounts.lines[next];
            m_line = block.satirlar[next++];
            PrintDetail();
            // Labels advance by FSatirYuksekligi and skip the page test, so all rows stay on one
            // label.
            if (labelDialect()) {
                FCurLine += FSatirYuksekligi;
                continue;
            }
            FCurLine += FSatirBosBirak;
            // Tested after the row, so each page takes at least one and the outer loop always gets
            // on. With FStartDetayLine 20, FHareketSatir 10 and a step of 1, ten rows bring
            // FCurLine to 30, and 30 - 20 + 1 = 11 ends the page. On a page that opens with a
            // carried total, nine rows do.
            if ((FCurLine - FStartDetayLine) + 1 > FHareketSatir)
                break;
        }
        // The last page is not sent yet, because the summary still has to be put on it.
        if (next < block.satirlar.size())
            FlushPage();
    }
    PrintSummary();
    AfterSummary();
    // Ends the page four blank lines after its last printed line instead of sending its unused
    // rest.
    if (FOzetSatirBitince) {
        QStringList& lines = FPage->lines();
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        for (int i = 0; i < 4; ++i)
            lines.append(QStringLiteral(" "));
    }
    FlushPage();
    FPage.reset();
}

void TFaturaPrinter::printCarriedTotal()
{
    // The total is 0 on the first page. It grows only where PrintDetail meets code 26 or 52, so a
    // layout with neither prints no carried total.
    if (FNakliYekun <= 0)
        return;
    FPage->AddString(FCurLine, FStartDetayCol, QStringLiteral("NAKLİ YEKUN"));
    for (const auto& item : FDizaynList) {
        // The amount goes where the line amounts stand; offset 0 means the first detail line.
        if (item.ISLEM == 26)
            PutNumber(item, 0, FNakliYekun);
    }
    FCurLine += 1;
}

void TFaturaPrinter::PrintHeader()
{
    FCurLine = FStartDetayLine;
    for (const auto& item : FDizaynList) {
        // A true result means the item is dealt with, so it must not reach the switch as well.
        if (PutCariText(item))
            continue;
        const int code = item.ISLEM;
        switch (code) {
        case 9: PutText(item, dateText(FBaslik.Tarih), 0); break;
        case 10: PutText(item, timeText(FBaslik.Saat), 0); break;
        case 11: PutText(item, ShortWideArrayToStr(FBaslik.Plasiyer), 0); break;
        case 47: PutText(item, ShortWideArrayToStr(FBaslik.Kod1), 0); break;
        case 48: PutText(item, ShortWideArrayToStr(FBaslik.Kod2), 0); break;
        case 68: PutLogo(item); break;
        case 220: PutText(item, ShortWideArrayToStr(FBaslik.BelgeNo), 0); break;
        default:
            if (isOwnText(code))
                PutText(item, QString(), 0);
            break;
        }
    }
}

void TFaturaPrinter::PrintDetail()
{
    ++FSatirNo;
    // Distance of this row from the first detail line: a start of 20 and FCurLine 22 give 2. Mind
    // the argument order: PutText takes the offset last, PutNumber takes it before the value.
    const int offset = FCurLine - FStartDetayLine;
    const records::TSFaturaDetay& d = m_line;
    // The line's quantity and money as the database holds them.
    const FaturaAmounts::Line& a = m_lineAmounts;
    const double fiyati = a.fiyati;
    // Price times quantity, neither rounded nor reduced by a discount here; codes 26 and 52 build
    // on it.
    const double tutar = fiyati * a.miktari;
    for (const auto& item : FDizaynList) {
        switch (item.ISLEM) {
        case 12: PutNumber(item, offset, FSatirNo); break;
        case 13: PutText(item, ShortWideArrayToStr(d.StokKodu), offset); break;
        case 14: PutText(item, ShortWideArrayToStr(d.Cinsi), offset); break;
        case 15: PutText(item, ShortWideArrayToStr(d.Barkod), offset); break;
        case 16: PutNumber(item, offset, a.miktari); break;
        case 17: PutText(item, ShortWideArrayToStr(d.BirimAdi), offset); break;
        case 18: PutNumber(item, offset, d.KDV); break;
        case 19: PutNumber(item, offset, a.kdvTutari); break;
        case 20: PutNumber(item, offset, d.ISKONTO1); break;
        case 21: PutNumber(item, offset, d.ISKONTO2); break;
        case 22: PutNumber(item, offset, d.ISKONTO3); break;
        case 23: PutNumber(item, offset, d.ISKONTO4); break;
        case 24: PutNumber(item, offset, a.iskontoToplami); break;
        case 25: PutNumber(item, offset, fiyati); break;
        case 26:
            PutNumber(item, offset, tutar);
            FNakliYekun += tutar;
            break;
        // A price of 10 with KDV 20 prints 10 + 10 * 20 / 100 = 12. Code 52 does the same with the
        // line amount, so three pieces give 36.
        case 51: PutNumber(item, offset, fiyati + fiyati * d.KDV / 100); break;
        case 52: {
            const double withKdv = tutar * d.KDV / 100 + tutar;
            PutNumber(item, offset, withKdv);
            FNakliYekun += withKdv;
            break;
        }
        case 56: PutNumber(item, offset, d.OTVYUZDE); break;
        case 57: PutNumber(item, offset, a.otvTutari); break;
        case 231: PutNumber(item, offset, d.OKUMASAYISI); break;
        default: break;
        }
    }
}

void TFaturaPrinter::PrintSummary()
{
    // FLastLine and FSatirFark describe where the summary goes, so both are settled before any
    // item is put.
    FSatirFark = 0;
    FLastLine = FCurLine;
    // Finds the topmost summary item: Y values 48, 0 and 45 give 45, since 0 counts as not placed.
    // When the summary does not follow the rows, FSatirFark stays 0.
    if (FOzetSatirBitince) {
        int top = 0;
        for (const auto& item : FDizaynList) {
            if (!isSummaryAnchor(item.ISLEM))
                continue;
            const int y = parse(item).Y;
            if (y > 0 && (top == 0 || y < top))
                top = y;
        }
        FSatirFark = top;
    }
    // The document's money as the database holds it, not the block's
    // Singles: the net, VAT and total as the screen and the print server
    // show them, and the balances moved by the stored total.
    const FaturaAmounts& a = m_amounts;
    const DocumentFigures& shown = a.figures;
    const double tutari = shown.net;
    const double kdvt = shown.kdv;
    const double otvt = shown.otv;
    const double isk1 = a.isk1T;
    const double isk2 = a.isk2T;
    const double satirIsk = a.satirIskontosu;
    // "Toplam" and "İskontolu Genel Toplam" add the discount as "Fatura
    // İskonto Toplamı" shows it, so the lines add up as they read, as on the
    // totals panel.
    const double iskonto = satirIsk + isk1 + isk2;
    for (const auto& item : FDizaynList) {
        const int code = item.ISLEM;
        switch (code) {
        case 27: PutNumber(item, 0, plusDiscountShown(tutari, iskonto)); break;
        case 28: PutNumber(item, 0, isk1); break;
        case 29: PutNumber(item, 0, isk2); break;
        case 30: PutNumber(item, 0, satirIsk); break;
        case 31: PutNumber(item, 0, iskonto); break;
        case 32: PutNumber(item, 0, tutari); break;
        case 33: PutNumber(item, 0, kdvt); break;
        case 34: PutNumber(item, 0, shown.total); break;
        // The words are made from the same shown.total that code 34 prints, so words and figures
        // agree.
        case 35: PutText(item, AmountToWords(shown.total), 0); break;
        case 36: PutNumber(item, 0, a.eskiBakiye()); break;
        case 37: PutNumber(item, 0, a.sonBakiye()); break;
        case 38:
        case 39:
        case 40:
        case 41:
        // Codes 38 to 42 select entries 0 to 4; code 40 prints FKDVMatrah[2].
        case 42: printKdvLine(item, FKDVMatrah[code - 38]); break;
        case 54: PutNumber(item, 0, a.sonTahsilat); break;
        case 55: PutNumber(item, 0, otvt); break;
        case 58: PutNumber(item, 0, FBaslik.KalemSayisi); break;
        case 59: PutNumber(item, 0, a.miktarToplami); break;
        case 60: PutText(item, ShortWideArrayToStr(FCari.WEB), 0); break;
        case 61: PutText(item, ShortWideArrayToStr(FCari.EMail), 0); break;
        case 63: PutNumber(item, 0, a.nakitTahsilat); break;
        case 64: PutNumber(item, 0, a.cekTahsilat); break;
        case 65: PutNumber(item, 0, a.senetTahsilat); break;
        case 66: PutNumber(item, 0, a.visaTahsilat); break;
        case 67: PutNumber(item, 0, plusDiscountShown(shown.total, iskonto)); break;
        case 221: PutNumber(item, 0, a.oncekiNetBakiye()); break;
        case 222: PutText(item, ShortWideArrayToStr(FCari.OK1), 0); break;
        case 223: PutText(item, ShortWideArrayToStr(FCari.OK2), 0); break;
        case 224: PutText(item, ShortWideArrayToStr(FCari.OK3), 0); break;
        case 225: PutText(item, ShortWideArrayToStr(FCari.OK4), 0); break;
        case 226: PutText(item, ShortWideArrayToStr(FCari.OK5), 0); break;
        case 227: PutNumber(item, 0, a.araBakiye()); break;
        // Codes 228 and 229 give the moment of printing; the document's own date and time are
        // codes 9 and 10 in the header.
        case 228: PutText(item, formatDatePicture(QStringLiteral("dd.mm.yyyy"), vl::Clock::now()), 0); break;
        case 229: PutText(item, formatDatePicture(QStringLiteral("hh:nn"), vl::Clock::now()), 0); break;
        case 230: PutNumber(item, 0, FBaslik.OkumaSayisi); break;
        default:
            if (isSummaryOwnText(code))
                PutText(item, QString(), 0);
            break;
        }
    }
}

void TFaturaPrinter::printKdvLine(const records::TDizaynRecord& item, const records::TSKDVMatrahlari& entry)
{
    // Without a VAT amount nothing is printed, even when Matrah is set.
    if (entry.KDVTutari == 0)
        return;
    // Works on a copy of the parsed item: the layout's decimals still shape the mask, but its
    // width gives way to 10 for both amounts.
    TPrinterLineData width = parse(item);
    const QString mask = DecimalMask(width.P);
    width.W = 10;
    const int rate = int(entry.KDV);
    // Rate 8 becomes "(% 8) " and rate 20 becomes "(%20) ". The conversion to int above cuts off
    // any fraction.
    const QString prefix = rate <= 10 ? QStringLiteral("(% %1) ").arg(rate) : QStringLiteral("(%%1) ").arg(rate);
    PutText(item,
            prefix + FormatField(width, formatPicture(mask, entry.Matrah), true, true) + QStringLiteral(" = ")
                + FormatField(width, formatPicture(mask, entry.KDVTutari), true, true),
            0);
}

bool TFaturaPrinter::printLocal(const QString& IP, quint16 Port)
{
    try {
        // Sends the bytes CreateData stored, so neither a layout nor Print is needed first. Only
        // PrintJobError becomes a message and false; other exceptions pass to the caller.
        print::PrintJobClient(IP, Port).send(print::PrintCommandId::PrintFatura, FDataStream);
        return true;
    } catch (const print::PrintJobError& e) {
        dm().messages().showMessageBox(QStringLiteral("Hata"), e.message());
        return false;
    }
}

} // namespace vl::client
