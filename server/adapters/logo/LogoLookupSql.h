#pragma once

// The single-row look-ups of the LOGO adapter (a key by code or name, a
// unit by barcode, the newest document) and the script that registers a
// new barcode's unit. Pure and thread-safe: keys enter as integers, texts
// as N'...' literals; errors are AdapterError.

#include "logo/LogoTables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vl::server {

class LogoLookupSql {
public:
    explicit LogoLookupSql(LogoTables tables);

    QString bankaKodu(qint32 id) const;
    QString personelId(const QString& code) const;
    QString depoId(const QString& name) const;
    QString stokId(const QString& code) const;
    QString birimId(qint32 stokId, const QString& code) const;
    QString cariId(const QString& code) const;
    QString stokKodu(qint32 stokId) const;
    // One row BIRIMID, STOKID of the unit that carries the barcode.
    QString birimOfBarkod(const QString& barkod) const;
    // One row ITEMREF, UNITLINEREF of the first of the barcodes; each
    // barcode is a literal of its own. No barcodes: empty.
    QString firstOfBarkodlar(const QStringList& barkodlar) const;
    QString birimOfCode(const QString& code) const;
    // The largest key of a module's documents: 9 cash lines, 12 invoices;
    // empty for any other module.
    QString sonBelge(qint32 modNo) const;
    static QString firmaName(qint32 id);

    // A scale's label: 27, 28 or 29 and at least two characters. The first
    // seven characters name the item; the next five, all digits, are the
    // quantity with two whole digits (01250 is 1.25).
    struct ScaleBarcode {
        QString code;
        std::optional<double> miktar;
    };
    static ScaleBarcode scaleBarcode(const QString& barkod);

    // Registers a barcode's unit when LOGO does not know the barcode: a
    // unit line named birimAdi in the unit set 'M2' (the main unit when
    // anaBirim) unless one of that code exists, and a unit set of that
    // name unless one exists (created `now`). With LOGO GO 2 each insert
    // names its LOGICALREF.
    QString barkodScript(const QString& barkod, const QString& birimAdi, bool anaBirim, const QDateTime& now) const;

private:
    LogoTables m_tables;
};

} // namespace vl::server
