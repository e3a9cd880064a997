#pragma once

// "Kullanıcılar Listesi": the device's users with add, edit and delete. The
// edit and delete buttons are enabled only while the list has users.
// Escape hides the on-screen keyboard, else closes the form. GUI thread
// only; uses the program's data module (vlDM()).

#include "client/shell/UserListLogic.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vl::client {

class TuserListForm : public QDialog {
    Q_OBJECT

public:
    explicit TuserListForm(QWidget* parent = nullptr);

    // Reads the users again.
    void refill();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openUser(int id);
    void deleteSelected();
    void addUserRows();
    int selectedId() const;

    QListWidget* list;
    QPushButton* ekleButton;
    QPushButton* duzeltButton;
    QPushButton* silButton;

    UserListLogic m_logic;
};

} // namespace vl::client
