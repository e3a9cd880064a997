#pragma once

// "Talep Satışlar", the sales proposal: refreshBtn asks the server (on a
// worker thread, behind a busy bar, the buttons disabled) and lists every
// unit with its proposed quantity and stock; a tap on a row opens the number
// pad for the quantity to request; okBtn emits OnOkClick with the chosen
// quantities and closes; cancelBtn closes. A server that cannot be reached
// is reported ("Hata") and leaves the list as it was. The form cannot close
// while it asks. Deletes itself when closed. GUI thread only; reads vlDM().

#include "client/core/kinds/TSiparisObject.h"
#include "client/core/remote/TvlClient.h"

#include <QDialog>
#include <QFutureWatcher>

#include <memory>

class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

namespace vl::client {

class TalepSatislarLogic;

class TtalepSatislarForm : public QDialog {
    Q_OBJECT

public:
    explicit TtalepSatislarForm(QWidget* parent = nullptr, int timeoutMs = TvlClient::kDefaultTimeoutMs);
    ~TtalepSatislarForm() override;

    bool isRefreshing() const { return m_watcher.isRunning(); }
    void reject() override;

signals:
    void OnOkClick(const QList<vl::client::TSiparisObject>& chosen);
    // A refresh has ended; error is empty when the list was filled.
    void refreshFinished(const QString& error);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Answer {
        QByteArray reply;
        QString error;
    };

    void refresh();
    void refreshed();
    void okClick();
    void editAdet(QListWidgetItem* item);

    std::unique_ptr<TalepSatislarLogic> m_logic;
    int m_timeoutMs;
    QFutureWatcher<Answer> m_watcher;
    QListWidget* m_stokLB;
    QProgressBar* m_busy;
    QPushButton* m_refreshBtn;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
};

} // namespace vl::client
