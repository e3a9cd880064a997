#pragma once

// What the collection form does apart from its widgets: the form's actions
// and which of them the settings switch on, the customer and the balance
// before the collection, the lines (one cash line at most: cash is added to
// it), the totals with the amount-weighted average due date, the refusals
// before a save, and the save itself through LocalDocuments (one
// transaction: a failure stores nothing, and an edit keeps the collection it
// would replace). A stored collection is loaded for editing or viewing.
// Amounts are doubles. QtCore only; GUI thread.
//
// Errors: DbError from the database (the data module has shown it),
// ConvertError for a customer's discount text that cannot be read.

#include "client/accounts/StoredTahsilat.h"
#include "client/core/db/LocalDocuments.h"
#include "client/core/kinds/TEditType.h"
#include "client/core/kinds/TMusteri.h"
#include "client/core/kinds/TTahsilatSatir.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

namespace vl::client {

class TvlDM;

class TahsilatLogic {
public:
    // The form's actions by their numbers.
    enum Action {
        NakitEkle = 1,
        CekEkle = 2,
        SenetEkle = 3,
        VISAEkle = 4,
        SatirDuzelt = 5,
        Sakla = 6,
        TahsilatIptal = 7,
        SaklaYazdir = 8,
        SatirSil = 9,
    };

    struct ToolButton {
        Action action;
        const char* objectName;
        int tag;
        const char* caption;
        // The settings switch that enables the button.
        const char* switchKey;
        // Number of its icon in the program's icon list.
        int icon;
    };
    // The tool bar, left to right.
    static const std::array<ToolButton, 9>& toolButtons();

    struct MenuItem {
        Action action;
        const char* title;
        const char* description;
    };
    // The side menu, top to bottom.
    static const std::array<MenuItem, 8>& menuItems();

    struct Totals {
        double total = 0;
        // Whole days from today to the average due date.
        int days = 0;
        QString toplam;
        QString sonBakiye;
        QString vadeLabel;
    };

    // Where the form opens: the customer (new collection) or the stored
    // collection (edit and view), and the visit's position.
    struct Opening {
        int kartNo = -1;
        TEditType editType = TEditType::edtAdd;
        int tahsilatKartNo = -1;
        double longitude = 0;
        double latitude = 0;
    };

    explicit TahsilatLogic(TvlDM& dm);

    // Reads the switches and the customer, and in edit and view mode the
    // stored collection.
    void open(const Opening& opening);

    bool actionEnabled(Action action) const;
    bool kartAnlasmaEnabled() const { return m_kartAnlasma; }
    bool dateEditable() const;
    TEditType editType() const { return m_opening.editType; }
    const TMusteri& cariKart() const { return m_cariKart; }
    // The balance before this collection, as shown under "Özel Kodlar".
    QString bakiyeText() const;
    // The stored collection loaded by open (edit and view mode).
    const StoredTahsilat& stored() const { return m_stored; }

    const QList<TTahsilatSatir>& lines() const { return m_lines; }
    // Adds x to the cash line, or adds a cash line of x; returns its row.
    int AddNakitTutar(double x);
    void addLine(const TTahsilatSatir& line);
    void setLine(int row, const TTahsilatSatir& line);
    void removeLine(int row);

    Totals TahsilatToplam() const;
    // The refusal of a save ("Boş Tahsilat Saklanamaz", or the open balance
    // above 10 when the collection must close it), or empty.
    QString refusal() const;
    // Stores the collection with the form's header texts (its cariID,
    // lines, position and edit key are the logic's); returns its KARTNO.
    int save(LocalDocuments::Tahsilat header);

    // The amount of a line as its list row shows it: ",0.00" and " TL".
    static QString amountText(const TTahsilatSatir& line);
    // The question before a line is deleted.
    static QString deleteQuestion(const TTahsilatSatir& line);

private:
    TvlDM& m_dm;
    Opening m_opening;
    std::array<bool, 9> m_switchOn{};
    bool m_kartAnlasma = true;
    TMusteri m_cariKart;
    StoredTahsilat m_stored;
    QList<TTahsilatSatir> m_lines;
};

} // namespace vl::client
