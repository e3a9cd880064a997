/*
 * Turns one stored collection into a printed receipt in two stages. CreateData reads the database
 * into a byte block of packed records and, beside it, a set of doubles; Print then walks the block
 * and places the layout's items on a page, so CreateData has to run first. PrintHeader,
 * PrintDetail and PrintSummary each go through the whole layout and pick their items by ISLEM
 * code. They share FCurLine, FSatirNo and FOzetStart, through which the header's height and the
 * number of payments decide where the summary lands.
 */
#include "client/printing/TTahsilatPrinter.h"

#include "client/core/db/TvlDM.h"
#include "client/core/texts/DateTexts.h"
#include "client/printing/Kurus.h"
#include "records/DayNumber.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

namespace vl::client {

namespace {

using records::ShortWideArrayToStr;
using records::StrToShortWideArray;

// Print steps through the block by these sizes, so CreateData must append the records in the same
// order: customer, header, payment lines.
constexpr qsizetype kCariSize = sizeof(records::TSCariKart);
constexpr qsizetype kHeaderSize = sizeof(records::TSTahsilat);
constexpr qsizetype kLineSize = sizeof(records::TSTahsilatDetay);

// The codes 0 to 3 must stay in step with the parts array in CreateData, which adds up the amounts
// by the same numbers.
QString islemText(int islem)
{
    switch (islem) {
    case 0: return QStringLiteral("NAKİT");
    case 1: return QStringLiteral("ÇEK");
    case 2: return QStringLiteral("SENET");
    case 3: return QStringLiteral("VİSA");
    default: return QStringLiteral("BİLİNMİYOR");
    }
}

double storedDayNumber(const QVariant& value)
{
    const QDateTime dt = parseDbDateTime(value);
    return dt.isValid() ? records::toDayNumber(dt) : 0;
}

QString dayText(double day)
{
    return formatDatePicture(QStringLiteral("dd.mm.yyyy"), records::fromDayNumber(day));
}

// The record at offset, or a zero record when the block ends before it.
template <class Rec>
Rec recordOrZero(const QByteArray& block, qsizetype offset)
{
    // Both sides are signed, so an offset past the end gives a negative remainder and a zero
    // record instead of a read outside the block.
    if (block.size() - offset < qsizetype(sizeof(Rec)))
        return records::zeroed<Rec>();
    return records::recordAt<Rec>(block, offset);
}

bool codeInRange(int code, int low, int high)
{
    return code >= low && code <= high;
}

} // namespace

TTahsilatPrinter::TTahsilatPrinter(TvlDM& dm)
    : TDocGenerator(dm)
{
}

void TTahsilatPrinter::CreateData(int KartNo)
{
    const std::unique_ptr<Query> q = dm().CreateQ();
    const QVariantMap key{{QStringLiteral("K"), KartNo}};
    dm().openQ(QStringLiteral("SELECT G.*, P.AD, P.SOYAD FROM TBLCARIGIRIS G "
                              "LEFT OUTER JOIN TBLPERSONEL P ON P.KARTNO = G.PERSONELID WHERE G.KARTNO = :K"),
               q.get(), key);
    // Kept in a variable because q is opened again for the payment lines below, after which eof()
    // speaks of those.
    const bool exists = !q->eof();

    TahsilatAmounts amounts;
    auto cari = records::zeroed<records::TSCariKart>();
    if (exists) {
        const std::unique_ptr<Query> c = dm().CreateQ();
        dm().openQ(QStringLiteral("SELECT * FROM TBLCARI WHERE KARTNO = :C"), c.get(),
                   {{QStringLiteral("C"), q->asInteger(QStringLiteral("CARIID"))}});
        if (!c->eof()) {
            StrToShortWideArray(c->asString(QStringLiteral("FIRMAKODU")), cari.FirmaKodu);
            StrToShortWideArray(c->asString(QStringLiteral("FIRMAADI")), cari.FirmaAdi);
            StrToShortWideArray(c->asString(QStringLiteral("FIRMAUNVANI")), cari.FirmaUnvani);
            StrToShortWideArray(c->asString(QStringLiteral("VERGIDAIRESI")), cari.VergiDairesi);
            StrToShortWideArray(c->asString(QStringLiteral("VERGINO")), cari.VergiNosu);
            StrToShortWideArray(c->asString(QStringLiteral("URL")), cari.WEB);
            StrToShortWideArray(c->asString(QStringLiteral("EMAIL")), cari.EMail);
            records::StrToWideArray(c->asString(QStringLiteral("ADRES")), cari.Adres);
            amounts.bakiye = amountOf(kurusOf(c->asDouble(QStringLiteral("BAKIYE"))));
            cari.Bakiye = float(amounts.bakiye);
        }
    }
    QByteArray block;
    records::appendRecord(block, cari);
    if (exists) {
        auto h = records::zeroed<records::TSTahsilat>();
        StrToShortWideArray(q->asString(QStringLiteral("OZELKOD1")), h.Kod1);
        StrToShortWideArray(q->asString(QStringLiteral("OZELKOD2")), h.Kod2);
        StrToShortWideArray(q->asString(QStringLiteral("AD")) + QLatin1Char(' ') + q->asString(QStringLiteral("SOYAD")),
                            h.Plasiyer);
        h.Tarih = storedDayNumber(q->value(QStringLiteral("TARIH")));
        // Saat takes the whole KAYITTARIHI value, date included; PrintHeader shows just its time.
        h.Saat = storedDayNumber(q->value(QStringLiteral("KAYITTARIHI")));
        amounts.tutari = q->asDouble(QStringLiteral("TUTARI"));
        // As a Single, 150000.07 becomes 150000.0625, which would print as 150000.06; PrintSummary
        // therefore reads amounts.tutari.
        h.Tutari = float(amounts.tutari);
        // Reuses q, so every header field has to be read before this call.
        dm().openQ(QStringLiteral("SELECT * FROM TBLCARIGIRISDETAY WHERE BASLIKID = :K ORDER BY ID"), q.get(), key);
        // Indexed by ISLEM: 0 cash, 1 cheque, 2 note, 3 card. A payment with another code is added
        // to no part but still gets its line.
        double* const parts[] = {&amounts.nakit, &amounts.cek, &amounts.senet, &amounts.visa};
        // The lines are collected apart because the header stands before them in the block, yet
        // its four sums are known only after the loop.
        QByteArray lines;
        for (q->first(); !q->eof(); q->next()) {
            const int islem = q->asInteger(QStringLiteral("ISLEM"));
            const double tutar = q->asDouble(QStringLiteral("TUTAR"));
            if (islem >= 0 && islem < 4)
                *parts[islem] += tutar;
            auto line = records::zeroed<records::TSTahsilatDetay>();
            StrToShortWideArray(islemText(islem), line.ISLEM);
            line.VADE = storedDayNumber(q->value(QStringLiteral("VADE")));
            // One amount is pushed for each record appended, in the same order; Print pairs them
            // by position and would read past the vector if the counts differed.
            amounts.lines.push_back(amountOf(kurusOf(tutar)));
            line.TUTAR = float(amounts.lines.back());
            records::appendRecord(lines, line);
        }
        h.Nakit = float(amounts.nakit);
        h.Cek = float(amounts.cek);
        h.Senet = float(amounts.senet);
        h.VISA = float(amounts.visa);
        records::appendRecord(block, h);
        block += lines;
    }
    // Block and amounts are replaced together at the end, so a DbError thrown above leaves the
    // former pair matching.
    FDataStream = block;
    m_amounts = amounts;
}

void TTahsilatPrinter::Print()
{
    if (FDataStream.isEmpty())
        return;
    LoadDesign();
    FOzetSatirBitince = true;
    CreatePage();
    FSatirNo = 0;
    FCurPage = 0;
    FOzetStart = 0;
    m_hasLineItems = false;
    // Payment lines are printed only when the layout has an amount (26) or a due date (49); a row
    // number (12) or payment kind (43) alone does not bring them out.
    for (const auto& item : FDizaynList)
        m_hasLineItems = m_hasLineItems || item.ISLEM == 26 || item.ISLEM == 49;
    qsizetype pos = 0;
    std::size_t nextLine = 0;
    // The condition asks for a header's bytes only, although a customer record comes first. A
    // block without a collection can therefore enter, and recordOrZero then supplies an empty
    // header.
    while (FDataStream.size() - pos >= kHeaderSize) {
        FCari = recordOrZero<records::TSCariKart>(FDataStream, pos);
        FBaslik = recordOrZero<records::TSTahsilat>(FDataStream, pos + kCariSize);
        pos += kCariSize + kHeaderSize;
        ++FCurPage;
        FLineCount = 80;
        FColCount = 40;
        // Label dialects start from an empty list that gathers commands. The others need the 80 by
        // 40 size set before InitPrinter, which builds the blank lines from it.
        if (labelDialect()) {
            FPage->lines().clear();
        } else {
            FPage->FLineCount = FLineCount;
            FPage->FColCount = FColCount;
            FPage->InitPrinter(true);
        }
        PrintHeader();
        // Everything behind the header is taken as payment lines, so a block can carry only one
        // collection.
        while (FDataStream.size() - pos >= kLineSize) {
            m_line = records::recordAt<records::TSTahsilatDetay>(FDataStream, pos);
            m_lineAmount = m_amounts.lines[nextLine++];
            pos += kLineSize;
            PrintDetail();
            FCurLine += 1;
        }
    }
    // With a largest layout Y of 10 and three payments, FCurLine reaches 13 and the summary offset
    // is 12. Label dialects keep the offset left by PrintDetail or, without line items, by
    // PrintHeader.
    if (!labelDialect())
        FOzetStart = FCurLine - 1;
    PrintSummary();
    AfterSummary();
    QStringList& lines = FPage->lines();
    // Drops the unused end of the 80 blank lines, so the paper stops after the last text; blank
    // lines between texts stay.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    FlushPage();
    FPage.reset();
}

void TTahsilatPrinter::PrintHeader()
{
    int largest = 0;
    bool first = true;
    for (const auto& item : FDizaynList) {
        const int y = parse(item).Y;
        // A running maximum over all layout items, including those printed later: Y values 3, 9
        // and 5 leave both FCurLine and FOzetStart at 9. An empty layout changes neither.
        largest = first ? y : qMax(largest, y);
        first = false;
        FCurLine = largest;
        FOzetStart = qMax(FOzetStart, largest);
        // An item that PutCariText reports as handled never reaches the switch, so it is not
        // printed twice.
        if (PutCariText(item))
            continue;
        const int code = item.ISLEM;
        switch (code) {
        case 9: PutText(item, dayText(FBaslik.Tarih), 0); break;
        case 10:
            PutText(item, formatDatePicture(QStringLiteral("hh:nn"), records::fromDayNumber(FBaslik.Saat)), 0);
            break;
        case 11: PutText(item, ShortWideArrayToStr(FBaslik.Plasiyer), 0); break;
        case 47: PutText(item, ShortWideArrayToStr(FBaslik.Kod1), 0); break;
        case 48: PutText(item, ShortWideArrayToStr(FBaslik.Kod2), 0); break;
        case 60: PutText(item, ShortWideArrayToStr(FCari.WEB), 0); break;
        case 61: PutText(item, ShortWideArrayToStr(FCari.EMail), 0); break;
        case 68: PutLogo(item); break;
        default:
            // These codes go out once at offset 0; 205-209, 215-219 and 222-226 wait for
            // PrintSummary, which shifts them by FOzetStart.
            if (codeInRange(code, 200, 204) || codeInRange(code, 210, 214))
                PutText(item, QString(), 0);
            break;
        }
    }
}

void TTahsilatPrinter::PrintDetail()
{
    if (!m_hasLineItems)
        return;
    // Text pages move one line per payment, label dialects one row height: with FSatirYuksekligi
    // 30, the third payment (FSatirNo 2) is shifted by 60.
    const int offset = labelDialect() ? FSatirNo * FSatirYuksekligi : FSatirNo;
    for (const auto& item : FDizaynList) {
        const int code = item.ISLEM;
        if (code != 12 && code != 26 && code != 43 && code != 49)
            continue;
        // Each line item overwrites the value, so the summary follows the last one in layout order
        // on the last payment.
        if (labelDialect())
            FOzetStart = parse(item).Y + offset;
        switch (code) {
        case 12: PutText(item, QString::number(FSatirNo + 1), offset); break;
        case 26: PutNumber(item, offset, m_lineAmount); break;
        case 43: PutText(item, ShortWideArrayToStr(m_line.ISLEM), offset); break;
        case 49: PutText(item, dayText(m_line.VADE), offset); break;
        default: break;
        }
    }
    ++FSatirNo;
}

void TTahsilatPrinter::PrintSummary()
{
    struct Part {
        const char* prefix;
        double amount;
    };
    // The collection's money as the database holds it, not the block's
    // Singles.
    const TahsilatAmounts& a = m_amounts;
    // The prefixes are padded to six characters so that the amounts behind them line up.
    const Part parts[] = {{"NAKİT ", a.nakit}, {"CEK   ", a.cek}, {"SENET ", a.senet}, {"VISA  ", a.visa}};
    for (const auto& item : FDizaynList) {
        if (item.ISLEM != 46 && item.ISLEM != 50)
            continue;
        FCurLine += 1;
        int k = 0;
        for (const Part& part : parts) {
            // A part without money takes no row: cash 100, cheque 0 and note 50 print at
            // FOzetStart and FOzetStart + 1 on a text page, with no gap between.
            if (part.amount <= 0)
                continue;
            // PutNumber works from a layout item, so the prefix is put in front of the item's text
            // in a temporary one and the loaded layout stays unchanged.
            TDizaynList prefixed;
            prefixed.add(item.PRNTYPE, item.ISLEM, QString::fromUtf8(part.prefix) + TDizaynList::text(item));
            PutNumber(prefixed.at(0), FOzetStart + k, part.amount);
            FCurLine += 1;
            k += labelDialect() ? FSatirYuksekligi : 1;
        }
    }
    // These items are shifted by FOzetStart alone; the rows the breakdown used do not push them
    // further down.
    for (const auto& item : FDizaynList) {
        const int code = item.ISLEM;
        switch (code) {
        case 36: PutNumber(item, FOzetStart, a.eskiBakiye()); break;
        case 37: PutNumber(item, FOzetStart, a.bakiye); break;
        case 44: PutText(item, dm().activeUser().FPersonelAdi, FOzetStart); break;
        case 45: PutNumber(item, FOzetStart, a.tutari); break;
        default:
            if (codeInRange(code, 205, 209) || codeInRange(code, 215, 219) || codeInRange(code, 222, 226))
                PutText(item, QString(), FOzetStart);
            break;
        }
    }
}

} // namespace vl::client
