#pragma once

// The frame of the forms that show customer data fetched from the server:
// a header, the customer (with the customer-card key) and the balance, or
// the stock item, a grid that starts empty, "Güncelle", the form's own keys
// and "Kapat". "Güncelle" fetches on a worker thread with the keys
// disabled and the busy cursor (the form cannot be closed meanwhile); the
// rows replace the grid's, their columns as wide as what they hold, and a
// failure says "Server Bulunamadı" and keeps the grid as it was. An empty
// reply empties the grid and says "Kayıt Bulunamadı" under it. The form deletes
// itself when closed. GUI thread only; reads vlDM().

#include "client/accounts/ServerList.h"
#include "client/accounts/ServerListFetch.h"
#include "client/core/remote/TvlClient.h"

#include <QDialog>
#include <QFutureWatcher>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vl::client {

class BusyCursor;
class ScreenRegistry;

class ServerListForm : public QDialog {
    Q_OBJECT

public:
    ~ServerListForm() override;

    bool isFetching() const { return m_watcher.isRunning(); }
    // "Güncelle".
    void Guncelle();
    void reject() override;

signals:
    // A remote call of the form has ended; error is empty when it went
    // through.
    void fetchFinished(const QString& error);

protected:
    struct Reply {
        QByteArray stream;
        QString error;
    };
    using Work = std::function<QByteArray(const ServerListFetch& fetch)>;

    // registry opens the customer card and must outlive the form.
    ServerListForm(const ScreenRegistry& registry, const QString& title, int timeoutMs, QWidget* parent);

    // The form's fetch, run on the worker: it reads only the form's keys.
    virtual QByteArray fetchStream(const ServerListFetch& fetch) const = 0;
    virtual ServerList rows(const QByteArray& stream) const = 0;
    // After the grid was filled.
    virtual void listShown() {}

    // The customer's name and balance, and the key that opens the card.
    void showCustomer(int kartNo);
    // The key of the customer shown; the worker may read it.
    int customerKartNo() const { return m_kartNo; }
    // The stock item instead of a balance, without the card key.
    void showStock(int cariID, const QString& cinsi);
    QPushButton* addButton(const QString& text, const char* name, int icon, int align);
    QTableWidget* grid() const { return m_grid; }
    // The text of column of the selected row; empty without a selection.
    QString selectedText(int column) const;
    // Runs work on the worker with the keys disabled; then done on this
    // thread with the stream or the error's text.
    void runRemote(Work work, std::function<void(const Reply&)> done);

private:
    void finished();
    void setKeysEnabled(bool enabled);
    void layKeys();

    const ScreenRegistry& m_registry;
    ServerListFetch m_fetch;
    int m_kartNo = 0;
    QLabel* m_musteriLabel;
    QLabel* m_secondTitle;
    QLabel* m_secondLabel;
    QPushButton* m_cardButton;
    QTableWidget* m_grid;
    // Under the grid when the server had no rows.
    QLabel* m_bosLabel;
    QWidget* m_keys;
    // Güncelle, the form's own keys, Kapat.
    QList<QPushButton*> m_keyList;
    std::function<void(const Reply&)> m_done;
    QFutureWatcher<Reply> m_watcher;
    // While the worker waits on the server.
    std::unique_ptr<BusyCursor> m_busy;
};

} // namespace vl::client
