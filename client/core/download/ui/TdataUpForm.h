#pragma once

// The download form "Velmora Veri Güncelle": the server's address and port
// (from the settings file when it has them), "Veri Guncelle", and while the
// download runs its step labels, the percent circle, the status text and the
// progress bar. The download itself runs on TUpdateThread through a
// DownloadEngine; the form only shows its progress, offers "İptal", and
// when the worker has ended shows how the download went.
//
// Created per use (showForm), deletes itself when closed; closing it while
// the download runs cancels the download and closes once the worker has
// stopped. Uses the program's data module (vlDM()). GUI thread only.

#include "client/core/download/DownloadEngine.h"

#include <QDialog>

#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vl::client {

class ProgressArc;
class TUpdateThread;

class TdataUpForm : public QDialog {
    Q_OBJECT
public:
    // Makes the form over parent and shows it (window-modal, not blocking).
    static TdataUpForm* showForm(QWidget* parent);

    explicit TdataUpForm(QWidget* parent = nullptr);
    ~TdataUpForm() override;

    bool isRunning() const { return m_thread != nullptr; }

    // The address under ServerAddressKey and PORT of the settings file, when
    // it has them.
    void LoadFromXML();
    // "Veri Guncelle": starts the download unless the local database is
    // missing or the port is not a number (each said in a message box).
    void Button3Click();

    void reject() override;

signals:
    // The main window's status line: "TOPLAMKAYIT <total>".
    void sendStatusChanged(const QString& text);
    // The download has ended; completed only when everything was written.
    void downloadFinished(bool completed, const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Start();
    void endUpdate();
    void requestCancel();
    // The label of a step that has one (named after the step), null otherwise.
    QLabel* stepLabel(DownloadEngine::Step step) const;

    QLineEdit* ipEdit;
    QLabel* Label2;
    QLineEdit* ipPort;
    QPushButton* Button3;
    QPushButton* cancelButton;
    QWidget* progressLayout;
    ProgressArc* progressArc;
    QLabel* progressText;
    QLabel* pText;
    QProgressBar* pb;

    std::map<DownloadEngine::Step, QLabel*> m_stepLabels;
    std::unique_ptr<DownloadEngine> m_engine;
    TUpdateThread* m_thread = nullptr;
    bool m_closeWhenDone = false;
};

} // namespace vl::client
