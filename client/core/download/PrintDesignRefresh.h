#pragma once

// The database form's two refreshes of what the device prints with: the
// print layouts (TBLPRINTER, from CreateDizaynStream) and the label
// templates (the one row of TBLBARKODPRINT, from createBarkodPrint 1, 2, 3).
// Each reads the server's address from the settings file, tests the
// connection, fetches everything, and only then replaces the rows in one
// transaction: a server that fails or answers a stream that is not whole
// records leaves the device's old rows as they were. Progress goes to the
// main menu's status line (SetSendStatus).
//
// The remote calls block, so run a refresh on a worker thread. Throws
// RemoteError (server not reached, a settings file that cannot serve: a PORT
// that is not a number, an unreadable file or API key; refused key, cut
// answer), WireError (a layout answer that is not whole records) and DbError.

#include "client/core/remote/TvlClient.h"

#include <QByteArray>
#include <QVariant>

namespace vl::client {

class TvlDM;

class PrintDesignRefresh {
public:
    // dm must outlive this.
    explicit PrintDesignRefresh(TvlDM& dm, int timeoutMs = TvlClient::kDefaultTimeoutMs);

    // Both return false when they stopped before calling the server: no
    // settings file (with its status text), or no usable address or port.
    bool refreshLayouts();
    bool refreshLabelTemplates();

    // TBLPRINTER replaced by the records of a CreateDizaynStream answer.
    void storeLayouts(const QByteArray& answer);
    // TBLBARKODPRINT replaced by one row of the three templates (EAN8, EAN13,
    // DIGER); a null template is stored NULL.
    void storeLabelTemplates(const QVariantList& templates);

private:
    // A client for the server the settings file names; false when there is none.
    bool connect(TvlClient& client, const QString& readingText);

    TvlDM& m_dm;
    int m_timeoutMs;
};

// The template of one createBarkodPrint answer: its lines (Windows-1254)
// joined with a carriage return; null for an empty answer.
QVariant labelTemplateFromAnswer(const QByteArray& answer);

} // namespace vl::client
