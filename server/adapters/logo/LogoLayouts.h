#pragma once

// The rows this adapter writes into LOGO, each a layout of its columns in
// the order the inserts name them and the value every column gets unless
// the batch sets another (LogoLayout). Trade documents: INVOICE, STFICHE,
// the STLINE item, line-discount and document-discount rows, CLFLINE,
// PAYTRANS and the e-invoice and e-archive details; orders: ORFICHE and
// ORFLINE (written as texts); transfers: their STFICHE and STLINE rows;
// collections: KSLINES, CSROLL, CSCARD, CSTRANS, CLFICHE, BNFICHE and
// BNFLINE (CLFLINE and PAYTRANS are the trade documents' layouts). Each
// layout is built once, on first use; thread-safe.

#include "logo/LogoLayout.h"

namespace vl::server {

class LogoLayouts {
public:
    static const LogoLayout& invoice();
    static const LogoLayout& stficheTrade();
    static const LogoLayout& stlineItem();
    static const LogoLayout& stlineLineDiscount();
    static const LogoLayout& stlineDocumentDiscount();
    static const LogoLayout& clfline();
    static const LogoLayout& paytrans();
    static const LogoLayout& einvoicedet();
    static const LogoLayout& earchivedet();

    static const LogoLayout& orfiche();
    static const LogoLayout& orfline();

    static const LogoLayout& stficheTransfer();
    static const LogoLayout& stlineTransfer();

    static const LogoLayout& kslines();
    static const LogoLayout& csroll();
    static const LogoLayout& cscard();
    static const LogoLayout& cstrans();
    static const LogoLayout& clfiche();
    static const LogoLayout& bnfiche();
    static const LogoLayout& bnfline();
};

} // namespace vl::server
