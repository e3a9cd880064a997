#pragma once

// The customer picker "Cari Seç" without its widgets: the customers whose
// name contains a text (or all of them), restricted to the salesperson's
// region, today's route day and the route up to the next unvisited stop
// when the settings say so, each with its balance and the number of its
// documents and collections on the device; the chosen key; and the storing
// of a customer made on the device under the next negative key. Reads the
// salesperson's options once, when made. QtCore only; GUI thread. Database
// errors throw DbError (the data module has shown them); a sort index
// outside the list throws std::out_of_range.

#include "client/core/kinds/TCariKart.h"
#include "client/core/settings/TActiveUser.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vl::client {

class Query;
class TvlDM;

struct CariSecRow {
    int kartNo = 0;
    QString firmaAdi;
    QString firmaKodu;
    QString yetkili;
    // FormatBalance of the balance.
    QString bakiyeText;
    // Documents and collections of the customer on the device.
    int islemSayisi = 0;

    // The row of a customer list query (KARTNO, FIRMAADI, FIRMAKODU,
    // YETKILI, BAKIYE), islemSayisi 0.
    static CariSecRow of(const Query& q);
};

class CariSecLogic {
public:
    // The field a short search text is told by (SearchText).
    static constexpr char kSearchField[] = "Firma Adı";
    static constexpr char kAddedTitle[] = "Bilgi";

    // dm must outlive this.
    explicit CariSecLogic(TvlDM& dm);

    // Reads the switches of the settings file (when it exists): TUMLISTEBUTTON
    // enables "all", TUMLISTECHECKBUTTON shows "Tüm Liste". Throws SettingsError.
    void show();
    bool searchAllEnabled() const { return m_searchAll; }
    bool tumListeVisible() const { return m_tumListe; }
    // New customers may be made (TActiveUser FYeniCari).
    bool yeniCariAllowed() const { return m_user.FYeniCari; }
    // 0 Sunday, 1 Monday .. 6 Saturday: the GUN of the route table.
    static int routeDay(const QDate& day);
    // FIRMAUNVANI when the customer title setting is 1, FIRMAADI otherwise.
    static QString nameColumn(int cariBaslik);

    // The statement listing the customers that pass filter (text appended
    // to the WHERE clause), the name column shown as FIRMAADI, ordered by
    // sortField. tumListe drops the route-day and route-order conditions.
    QString CustomerListSQL(const QString& filter, const QString& name, const QString& sortField, bool tumListe);
    // The first route number of today not yet visited (no document,
    // collection or visit note on the device); 0 when there is none.
    double NextRouteStop();
    // An empty text lists every customer. Replaces the rows.
    const QList<CariSecRow>& SearchCustomers(const QString& text, bool tumListe);
    const QList<CariSecRow>& rows() const { return m_rows; }

    // Takes row's key; a row outside the list leaves the key as it was.
    void choose(int row);
    // -1 until a row was chosen.
    int CariKartNo() const { return m_cariKartNo; }
    // A row was chosen: the key alone cannot tell, since the first customer
    // made on the device has the key -1 too.
    bool picked() const { return m_picked; }

    // Stores card as a new customer under the key below the lowest one
    // (-1 for the first), in one transaction; returns the key.
    int InsertNewCustomer(const TCariKart& card);
    // "<firm name>\rEklendi".
    static QString addedMessage(const TCariKart& card);

private:
    // The route conditions of the region sub-selects.
    QString routeConditions(bool tumListe);
    QString regionOf() const;

    TvlDM& m_dm;
    TActiveUser m_user;
    bool m_searchAll = true;
    bool m_tumListe = true;
    QList<CariSecRow> m_rows;
    int m_cariKartNo = -1;
    bool m_picked = false;
};

} // namespace vl::client
