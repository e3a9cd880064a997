#pragma once

// Pieces the Codes import scripts share: the block that finds or creates a
// special code, the FaturaBaslik head of trade documents and transfers, and
// the OdemeHareket row of every payment. Pure and thread-safe; every value
// arrives as an expression already made safe (a literal from SqlText or
// TsqlValues, a number, a script variable).

#include "codes/CodesEdition.h"

#include "adapters/base/SqlInsert.h"

#include <QString>
#include <QStringList>

namespace vl::server {

class CodesScriptParts {
public:
    // The values of a FaturaBaslik head that differ by document.
    struct Head {
        QString tarih;  // a date literal
        QString cariId; // a number
        qint32 belgeTipi;
        QString belgeNo;  // a text literal
        QString aciklama; // a text literal
        QString iskonto1;
        QString iskonto2;
        QString ozelKod1; // a number or @OK1
        QString ozelKod2;
    };

    // Sets @OK<kodNo> to the OzelKodlar row (KodNo, Tip = belgeTipi) of
    // the code, created on first use; 0 for a code that is blank.
    static QStringList ozelKodBlock(int kodNo, qint32 belgeTipi, const QString& code);

    // The FaturaBaslik insert with the edition's own columns; the script
    // declares @KasaId, @SubeId and @KullaniciId.
    static SqlInsert faturaBaslik(CodesEdition edition, const Head& head);

    // One OdemeHareket row of the payment head @BaslikID.
    static SqlInsert odemeHareket(CodesEdition edition, int odemeTipi, const QString& belgeId, const QString& vade,
                                  double tutar);
};

} // namespace vl::server
