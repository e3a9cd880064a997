#pragma once

// A collection stored on the device, read back for editing or viewing: its
// header texts, the customer, the balance before it, and its lines in their
// order. Cash rows become one cash line holding their sum; a cheque, note or
// card row whose detail row is missing still gives its line, with an empty
// part. Rows without an amount and rows of an unknown kind are skipped.
//
// Errors: DbError from the database. Any thread.

#include "client/core/kinds/TTahsilatSatir.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vl::client {

class TvlDM;

struct StoredTahsilat {
    bool found = false;
    int cariID = 0;
    QString aciklama;
    QString ozelKod1;
    QString ozelKod2;
    QDateTime tarih;
    // The stored total (TUTARI).
    double tutari = 0;
    // The customer's balance before this collection: today's balance with
    // the collection's total added back.
    double bakiye = 0;
    QList<TTahsilatSatir> lines;

    // The collection with KARTNO kartNo; found stays false for kartNo <= 0
    // or when there is none.
    static StoredTahsilat read(TvlDM& dm, int kartNo);
};

} // namespace vl::client
