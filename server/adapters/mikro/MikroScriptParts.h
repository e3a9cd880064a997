#pragma once

// Pieces the Mikro import scripts share: the schema form a script is built
// for, the declarations, the look-ups of the customer, the depot and the
// stock card by the keys the devices hold (MikroKeys), and the cursor that
// finds a line's unit slot by its name. Device values go in only through
// the quoting and number helpers. Pure and thread-safe.

#include "records/RecordLayouts.h"

#include <QString>
#include <QStringList>

namespace vl::server {

class MikroScriptParts {
public:
    struct Form {
        bool mikro16 = true;  // the version-16 schema (GUID keys)
        bool useGuid = false; // documents name customer and stock cards by GUID
    };

    // "Set @variable = value".
    static QString set(const QString& variable, const QString& value);
    // "Set DateFormat DMY" and "Declare" with the variables, one a line.
    static QStringList declarations(const QStringList& variables);
    // The variables every script that writes stock lines declares, in their
    // order; the fifth differs: the trade documents' @EIslemTuru, the depot
    // movements' @StokGUID.
    static QStringList lineVariables(const QString& afterMiktar);
    // The variables of the trade-document and order scripts.
    static const QStringList& documentVariables();

    // A device text as an N'...' literal, a number with four decimals.
    static QString text(const records::TString255& t);
    static QString text(const records::TString64& t);
    static QString number(double value);

    // The query the adapter reads a salesperson's code with, before it
    // builds a script.
    static QString plasiyerKoduSql(qint32 personelId);
    // The Mikro depot number (dep_no) of a device's depot key.
    static QString depoNo(qint32 depoId);
    // @PlasiyerKodu, @CikisDepo and @GirisDepo (the header's depot),
    // @FaturaMusteri and, in the version-16 form, @EIslemTuru: the customer
    // by its GUID in OZELKOD5 with USEGUID, else by its key.
    static QStringList partyLines(const Form& form, const records::TFaturaBaslikRecord& header,
                                  const QString& plasiyerKodu);
    // @StokKodu and @Cinsi of a line's stock card: in the version-16 form
    // through @StokGUID (KOD5 with USEGUID, else the card of the key), in
    // the older form by the key.
    static QStringList stockLines(const Form& form, qint32 stokId, const records::TString255& kod5);
    // @BirimRef 2, 3 or 4 when @Birim names that unit slot of @StokKodu's
    // card; 1 otherwise (kept from before the cursor).
    static QStringList unitPointerLines();
};

} // namespace vl::server
