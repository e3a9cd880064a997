#pragma once

// What the 4M1A import tests send and the back-office rows they send it
// about: upload records filled as a device fills them, and the keys of a
// salesperson, customers, units and a bank of the generated back office.

#include "FourM1aTestServer.h"

#include "records/RecordLayouts.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QString>

#include <vector>

namespace vl::test {

// A unit of an active stock card with its prices.
struct Unit {
    qint32 stokId = 0;
    qint32 birimId = 0;
    QString birimAdi;
    double satisFiyati = 0;
    double alisFiyati = 0;
};

// Facts of the generated back office, read once.
struct BackOffice {
    qint32 personel = 0;
    QString personelAdi; // ADI, a blank, SOYADI
    double personelPrim = 0;
    qint32 depo = 0; // the salesperson's vehicle
    qint32 merkezDepo = 0;
    QString merkezDepoAdi;
    std::vector<qint32> cariler;
    std::vector<Unit> units; // two units of different cards
    qint32 bankaId = 0;
    QString bankaAdi;

    static const BackOffice& get();
};

// A moment on 5 March 2024, as records carry it.
QDateTime moment(int hour, int minute, int second, int ms);
double dayNumber(const QDateTime& t);

records::TFaturaBaslikRecord faturaBaslik(const QDateTime& at, qint32 cari, double tutari, const QString& belgeNo);
records::TFaturaSatirRecord faturaSatir(const Unit& unit, double miktar, double fiyat, qint32 kdv, qint32 siraNo);
QByteArray faturaStream(const records::TFaturaBaslikRecord& header,
                        const std::vector<records::TFaturaSatirRecord>& lines);

// A collection's header (cash box 1 of the salesperson's) and one item of a kind.
records::TCariGirisRecord tahsilatBaslik(const QDateTime& at, qint32 cari, double tutari, const QString& belgeNo);
records::TCariGirisSatirRecord tahsilatSatir(qint32 islem, double tutar);

// Rows of a query, as texts by column name, for compact comparisons.
QString text(const QSqlRecord& row, const char* column);
double number(const QSqlRecord& row, const char* column);
qint64 integer(const QSqlRecord& row, const char* column);

// A customer's balance (FIRMABAKIYE) and a card's stock in one warehouse.
double bakiye(FourM1aTestServer& server, qint32 cari);
double stokMiktari(FourM1aTestServer& server, qint32 stok, qint32 depo);

// Files under programDir/SQL/<RUN|HATA>/<day>/, every day.
QStringList scriptFiles(const FourM1aTestServer& server, const char* kind);

} // namespace vl::test
