/*
 * Builds the salesperson's database window and hands each click to DatabaseMenuLogic. It drives
 * the same logic class as the administrator's menu, but names the VeriTabani menu when creating
 * it. In place of settings and users it offers the refresh of print layouts and label templates.
 */
#include "client/shell/TveriTabaniForm.h"

#include "client/core/ClientPaths.h"
#include "client/core/TvlDM.h"
#include "client/shell/MenuLayout.h"

#include <QPushButton>

namespace vl::client {

// The logic is given both the data module and m_ui at construction. Keep m_ui declared ahead of
// m_logic in the class, or the logic would be handed an object not yet built.
TveriTabaniForm::TveriTabaniForm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_ui(this, registry)
    , m_logic(DatabaseMenuLogic::Menu::VeriTabani, vlDM(), m_ui, publicDownloadsFolder())
{
    const QString title = QStringLiteral("Veri Tabanı");
    setWindowTitle(title);
    MenuLayout menu(this, title);
    // Each pointer is set here before connect() uses it; a new button needs its member, its
    // addButton() line and its connection.
    createButton = menu.addButton(QStringLiteral("createButton"), QStringLiteral("Database Oluştur"), 12);
    downloadButton = menu.addButton(QStringLiteral("downloadButton"), QStringLiteral("Veri Guncelle"), 13);
    backupButton = menu.addButton(QStringLiteral("backupButton"), QStringLiteral("Veri Yedekle"), 4);
    restoreButton = menu.addButton(QStringLiteral("restoreButton"), QStringLiteral("Yedekten Geri Al"), 14);
    layoutButton = menu.addButton(QStringLiteral("layoutButton"), QStringLiteral("Dizayn Güncelle"), 11);
    labelButton = menu.addButton(QStringLiteral("labelButton"), QStringLiteral("Etiket Dizayn Güncelle"), 11);

    connect(createButton, &QPushButton::clicked, this, [this] { m_logic.createDatabase(); });
    connect(downloadButton, &QPushButton::clicked, this, [this] { m_logic.download(); });
    connect(backupButton, &QPushButton::clicked, this, [this] { m_logic.backup(); });
    connect(restoreButton, &QPushButton::clicked, this, [this] { m_logic.restore(); });
    connect(layoutButton, &QPushButton::clicked, this, [this] { m_logic.refreshLayouts(); });
    connect(labelButton, &QPushButton::clicked, this, [this] { m_logic.refreshLabelTemplates(); });
    // Only the starting size; the window is not fixed to it.
    resize(480, 800);
}

} // namespace vl::client
