#pragma once

// The day-end check "Gün Sonu": the device sends the server a summary of
// every document and collection it still holds (view FAALIYET), the server
// answers with those its document log lacks, and the device marks them
// unsent so that the upload engine sends them again. It says "Tüm İşlemler
// Güncel" only when, besides, nothing on the device waits to be sent. The whole check runs
// on the calling thread (a worker: it blocks on the remote call) under the
// upload engine's run lock, so no upload step runs in between; the database
// is not locked across the remote call. QtCore only.

#include "client/core/remote/TvlClient.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace vl::client {

class TvlDM;

class GunSonuLogic {
public:
    static constexpr char kTitle[] = "Gün Sonu";
    static constexpr char kUpToDateText[] = "Tüm İşlemler Güncel";

    // dm must outlive this. Reads the server's address like the upload engine.
    explicit GunSonuLogic(TvlDM& dm, int timeoutMs = TvlClient::kDefaultTimeoutMs);

    // "<n> İşlem Güncellenmeli" and "<n> İşlem Güncellendi".
    static QString needsUpdateText(int n);
    static QString updatedText(int n);
    // "<n> İşlem Gönderilmeyi Bekliyor": the back office lacks nothing it was
    // asked about, but the device still holds n unsent items.
    static QString waitingText(qint64 n);
    // The local header table of a TIP (1-10); empty for any other.
    static QString tableOfTip(int tip);

    // One TGunSonuRecord per FAALIYET row, in the view's order. Throws DbError.
    QByteArray buildStream();
    // The whole check; label gets each text of the result label. Throws
    // RemoteError (the server cannot be reached: nothing is changed) or DbError.
    void check(const std::function<void(const QString&)>& label);
    // Marks unsent the rows the answer names; returns the number of records.
    int applyAnswer(const QByteArray& answer, const std::function<void(const QString&)>& label);

private:
    TvlDM& m_dm;
    int m_timeoutMs;
};

} // namespace vl::client
