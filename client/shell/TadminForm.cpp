/*
 * Builds the administrator's menu window and ties each button to one action of DatabaseMenuLogic.
 * The form itself decides nothing: a click goes to m_logic, which was given m_ui to reach the user
 * and other screens through. The constructor does all the work, first the members, then the
 * buttons, then the connections.
 */
#include "client/shell/TadminForm.h"

#include "client/core/ClientPaths.h"
#include "client/core/TvlDM.h"
#include "client/shell/MenuLayout.h"

#include <QPushButton>

namespace vl::client {

// m_logic receives m_ui, so m_ui has to stay declared before it in the class: members are built in
// declaration order, not in the order of this list.
TadminForm::TadminForm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_ui(this, registry)
    , m_logic(DatabaseMenuLogic::Menu::Admin, vlDM(), m_ui, publicDownloadsFolder())
{
    const QString title = QStringLiteral("Velmora Yönetim");
    setWindowTitle(title);
    MenuLayout menu(this, title);
    // The button pointers have no value until these assignments, so the connections below must
    // come after them.
    createButton = menu.addButton(QStringLiteral("createButton"), QStringLiteral("Database Oluştur"), 12);
    downloadButton = menu.addButton(QStringLiteral("downloadButton"), QStringLiteral("Veri Guncelle"), 13);
    backupButton = menu.addButton(QStringLiteral("backupButton"), QStringLiteral("Veri Yedekle"), 4);
    restoreButton = menu.addButton(QStringLiteral("restoreButton"), QStringLiteral("Yedekten Geri Al"), 14);
    settingsButton = menu.addButton(QStringLiteral("settingsButton"), QStringLiteral("Ayarlar"), 8);
    usersButton = menu.addButton(QStringLiteral("usersButton"), QStringLiteral("Kullanıcılar Listesi"), 5);

    // Passing this as the context object ends the connection with the form, so no lambda runs on a
    // destroyed m_logic.
    connect(createButton, &QPushButton::clicked, this, [this] { m_logic.createDatabase(); });
    connect(downloadButton, &QPushButton::clicked, this, [this] { m_logic.download(); });
    connect(backupButton, &QPushButton::clicked, this, [this] { m_logic.backup(); });
    connect(restoreButton, &QPushButton::clicked, this, [this] { m_logic.restore(); });
    connect(settingsButton, &QPushButton::clicked, this, [this] { m_logic.openSettings(); });
    connect(usersButton, &QPushButton::clicked, this, [this] { m_logic.openUsers(); });
    resize(480, 800);
}

} // namespace vl::client
