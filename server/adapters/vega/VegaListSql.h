#pragma once

// The SQL texts of VEGA's operations that no part of the server calls: the
// branch and store views of a multi-branch set-up, the request, GPS,
// activity-log and visit lists, vehicle loading and the cash desk. Stored
// passwords are never returned (their columns are NULL); a KOD column chosen
// by number must be KOD1 to KOD5. Pure; throws AdapterError before any SQL
// for a value that cannot be written.

#include "vega/VegaDownloadSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vl::server {

class VegaListSql {
public:
    // subeTable: [GENEL] SUBETABLENAME, checked as an identifier.
    VegaListSql(VegaDownloadSettings settings, const QString& subeTable);

    QString selectBanka() const;
    QString selectDepo() const;
    QString selectKasa() const;
    QString selectSubeSendKasa() const;
    QString selectSubeSendBanka() const;
    QString selectSubeSendPersonel() const;
    QString selectSubePersonel() const;
    QString selectSubePersonelYetki(qint32 personelId) const;
    QString sube() const;
    QString selectSube(qint32 id) const;
    QString selectSubeStok() const;
    QString selectSubeBirim() const;
    QString selectSubeCari() const;
    QString selectSubeMuadilKod() const;
    QString kasaAdi(qint32 id) const;
    QString kasaSubeAdi(qint32 id) const;
    QString kasaIslemleri() const;
    QString talepBaslik() const;
    QString talepDetay() const;
    QString gpsData() const;
    QString logData() const;
    QString ziyaret() const;
    // The sales invoices of the day of t; all of them when t is no date
    // (a day number of 100 or less).
    QString listFaturaBaslik(const QDateTime& t) const;
    QString listFaturaDetay(qint32 id, qint32 kodId) const;
    QString aracYuklemeList() const;
    // The four lines of the package list over the caller's @KoliTable.
    QStringList koliList(qint32 kn) const;

    // KOD1 .. KOD5 of a number 1 .. 5; AdapterError for any other.
    static QString kodColumn(qint32 n);

private:
    // The firm's branch table, checked as an identifier when a text needs it.
    QString subeTable() const;

    VegaDownloadSettings m_s;
    QString m_subeTable;
};

} // namespace vl::server
