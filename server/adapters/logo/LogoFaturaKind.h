#pragma once

// LOGO's codes of each trade-document kind (tip 0 to 5 and 8; orders, 6
// and 7, are written by the order import): the module number of the
// duplicate log and the day-end, the TRCODE of the invoice, stock fiche and
// item lines (a sale without a customer is LOGO's cash sale, 7), their
// IOCODE and GRPCODE, the TRCODE of the customer line, the stock and VAT
// account kinds of the lines, the SIGN of the customer and payment lines,
// the return flag, and which rows the kind writes. The stock issue has no
// codes of its own in LOGO: it is written with zeros like a waybill and
// logged under the module the day-end expects, 9996. Pure and thread-safe.

#include "adapters/base/AdapterKinds.h"

namespace vl::server {

struct LogoFaturaKind {
    qint32 modul = 0;
    qint32 islemTuru = 0;     // TRCODE of INVOICE, STFICHE and the item lines
    qint32 ioCode = 0;        // IOCODE of STFICHE and the item lines
    qint32 cariHesapTuru = 0; // TRCODE of CLFLINE
    qint32 islemTuru2 = 0;    // GRPCODE and GENEXCTYP
    qint32 stokTyp = 0;       // CRDACREF.TYP of the line's stock account
    qint32 kdvModnr = 0;      // ACCCODES.MODNR of the line's VAT account
    qint32 sign = 0;          // SIGN of CLFLINE and PAYTRANS
    qint32 iade = 0;          // RETCOSTTYPE of the item lines
    bool invoice = false;     // INVOICE, CLFLINE and PAYTRANS besides the stock fiche
    bool sale = false;        // the special code is 'R' or 'GR' by ISTIYOR

    // cariId: the header's customer; below 1 a sales invoice is a cash sale.
    // Throws AdapterError for tip 6, 7 and anything outside 0..8.
    static LogoFaturaKind of(TFaturaTip tip, qint32 cariId);
};

} // namespace vl::server
