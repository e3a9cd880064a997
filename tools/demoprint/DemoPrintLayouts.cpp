/*
 * Holds the demo's print layouts as rows of layout number, item number and text, and writes them
 * with the label templates into a server's folder. The rows are built once and shared by the
 * writer and the list of layout numbers. Writing goes to the store first and to the template files
 * second, each part skipping what is already there. The result tells the caller what was really
 * added.
 */
#include "demoprint/DemoPrintLayouts.h"

#include "store/TsqliteDM.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace vl::tools {

namespace {

// A 40-column trade document: the page (24 lines, 8 detail lines), the
// title with the date, the customer, the lines and the totals.
QList<DemoPrintLayouts::Item> document(int prnType, const char* title)
{
    // "FATURA" gives "FATURA   Tarih: (1,0,0)". The parenthesised parts are not read here; they
    // are stored as they stand.
    const QString heading = QString::fromLatin1(title) + QStringLiteral("   Tarih: (1,0,0)");
    return {
        {prnType, 0, "(24)"},
        {prnType, 1, "(40)"},
        {prnType, 2, "(8)"},
        {prnType, 9, heading},
        {prnType, 220, "Belge No: (1,1,0)"},
        {prnType, 10, "Saat: (26,1,11)"},
        {prnType, 4, "(1,3,38)"},
        {prnType, 6, "(1,4,38)"},
        {prnType, 7, "V.D.: (1,5,14)"},
        {prnType, 8, "V.No: (21,5,12)"},
        {prnType, 14, "(1,7,17)"},
        {prnType, 16, "(19,7,6,2)"},
        {prnType, 17, "(26,7,4)"},
        {prnType, 26, "(30,7,9,2)"},
        {prnType, 32, "Ara Toplam  : (13,16,12,2)"},
        {prnType, 33, "KDV         : (13,17,12,2)"},
        {prnType, 34, "Genel Toplam: (13,18,12,2)"},
        {prnType, 37, "Bakiye      : (13,20,12,2)"},
        {prnType, 11, "Plasiyer: (1,22,28)"},
    };
}

// The order of the appends is the order in which the rows are inserted. Five documents of 19 rows,
// 11 for layout 6, 10 for layout 5 and 10 for each of the two lists make 136.
QList<DemoPrintLayouts::Item> buildItems()
{
    QList<DemoPrintLayouts::Item> items;
    items += document(0, "FATURA");
    items += document(1, "IADE FATURASI");
    items += document(2, "IRSALIYE");
    items += document(3, "SIPARIS");
    items += document(4, "FIS");
    items += QList<DemoPrintLayouts::Item>{
        {6, 0, "(20)"},
        {6, 1, "(40)"},
        {6, 2, "(10)"},
        {6, 9, "DEPO HAREKET   Tarih: (1,0,0)"},
        {6, 220, "Belge No: (1,1,0)"},
        {6, 14, "(1,3,26)"},
        {6, 16, "(28,3,7,2)"},
        {6, 17, "(36,3,4)"},
        {6, 58, "Kalem Sayisi : (1,15,8,0)"},
        {6, 59, "Toplam Miktar: (1,16,10,2)"},
        {6, 11, "Plasiyer: (1,18,28)"},
        {5, 0, "(16)"},
        {5, 9, "TAHSILAT MAKBUZU   Tarih: (1,0,0)"},
        {5, 4, "(1,2,38)"},
        {5, 12, "(1,4,2)"},
        {5, 43, "(4,4,8)"},
        {5, 49, "(13,4,10)"},
        {5, 26, "(25,4,12,2)"},
        {5, 45, "Toplam      : (1,2,12,2)"},
        {5, 37, "Kalan Bakiye: (1,3,12,2)"},
        {5, 44, "Tahsil Eden : (1,5,24)"},
    };
    // Both lists get identical rows, so a change made here applies to 998 and 999 alike.
    for (int list : {998, 999}) {
        items += QList<DemoPrintLayouts::Item>{
            {list, 0, "(30)"},         {list, 201, "(1,0,26)"},           {list, 228, "(28,0,10)"},
            {list, 12, "(1,2,3)"},     {list, 203, "(5,2,19)"},           {list, 204, "(24,2,7,2)"},
            {list, 210, "(32,2,7,2)"}, {list, 206, "Toplam: (1,1,15,2)"}, {list, 207, "(32,1,7,2)"},
            {list, 11, "(1,3,30)"},
        };
    }
    return items;
}

// Plain text the file printer shows as it is; a label printer's own
// commands (ZPL, TSPL) would go in their place.
const std::pair<const char*, const char*> kTemplates[] = {
    {"EAN8.COD", "<CINSI>\r\n<STOKKODU>  <BARKOD>\r\nFiyat: <SATISFIYAT1> TL\r\n"},
    {"EAN13.COD", "<CINSI>\r\n<STOKKODU>  <BARKOD>\r\nFiyat: <SATISFIYAT1> TL  KDV %<KDV>\r\n"},
    {"GENELBARKOD.COD", "<CINSI>\r\n<STOKKODU>\r\nFiyat: <SATISFIYAT1> TL\r\n"},
};

} // namespace

const QList<DemoPrintLayouts::Item>& DemoPrintLayouts::items()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QList<Item> all = buildItems();
    return all;
}

// Lists each number once, in order of first appearance: 0, 1, 2, 3, 4, 6, 5, 998, 999. The result
// is not sorted.
QList<int> DemoPrintLayouts::layoutNumbers()
{
    QList<int> numbers;
    for (const Item& item : items()) {
        if (!numbers.contains(item.prnType))
            numbers.append(item.prnType);
    }
    return numbers;
}

DemoPrintLayouts::Written DemoPrintLayouts::write(const QString& serverHome)
{
    Written written;
    server::TsqliteDM store(server::TsqliteDM::storeFile(serverHome));
    // All or nothing: a single layout found in the store keeps every demo row out, so the two sets
    // never mix.
    if (store.DizaynCount() == 0) {
        // An exception before commit() rolls the inserts back when this object is destroyed. The
        // store then stays without layouts, and a later run can try again instead of taking a
        // partial set for a complete one.
        SQLite::Transaction transaction(store.conn());
        SQLite::Statement insert(store.conn(), "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (?, ?, ?)");
        for (const Item& item : items()) {
            insert.bind(1, item.prnType);
            insert.bind(2, item.islem);
            // The temporary string may end with this line because SQLiteCpp binds a std::string by
            // copying it.
            insert.bind(3, item.prnData.toStdString());
            insert.exec();
            // A statement that has run must be reset before SQLite accepts new bindings for the
            // next row.
            insert.reset();
            ++written.layoutRows;
        }
        transaction.commit();
    }
    const QDir home(serverHome);
    // The rows are committed by now, so a failure in this loop leaves them in the store. Each file
    // is checked by itself: with only EAN8.COD present, the other two are still written.
    for (const auto& [name, text] : kTemplates) {
        const QString path = home.filePath(QString::fromLatin1(name));
        if (QFile::exists(path))
            continue;
        QFile file(path);
        // Opened without the Text flag, so the \r\n in the templates reaches the file unchanged on
        // every platform. The flush matters because write() may only fill a buffer; a full disk
        // can show up first when that buffer is written out.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.flush())
            throw std::runtime_error(QStringLiteral("%1 cannot be written").arg(path).toStdString());
        written.templates.append(QString::fromLatin1(name));
    }
    return written;
}

} // namespace vl::tools
