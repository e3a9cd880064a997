#pragma once

// The stock of one stock card per warehouse: every warehouse with movements
// of the card in the view STOKHAREKET (which holds the counted stock too),
// the sum of GIREN - CIKAN in base units. QtCore only; reads through the
// data module and throws DbError.

#include <QList>
#include <QString>

namespace vl::client {

class TvlDM;

struct DepoDagilimRow {
    QString kod;
    QString aciklama;
    double miktar = 0;
};

class DepoDagilimLogic {
public:
    DepoDagilimLogic(TvlDM& dm, int stokID);

    const QString& stokKodu() const { return m_stokKodu; }
    const QString& cinsi() const { return m_cinsi; }
    const QList<DepoDagilimRow>& rows() const { return m_rows; }

    // ",0.00".
    static QString miktarText(double miktar);

private:
    QString m_stokKodu;
    QString m_cinsi;
    QList<DepoDagilimRow> m_rows;
};

} // namespace vl::client
