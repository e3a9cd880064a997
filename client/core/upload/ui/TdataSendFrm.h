#pragma once

// The manual send "Verileri Gönder": a check box per kind with something
// unsent (its count in the text), or "Gönderilecek Veri Yok" when nothing
// waits; "Gönder" and "İptal". "Gönder" runs the ticked kinds through the
// active upload engine on a worker thread with both buttons disabled and the
// busy cursor, shows "Hata" when an operation failed, then counts again.
// The form cannot be closed while it sends. Uses the program's data module
// (vlDM()); deletes itself when closed when opened through the registry.
// GUI thread only.

#include "client/core/upload/DataSendLogic.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vl::client {

class BusyCursor;

class TdataSendFrm : public QDialog {
    Q_OBJECT
public:
    // waitMs: the pause between the operations.
    explicit TdataSendFrm(QWidget* parent = nullptr, int waitMs = 1000);
    ~TdataSendFrm() override;

    bool isSending() const { return m_watcher.isRunning(); }
    // Counts again and shows the check boxes of the kinds with something unsent.
    void refresh();
    // "Gönder".
    void Gonder();

    void reject() override;

signals:
    // The sending has ended and the counts are fresh; error is the box's text.
    void sendingFinished(const QString& error);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finished();

    QLabel* headerLabel;
    // Shown instead of the check boxes when nothing waits to be sent.
    QLabel* bosLabel;
    // In the order of DataSendLogic::kinds().
    std::vector<QCheckBox*> boxes;
    QPushButton* gonderButton;
    QPushButton* iptalButton;

    DataSendLogic m_logic;
    QFutureWatcher<QString> m_watcher;
    std::atomic_bool m_cancel{false};
    // While the worker sends.
    std::unique_ptr<BusyCursor> m_busy;
};

} // namespace vl::client
