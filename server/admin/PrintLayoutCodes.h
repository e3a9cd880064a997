#pragma once

// The print-layout vocabulary shared with the devices' printing: the
// document types (PRNTYPE) with their settings-button and editor captions,
// and the operation codes (ISLEM) each type's list offers, in the order of
// the editor's drop-down, with the captions of that list. Constant tables;
// thread-safe.

#include <QChar>
#include <QString>
#include <QVector>

namespace vl::server {

struct PrintDocumentType {
    qint32 prnType;
    QString buttonCaption;
    QString windowCaption;
    // 'D' trade documents and warehouse movement, 'C' collection receipt,
    // 'S' simple report, 'G' general report.
    QChar codeList;
};

struct OperationCode {
    qint32 code;
    QString caption;
};

class PrintLayoutCodes {
public:
    // The nine types in the order of the settings window's buttons.
    static const QVector<PrintDocumentType>& documentTypes();
    // nullptr for a type outside the table.
    static const PrintDocumentType* documentType(qint32 prnType);

    // Every code with its caption in the documents' list (or the collection
    // receipt's, for a code only offered there) and the lists that offer it
    // ("DCSG" letters), in code order.
    struct CodeEntry {
        qint32 code;
        QString caption;
        QString lists;
    };
    static const QVector<CodeEntry>& allCodes();

    // The codes of a list in drop-down order with that list's captions;
    // empty for an unknown list.
    static QVector<OperationCode> codeList(QChar list);
    // The drop-down of a document type; empty for a type outside the table.
    static QVector<OperationCode> codesForType(qint32 prnType);
};

} // namespace vl::server
