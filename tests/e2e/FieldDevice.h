#pragma once

// A salesperson's device for the end-to-end tests and the upload benchmark:
// a client home folder with a new local database and settings naming the
// server, driven through the client's own engines as the program drives
// them: the master-data download, the salesperson's sign-in, documents and
// collections stored by LocalDocuments, a pass of the background sender's
// steps and the day-end check. Remote work runs on a worker thread, as in
// the program; the calling thread waits for it.
//
// Errors: std::runtime_error for a download that does not complete or a
// sign-in that is refused; the engines' DbError passes through. Use a
// device from one thread at a time.

#include "client/core/db/LocalDocuments.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/upload/TVLSender.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <optional>

namespace vl::test {

class FieldDevice {
public:
    // One document line, in the unit birimID of stock card stokID.
    struct Line {
        int stokID = 0;
        int birimID = 0;
        double carpan = 1;
        double miktar = 0;
        double fiyat = 0;
        int kdv = 0;
    };

    // What one pass of the sender did.
    struct Pass {
        int failures = 0;         // calls that failed (each reported in VELMORA.ERR)
        bool unreachable = false; // the pass ended early: the server could not be reached
    };

    // A home folder of its own, removed with the device.
    FieldDevice();
    // The home folder given (created when missing), kept.
    explicit FieldDevice(const QString& homeFolder);
    ~FieldDevice();

    vl::client::TvlDM& dm() { return *m_dm; }
    QString homeFolder() const { return m_home; }
    // VELMORA.ERR lies here.
    QString downloadsFolder() const;
    // Options of a sender writing VELMORA.ERR into downloadsFolder().
    vl::client::TVLSender::Options senderOptions() const;

    // SERVERIP (127.0.0.1), PORT and APIKEY of the settings file.
    void useServer(quint16 port, const QString& apiKey);
    // The whole master-data download from that server.
    void download();
    // Signs in as the salesperson (the sign-in fills the active user),
    // giving a vehicle reading when the settings ask for one.
    void signIn(const QString& user, const QString& password);
    // The program started anew on the same home folder: the options the last
    // download wrote into the settings file are read again.
    void restart();

    // A document as the entry screen hands it to the save, dated today; its
    // totals are its lines' with VAT, in cents.
    static vl::client::LocalDocuments::Fatura faturaOf(vl::client::TFaturaType kind, int cariID,
                                                       const QList<Line>& lines);
    // Stores faturaOf(...) as the entry screen does. Returns its KARTNO.
    int fatura(vl::client::TFaturaType kind, int cariID, const QList<Line>& lines);
    // Stores a collection of one cash item and, when cek > 0, one cheque.
    int tahsilat(int cariID, double nakit, double cek = 0, const QString& cekNo = {});

    // The background sender's steps once, in order, with a sender of its own.
    Pass sendPass();
    // The day-end check; the texts of its result label.
    QStringList gunSonu();

    // Documents, collections and log rows still waiting to be sent.
    qint64 unsentCount();
    // Marks every document, collection and log row unsent again.
    void markAllUnsent();

    QVariant value(const QString& sql, const QVariantMap& params = {});

private:
    std::optional<QTemporaryDir> m_ownHome;
    QString m_home;
    std::unique_ptr<vl::client::TvlDM> m_dm;
    quint16 m_port = 0;
    QString m_apiKey;
};

} // namespace vl::test
