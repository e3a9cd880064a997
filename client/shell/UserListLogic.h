#pragma once

// The device's users (TBLPERSONEL rows not marked deleted) as the
// administrator's user list shows them, and their deletion. The item key is
// the row's ID. QtCore only; throws DbError (shown by the data module).

#include "client/shell/ListItem.h"

#include <QList>

namespace vl::client {

class TvlDM;

class UserListLogic {
public:
    explicit UserListLogic(TvlDM& dm);

    // Name and surname over "Depo: <code>, Kasa: <cash box>".
    QList<ListItem> load();
    static QString deleteQuestion(const ListItem& item);
    void deleteUser(int id);

private:
    TvlDM& m_dm;
};

} // namespace vl::client
