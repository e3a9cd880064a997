#pragma once

// The print layouts and label templates of the demo server, so a demo device
// downloads something to print with: a 40-column text layout for every
// document kind, the collection receipt and both lists, written into the
// server store's TBLPRINTER through the store's own connection, and the
// three label templates (EAN8.COD, EAN13.COD, GENELBARKOD.COD) beside it in
// the server's program folder. Nothing is written over: a store that holds
// layouts, and a template file that exists, are kept as the administrator
// left them.
//
//   const auto written = vl::tools::DemoPrintLayouts::write(serverHome);
//
// Throws AdapterError when the store cannot be opened, std::runtime_error
// (SQLite's exception among them) when it or a template file cannot be
// written.

#include <QList>
#include <QString>
#include <QStringList>

namespace vl::tools {

class DemoPrintLayouts {
public:
    struct Item {
        int prnType;
        int islem;
        QString prnData;
    };

    struct Written {
        int layoutRows = 0;    // 0 when the store held layouts already
        QStringList templates; // the template files written
    };

    // Every row the demo writes, in store order.
    static const QList<Item>& items();
    // The layout numbers the rows cover.
    static QList<int> layoutNumbers();

    static Written write(const QString& serverHome);
};

} // namespace vl::tools
