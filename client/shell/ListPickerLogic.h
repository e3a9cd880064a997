#pragma once

// A list to choose one row from, with a search box: the warehouse picker
// (TdepoSecFrm) and the cash-box picker (TkasaSecFrm). The chosen key is -1
// until "Seç" is pressed on a row. QtCore only; the loaders throw DbError
// (shown by the data module).

#include "client/shell/ListItem.h"

#include <QList>
#include <QString>

namespace vl::client {

class TvlDM;

class ListPickerLogic {
public:
    explicit ListPickerLogic(QList<ListItem> items);

    // Warehouses by ACIKLAMA: title ACIKLAMA, detail KOD.
    static ListPickerLogic depolar(TvlDM& dm);
    // Cash boxes by KASAADI: title KASAADI, detail ACIKLAMA.
    static ListPickerLogic kasalar(TvlDM& dm);

    const QList<ListItem>& items() const { return m_items; }
    // Whether row matches the search text (either line, any case).
    bool matches(int row, const QString& search) const;

    // "Seç" on row (-1: nothing selected, the key stays as it was).
    void choose(int row);
    int chosenKey() const { return m_chosen; }

private:
    QList<ListItem> m_items;
    int m_chosen = -1;
};

} // namespace vl::client
