/*
 * Works out which operation codes a print document type offers, in what order and under which
 * captions. The type number leads to a list letter, the letter picks an order vector, and each
 * code in that vector takes the report's own caption if there is one, else the caption of the
 * master table. The tables are constant once built, so pointers and references into them stay
 * valid while the program runs. The letters stored in the master table play no part in the lookup,
 * so they and the order vectors must be changed together.
 */
#include "admin/PrintLayoutCodes.h"

#include <QHash>

namespace vl::server {

namespace {

using Entry = PrintLayoutCodes::CodeEntry;

// The master table, in ascending code order with gaps: 0 to 68, 200 to 231 and 997 to 999. A
// position is therefore not a code, since code 200 sits at index 69; look entries up by their code
// field.
QVector<Entry> makeCodes()
{
    // The letters have to agree with the order vectors below. Code 202 has "DCG", for instance,
    // and is missing from kSimpleReportOrder, while code 43 has "C" and appears in collectionOrder
    // alone. A new code needs its entry here and a place in the order of each list it names.
    return {
        {0, QStringLiteral("Fatura Satır Sayısı"), QStringLiteral("D")},
        {1, QStringLiteral("Sayfa Genişliği"), QStringLiteral("DSG")},
        {2, QStringLiteral("Hareket Satır Sayısı"), QStringLiteral("D")},
        {3, QStringLiteral("Firma Kodu"), QStringLiteral("DC")},
        {4, QStringLiteral("Firma Adı"), QStringLiteral("DC")},
        {5, QStringLiteral("Firma Ünvanı"), QStringLiteral("DC")},
        {6, QStringLiteral("Adres"), QStringLiteral("DC")},
        {7, QStringLiteral("Vergi Dairesi"), QStringLiteral("D")},
        {8, QStringLiteral("Vergi Nosu"), QStringLiteral("D")},
        {9, QStringLiteral("Tarih"), QStringLiteral("DCSG")},
        {10, QStringLiteral("Saat"), QStringLiteral("DC")},
        {11, QStringLiteral("Plasiyer"), QStringLiteral("DCSG")},
        {12, QStringLiteral("Sıra No"), QStringLiteral("DCSG")},
        {13, QStringLiteral("Stok Kodu"), QStringLiteral("D")},
        {14, QStringLiteral("Cinsi"), QStringLiteral("D")},
        {15, QStringLiteral("Barkod"), QStringLiteral("D")},
        {16, QStringLiteral("Miktar"), QStringLiteral("D")},
        {17, QStringLiteral("Birim Adı"), QStringLiteral("D")},
        {18, QStringLiteral("Ürün KDV % si"), QStringLiteral("D")},
        {19, QStringLiteral("Ürün KDV Tutarı"), QStringLiteral("D")},
        {20, QStringLiteral("1. İskonto"), QStringLiteral("D")},
        {21, QStringLiteral("2. İskonto"), QStringLiteral("D")},
        {22, QStringLiteral("3. İskonto"), QStringLiteral("D")},
        {23, QStringLiteral("4. İskonto"), QStringLiteral("D")},
        {24, QStringLiteral("Satır İskonto Toplamı"), QStringLiteral("D")},
        {25, QStringLiteral("Fiyatı"), QStringLiteral("D")},
        {26, QStringLiteral("Tutarı"), QStringLiteral("DC")},
        {27, QStringLiteral("Toplam"), QStringLiteral("D")},
        {28, QStringLiteral("1. Alt İskonto"), QStringLiteral("D")},
        {29, QStringLiteral("2. Alt Iskonto"), QStringLiteral("D")},
        {30, QStringLiteral("Satır İskontosu"), QStringLiteral("D")},
        {31, QStringLiteral("Fatura İskonto Toplamı"), QStringLiteral("D")},
        {32, QStringLiteral("Ara Toplam"), QStringLiteral("D")},
        {33, QStringLiteral("KDV Tutarı"), QStringLiteral("D")},
        {34, QStringLiteral("Genel Toplam"), QStringLiteral("D")},
        {35, QStringLiteral("Yazı İle"), QStringLiteral("D")},
        {36, QStringLiteral("Eski Bakiye"), QStringLiteral("DC")},
        {37, QStringLiteral("Son Bakiye"), QStringLiteral("DC")},
        {38, QStringLiteral("1. KDV Matrahı"), QStringLiteral("D")},
        {39, QStringLiteral("2. KDV Matrahı"), QStringLiteral("D")},
        {40, QStringLiteral("3. KDV Matrahı"), QStringLiteral("D")},
        {41, QStringLiteral("4. KDV Matrahı"), QStringLiteral("D")},
        {42, QStringLiteral("5. KDV Matrahı"), QStringLiteral("D")},
        {43, QStringLiteral("İşlem"), QStringLiteral("C")},
        {44, QStringLiteral("Teslim Eden"), QStringLiteral("C")},
        {45, QStringLiteral("Tahsilat Toplamı"), QStringLiteral("C")},
        {46, QStringLiteral("İşlem Toplamı"), QStringLiteral("C")},
        {47, QStringLiteral("Özel Kod 1"), QStringLiteral("DC")},
        {48, QStringLiteral("Özel Kod 2"), QStringLiteral("DC")},
        {49, QStringLiteral("Vade"), QStringLiteral("C")},
        {50, QStringLiteral("İşlem (Özet Kısmı)"), QStringLiteral("C")},
        {51, QStringLiteral("KDV Dahil Fiyatı"), QStringLiteral("D")},
        {52, QStringLiteral("KDV Dahil Tutarı"), QStringLiteral("D")},
        {53, QStringLiteral("Satır Boş Bırak"), QStringLiteral("DSG")},
        {54, QStringLiteral("Son Tahsilat Tutarı"), QStringLiteral("D")},
        {55, QStringLiteral("Fatura OTV Tutarı"), QStringLiteral("D")},
        {56, QStringLiteral("Satır OTV %"), QStringLiteral("D")},
        {57, QStringLiteral("Satır OTV Tutarı"), QStringLiteral("D")},
        {58, QStringLiteral("Fatura Kalem Sayısı"), QStringLiteral("D")},
        {59, QStringLiteral("Toplam Miktar"), QStringLiteral("D")},
        {60, QStringLiteral("WEB Sayfası"), QStringLiteral("DC")},
        {61, QStringLiteral("E-M@il"), QStringLiteral("DC")},
        {62, QStringLiteral("Özet Satır Bitince"), QStringLiteral("D")},
        {63, QStringLiteral("Son Nakit Tahsilat"), QStringLiteral("D")},
        {64, QStringLiteral("Son Çek Tahsilat"), QStringLiteral("D")},
        {65, QStringLiteral("Son Senet Tahsilat"), QStringLiteral("D")},
        {66, QStringLiteral("Son VİSA Tahsilat"), QStringLiteral("D")},
        {67, QStringLiteral("İskontolu Genel Toplam"), QStringLiteral("D")},
        {68, QStringLiteral("Logo"), QStringLiteral("DCSG")},
        {200, QStringLiteral("1. Başlık Kullanıcı Tanımlı"), QStringLiteral("DCSG")},
        {201, QStringLiteral("2. Başlık Kullanıcı Tanımlı"), QStringLiteral("DCSG")},
        {202, QStringLiteral("3. Başlık Kullanıcı Tanımlı"), QStringLiteral("DCG")},
        {203, QStringLiteral("4. Başlık Kullanıcı Tanımlı"), QStringLiteral("DCSG")},
        {204, QStringLiteral("5. Başlık Kullanıcı Tanımlı"), QStringLiteral("DCSG")},
        {205, QStringLiteral("1. Özet Kullanıcı Tanımlı"), QStringLiteral("DCSG")},
        {206, QStringLiteral("2. Özet Kullanıcı Tanımlı"), QStringLiteral("DCSG")},
        {207, QStringLiteral("3. Özet Kullanıcı Tanımlı"), QStringLiteral("DCG")},
        {208, QStringLiteral("4. Özet Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {209, QStringLiteral("5. Özet Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {210, QStringLiteral("6. Başlık Kullanıcı Tanımlı"), QStringLiteral("DCG")},
        {211, QStringLiteral("7. Başlık Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {212, QStringLiteral("8. Başlık Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {213, QStringLiteral("9. Başlık Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {214, QStringLiteral("10. Başlık Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {215, QStringLiteral("6. Özet Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {216, QStringLiteral("7. Özet Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {217, QStringLiteral("8. Özet Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {218, QStringLiteral("9. Özet Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {219, QStringLiteral("10. Özet Kullanıcı Tanımlı"), QStringLiteral("DC")},
        {220, QStringLiteral("Belge No"), QStringLiteral("DSG")},
        {221, QStringLiteral("Önceki Net Bakiye"), QStringLiteral("D")},
        {222, QStringLiteral("Cari 1. Özel Kod"), QStringLiteral("DC")},
        {223, QStringLiteral("Cari 2. Özel Kod"), QStringLiteral("DC")},
        {224, QStringLiteral("Cari 3. Özel Kod"), QStringLiteral("DC")},
        {225, QStringLiteral("Cari 4. Özel Kod"), QStringLiteral("DC")},
        {226, QStringLiteral("Cari 5. Özel Kod"), QStringLiteral("DC")},
        {227, QStringLiteral("Ara Bakiye"), QStringLiteral("D")},
        {228, QStringLiteral("Bugün Tarih"), QStringLiteral("DCSG")},
        {229, QStringLiteral("Bugün Saat"), QStringLiteral("DCSG")},
        {230, QStringLiteral("Toplam Okuma Sayısı"), QStringLiteral("D")},
        {231, QStringLiteral("Okuma Sayısı"), QStringLiteral("D")},
        {997, QStringLiteral("Satır Yüksekliği"), QStringLiteral("DCSG")},
        {998, QStringLiteral("ZPL Kod Üret"), QStringLiteral("DCSG")},
        {999, QStringLiteral("TSPL Kod Üret"), QStringLiteral("DCSG")},
    };
}

// Codes from..to, both included.
void range(QVector<qint32>& out, qint32 from, qint32 to)
{
    // With 13 and 26 this appends fourteen codes; a from above to appends nothing.
    for (qint32 c = from; c <= to; ++c)
        out.append(c);
}

// Holds 98 codes: the whole master table except 43 to 46, 49 and 50, which belong to the
// collection receipt alone. Each code stands here once. Nothing later removes duplicates, so a
// code added twice would show twice in the drop-down.
QVector<qint32> documentOrder()
{
    QVector<qint32> o{0, 1, 2, 53, 62, 68, 3, 4, 60, 61, 5, 6, 7, 8, 9, 10, 11, 47, 48, 200, 201, 202, 203, 204};
    // The user-defined header captions 1 to 5 are codes 200 to 204 and 6 to 10 are codes 210 to
    // 214, so the two blocks are joined here to read 1 to 10.
    o << 210 << 211 << 212 << 213 << 214 << 12;
    range(o, 13, 26);
    // These codes are placed by hand out of numeric order, so the ranges that follow must not
    // cover them again. That is why the next range stops at 34 and 35 to 37 are added one by one
    // among others.
    o << 51 << 52 << 56 << 57 << 231;
    range(o, 27, 34);
    o << 67 << 35 << 36 << 54 << 37 << 55 << 58 << 59 << 230;
    range(o, 38, 42);
    // The summary captions are split in the same way: 205 to 209 are numbers 1 to 5 and 215 to 219
    // are numbers 6 to 10.
    range(o, 205, 209);
    range(o, 215, 219);
    o << 220 << 221 << 227 << 63 << 64 << 65 << 66;
    range(o, 222, 226);
    o << 228 << 229 << 998 << 999 << 997;
    return o;
}

// Holds 52 codes, all with captions from the master table. Of the block 13 to 26 that the
// documents list takes whole, only 26 is offered here, and 220, found in the three other lists, is
// left out.
QVector<qint32> collectionOrder()
{
    QVector<qint32> o{3, 4, 5, 60, 61, 6, 9, 10, 11, 47, 48, 68};
    range(o, 200, 204);
    range(o, 210, 214);
    // The six codes that no other list has, 43 to 46, 49 and 50, are all in this line, mixed with
    // shared ones.
    o << 12 << 43 << 26 << 49 << 50 << 46 << 45 << 44 << 36 << 37;
    range(o, 222, 226);
    range(o, 205, 209);
    range(o, 215, 219);
    o << 228 << 229 << 998 << 999 << 997;
    return o;
}

// The simple report's 18 codes. File-level constants, unlike the two orders above, which are
// rebuilt at each call.
const QVector<qint32> kSimpleReportOrder{1,   53, 998, 999, 997, 200, 201, 68,  228,
                                         229, 11, 12,  220, 9,   203, 204, 205, 206};
// The simple report's codes in the same sequence with three more put in: 202 before 203, 210 after
// 204, and 207 at the end, 21 in all. A code added to both reports has to be entered in both
// vectors.
const QVector<qint32> kGeneralReportOrder{1,  53,  998, 999, 997, 200, 201, 68,  228, 229, 11,
                                          12, 220, 9,   202, 203, 204, 210, 205, 206, 207};

// The report lists' own captions for some codes.
QHash<qint32, QString> reportCaptions(QChar list)
{
    // Any letter but 'G' gets the simple report's wording; codeList calls this for 'S' and 'G'
    // only. The same code can mean another column in each report: 204 is "Giren" in the general
    // one and "Miktar" in the simple one, and 206 is the matching total.
    const bool general = list == QLatin1Char('G');
    QHash<qint32, QString> c{
        {200, QStringLiteral("Başlık Kullanıcı Tanımlı")},
        {201, QStringLiteral("Rapor Adı")},
        {203, QStringLiteral("Açıklama")},
        {204, general ? QStringLiteral("Giren") : QStringLiteral("Miktar")},
        {205, QStringLiteral("Özet Kullanıcı Tanımlı")},
        {206, general ? QStringLiteral("Giren Toplam") : QStringLiteral("Miktar Toplam")},
        {220, QStringLiteral("BelgeNo")},
    };
    // These three codes are in kGeneralReportOrder but not in kSimpleReportOrder. 210 and its
    // total 207 form the second pair beside 204 and 206.
    if (general) {
        c.insert(202, QStringLiteral("İşlem Adı"));
        c.insert(207, QStringLiteral("Çıkan Toplam"));
        c.insert(210, QStringLiteral("Çıkan"));
    }
    return c;
}

} // namespace

const QVector<PrintDocumentType>& PrintLayoutCodes::documentTypes()
{
    // Type numbers and operation codes are separate numberings that overlap: type 998 is the
    // simple report, while operation code 998 is "ZPL Kod Üret". Type 6 is the one whose button
    // and window captions differ.
    static const QVector<PrintDocumentType> types{
        {0, QStringLiteral("Fatura Dizayn"), QStringLiteral("Fatura Dizayn"), QLatin1Char('D')},
        {1, QStringLiteral("İade Fatura Dizayn"), QStringLiteral("İade Fatura Dizayn"), QLatin1Char('D')},
        {2, QStringLiteral("İrsaliye Dizayn"), QStringLiteral("İrsaliye Dizayn"), QLatin1Char('D')},
        {3, QStringLiteral("Sipariş Dizayn"), QStringLiteral("Sipariş Dizayn"), QLatin1Char('D')},
        {4, QStringLiteral("Fiş Dizayn"), QStringLiteral("Fiş Dizayn"), QLatin1Char('D')},
        {5, QStringLiteral("Tahsilat Dizayn"), QStringLiteral("Tahsilat Dizayn"), QLatin1Char('C')},
        {6, QStringLiteral("Depo Hareket Dizayn"), QStringLiteral("Depo Hareket"), QLatin1Char('D')},
        {998, QStringLiteral("Basit Rapor"), QStringLiteral("Basit Rapor"), QLatin1Char('S')},
        {999, QStringLiteral("Genel Rapor"), QStringLiteral("Genel Rapor"), QLatin1Char('G')},
    };
    return types;
}

// Searches by number, not by position, because type 998 sits at index 7. The result points into
// the static table, so the caller must not delete it and has to test it for nullptr, as
// codesForType does.
const PrintDocumentType* PrintLayoutCodes::documentType(qint32 prnType)
{
    for (const PrintDocumentType& t : documentTypes())
        if (t.prnType == prnType)
            return &t;
    return nullptr;
}

const QVector<PrintLayoutCodes::CodeEntry>& PrintLayoutCodes::allCodes()
{
    // Built at the first call; C++ runs this initialisation once even when several threads arrive
    // together.
    static const QVector<Entry> codes = makeCodes();
    return codes;
}

// Takes the order from the list and the caption from two places, the list's own wording first.
// Code 204 thus reads "Giren" for 'G', "Miktar" for 'S' and, with no own wording, "5. Başlık
// Kullanıcı Tanımlı" for 'D' and 'C'.
QVector<OperationCode> PrintLayoutCodes::codeList(QChar list)
{
    // For an unknown letter no branch below fills this, so the last loop adds nothing and the
    // result is empty.
    QVector<qint32> order;
    QHash<qint32, QString> ownCaptions;
    if (list == QLatin1Char('D')) {
        order = documentOrder();
    } else if (list == QLatin1Char('C')) {
        order = collectionOrder();
    } else if (list == QLatin1Char('S') || list == QLatin1Char('G')) {
        order = list == QLatin1Char('S') ? kSimpleReportOrder : kGeneralReportOrder;
        ownCaptions = reportCaptions(list);
    }
    // Indexes the master captions by code, because the table's positions do not match its codes.
    QHash<qint32, QString> captions;
    for (const Entry& e : allCodes())
        captions.insert(e.code, e.caption);
    QVector<OperationCode> out;
    out.reserve(order.size());
    // The order vector alone decides what is listed. A code in it that the master table lacks
    // would still be listed, with an empty caption.
    for (qint32 code : order)
        out.append({code, ownCaptions.value(code, captions.value(code))});
    return out;
}

QVector<OperationCode> PrintLayoutCodes::codesForType(qint32 prnType)
{
    // Type 5 leads to 'C' and its 52 codes; type 7 is not in the table and gives an empty list.
    const PrintDocumentType* type = documentType(prnType);
    return type ? codeList(type->codeList) : QVector<OperationCode>{};
}

} // namespace vl::server
