#pragma once

// The day-end check "Gün Sonu": "Kontrol" asks the server which of the
// device's documents and collections its log lacks and marks them unsent;
// the result label says how many. The check runs on a worker thread with
// the buttons disabled; a server that cannot be reached is reported in a
// message box and changes nothing. The form cannot be closed while it
// checks. Uses the program's data module (vlDM()). GUI thread only.

#include "client/core/upload/GunSonuLogic.h"

#include <QDialog>
#include <QFutureWatcher>

class QLabel;
class QPushButton;

namespace vl::client {

class TgunSonuForm : public QDialog {
    Q_OBJECT
public:
    explicit TgunSonuForm(QWidget* parent = nullptr, int timeoutMs = TvlClient::kDefaultTimeoutMs);
    ~TgunSonuForm() override;

    bool isChecking() const { return m_watcher.isRunning(); }
    // "Kontrol".
    void Kontrol();

    void reject() override;

signals:
    // The check has ended; error is empty when it went through.
    void checkFinished(const QString& error);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finished();

    QPushButton* kontrolButton;
    QPushButton* kapatButton;
    // Hidden until the first check.
    QLabel* resultLabel;

    GunSonuLogic m_logic;
    QFutureWatcher<QString> m_watcher;
};

} // namespace vl::client
