#pragma once

// "Ürün Satış Fiyatları": the four sale prices of one unit, changed online.
// "Fiyat Değiştir" sends them to the server on a worker behind a busy
// cursor (keys disabled, the form cannot close meanwhile) and, once the
// server accepted them, stores them on the device, then closes; an error of
// the server or the device is shown under "Hata" and the form closes too;
// a server that cannot be reached is shown and the form stays open; a price
// that is no number is refused before anything is sent. "Kapat" closes
// without a change. The form deletes itself when closed. GUI thread only;
// reads vlDM().

#include "client/core/remote/TvlClient.h"
#include "client/documents/StokFiyatLogic.h"

#include <QDialog>
#include <QFutureWatcher>

#include <array>

class QLineEdit;
class QPushButton;

namespace vl::client {

class TstokFiyatForm : public QDialog {
    Q_OBJECT

public:
    TstokFiyatForm(int stokID, int birimID, QWidget* parent = nullptr, int timeoutMs = TvlClient::kDefaultTimeoutMs);
    ~TstokFiyatForm() override;

    bool isChanging() const { return m_change.isRunning(); }
    void reject() override;

signals:
    // A change has ended (whatever its outcome).
    void changeFinished(const vl::client::StokFiyatLogic::Result& result);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fiyatDegistir();
    void changed();

    StokFiyatLogic m_logic;
    QFutureWatcher<StokFiyatLogic::Result> m_change;
    std::array<QLineEdit*, 4> m_sf;
    QPushButton* m_changeButton;
    QPushButton* m_kapatButton;
};

} // namespace vl::client
