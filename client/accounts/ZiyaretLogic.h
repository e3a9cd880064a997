#pragma once

// The visit note "Müşteri Ziyaret Notları" without its widgets: the ready
// phrases, the customer's name, and the storing of a note as a TBLZIYARET
// row together with its activity-log row (module 14, with the visit's
// position), both in one transaction. QtCore only; database errors throw
// DbError (the data module has shown them) and store nothing.

#include <QString>
#include <QStringList>

namespace vl::client {

class TvlDM;

class ZiyaretLogic {
public:
    static const QStringList& phrases();
    // note with phrase added as a new last line.
    static QString appendPhrase(const QString& note, const QString& phrase);

    // dm must outlive this.
    ZiyaretLogic(TvlDM& dm, int kartNo, double longitude, double latitude);

    // FIRMAADI of the customer; empty when there is none.
    QString musteriAdi();
    void save(const QString& note);

private:
    TvlDM& m_dm;
    int m_kartNo;
    double m_longitude;
    double m_latitude;
};

} // namespace vl::client
