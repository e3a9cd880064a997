#pragma once

// The price change "Ürün Satış Fiyatları" without its widgets: shows the
// four sale prices of one unit as the card keeps them, reads the four new
// ones (a text that is no number is refused, nothing is sent), and changes
// them online: the server first (stokFiyatDegistir, which writes them into
// the back office), and only when it accepted them the device's own unit
// row (rounded to 4 decimals). QtCore only; show and read on the GUI
// thread, change on a worker (it blocks on the remote call and takes no
// database lock across it). Reads through the data module (DbError).

#include "client/core/remote/TvlClient.h"
#include "client/documents/FormMessage.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <array>
#include <optional>

namespace vl::client {

class TvlDM;

class StokFiyatLogic {
public:
    enum class Outcome {
        Changed,    // the server and the device hold the new prices
        NotReached, // no server to ask (nothing changed; the form stays open)
        Failed,     // the server or the device refused (nothing changed on the device)
    };
    struct Result {
        Outcome outcome = Outcome::Changed;
        // The error text shown under "Hata"; empty after a change.
        QString message;
    };

    // dm must outlive the logic.
    StokFiyatLogic(TvlDM& dm, int stokID, int birimID, int timeoutMs = TvlClient::kDefaultTimeoutMs);

    // Reads the unit's code, name and prices; no row leaves them empty.
    void show();
    const QString& stokKodu() const { return m_stokKodu; }
    const QString& cinsi() const { return m_cinsi; }
    // "#,#0.###0" each.
    const std::array<QString, 4>& prices() const { return m_prices; }

    // The four typed prices into the record sent; an empty text is 0. The
    // message to show when one is not a number (the record is not changed).
    std::optional<FormMessage> read(const std::array<QString, 4>& texts);
    const records::TStokFiyatRecord& record() const { return m_record; }

    // Sends the record and stores it on the device. Any thread, one at a time.
    Result change();

private:
    TvlDM& m_dm;
    int m_stokID;
    int m_birimID;
    int m_timeoutMs;
    QString m_stokKodu;
    QString m_cinsi;
    std::array<QString, 4> m_prices;
    records::TStokFiyatRecord m_record = records::zeroed<records::TStokFiyatRecord>();
};

} // namespace vl::client
