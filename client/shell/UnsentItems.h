#pragma once

// What the device holds that the server has not received yet, counted per
// kind. The download check counts the documents, transfers, counts and
// collections the download would disturb; creating or restoring the database
// destroys everything, so its check counts every kind the uploader sends,
// orders, stock issues, order deliveries, requests, visits, GPS points, log
// rows and cards made on the device included.

#include <QList>
#include <QString>

namespace vl::client {

class TvlDM;

struct UnsentItem {
    QString modul;
    qint64 adet = 0;
};

enum class UnsentScope { Download, Everything };

// The kinds with something unsent, in the fixed order of the check. Holds
// the database lock for the whole count. Throws DbError.
QList<UnsentItem> countUnsent(TvlDM& dm, UnsentScope scope);

// "Entegre Edilmemiş\r<n> ADET <kind>\rVar. Güncelleme Yapılamaz" for the
// first kind found.
QString unsentRefusalText(const UnsentItem& first);

// The administrator's second question before the unsent items are lost.
QString unsentConfirmationText(const QList<UnsentItem>& items);

} // namespace vl::client
