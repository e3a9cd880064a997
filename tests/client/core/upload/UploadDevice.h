#pragma once

// A device for the upload tests: a client home with a real database and a
// settings file naming the server, and the device's own data written the
// way the client writes it (documents and collections through the client's
// own save code, LocalDocuments).

#include "client/core/ClientTestSupport.h"
#include "client/core/db/LocalDocuments.h"

#include <QTemporaryDir>

namespace vl::test {

struct LineInput {
    int stok;
    int birim;
    double miktar;
    double fiyat;
};

class UploadDevice {
public:
    UploadDevice();

    ClientHome home;
    // The public Downloads folder of VELMORA.ERR.
    QTemporaryDir downloads;

    vl::client::TvlDM& dm() { return home.dm(); }
    // SERVERIP, PORT and APIKEY of the settings file.
    void useServer(quint16 port);

    void addCustomer(int kartNo, const QString& name);
    // A stock card with units (keys), the first its main unit.
    void addStock(int kartNo, const QString& code, const QList<int>& units);

    // A stored trade document; returns its KARTNO. belgeNo empty: the next number.
    int fatura(vl::client::TFaturaType kind, int cari, const QList<LineInput>& lines, const QString& belgeNo = {});
    // A stored collection of one cash item (and a cheque when cek > 0).
    int tahsilat(int cari, double nakit, double cek = 0);

    qint64 count(const QString& sql) { return home.count(sql); }
    QString errorText() const;
};

} // namespace vl::test
