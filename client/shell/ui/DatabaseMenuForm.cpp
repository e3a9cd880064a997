/*
 * Builds the shared menu and turns each click into a call of one DatabaseMenuLogic method, picked
 * by the member pointer given to addButton(). The logic receives m_ui in its constructor, so m_ui
 * must stay declared before m_logic.
 */
#include "client/shell/ui/DatabaseMenuForm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientPaths.h"

#include <QPushButton>

namespace vl::client {

DatabaseMenuForm::DatabaseMenuForm(DatabaseMenuLogic::Menu menu, const QString& title, const ScreenRegistry& registry,
                                   QWidget* parent)
    : QDialog(parent)
    , m_ui(this, registry)
    , m_logic(menu, vlDM(), m_ui, publicDownloadsFolder())
    , m_menu(this, title, MenuLayout::Kind::Submenu)
{
    setWindowTitle(title);
    // Buttons appear in the order of these calls, and those of a subclass follow them because this
    // constructor runs first.
    createButton = addButton(QStringLiteral("createButton"), QStringLiteral("Database Oluştur"), 12,
                             &DatabaseMenuLogic::createDatabase);
    downloadButton =
        addButton(QStringLiteral("downloadButton"), QStringLiteral("Veri Guncelle"), 13, &DatabaseMenuLogic::download);
    backupButton =
        addButton(QStringLiteral("backupButton"), QStringLiteral("Veri Yedekle"), 4, &DatabaseMenuLogic::backup);
    restoreButton =
        addButton(QStringLiteral("restoreButton"), QStringLiteral("Yedekten Geri Al"), 14, &DatabaseMenuLogic::restore);
    resize(480, 800);
}

QPushButton* DatabaseMenuForm::addButton(const QString& objectName, const QString& text, int icon,
                                         void (DatabaseMenuLogic::*action)())
{
    QPushButton* button = m_menu.addButton(objectName, text, icon);
    // The pointer is captured by value, so one lambda serves every action.
    connect(button, &QPushButton::clicked, this, [this, action] { (m_logic.*action)(); });
    return button;
}

} // namespace vl::client
