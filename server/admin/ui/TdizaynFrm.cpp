/*
 * Puts one PrintLayoutLogic on screen: its table model feeds the grid, a delegate edits the cells,
 * and a navigator works on the same view and model. Errors the model signals go to the notifier.
 * When the logic cannot be created, the window still opens, with an empty grid and the close
 * button.
 */
#include "admin/ui/TdizaynFrm.h"

#include "Notifier.h"
#include "admin/PrintLayoutLogic.h"
#include "admin/ui/GridNavigator.h"
#include "admin/ui/StoreItemDelegate.h"
#include "core/ui/WindowWithinScreen.h"
#include "store/AdapterError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vl::server {

TdizaynFrm::TdizaynFrm(const AdminContext& context, qint32 dizaynType, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TdizaynFrm"));
    setWindowTitle(QStringLiteral("Dizayn"));
    setAttribute(Qt::WA_DeleteOnClose);
    resizeWithinScreen(this, QSize(640, 480));
    auto* layout = new QVBoxLayout(this);
    auto* view = new QTableView(this);
    view->setObjectName(QStringLiteral("dzGrid"));
    view->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(view);
    try {
        // An AdapterError leaves m_logic null, which is what the check below relies on; other
        // exceptions leave the constructor.
        m_logic = std::make_unique<PrintLayoutLogic>(context.exeDir, dizaynType);
    } catch (const AdapterError& e) {
        context.notifier->error(e.message());
    }
    auto* bar = new QHBoxLayout;
    if (m_logic) {
        // Without a caption of its own the type keeps the general title set above.
        if (!m_logic->windowCaption().isEmpty())
            setWindowTitle(m_logic->windowCaption());
        StoreTableModel& model = m_logic->dzQ();
        view->setModel(&model);
        view->setItemDelegate(new StoreItemDelegate(model, view));
        view->setColumnWidth(0, 240);
        // The model can signal long after the constructor has returned, so the lambda copies the
        // pointer and not the context reference.
        Notifier* notifier = context.notifier;
        connect(&model, &StoreTableModel::storeError, this, [notifier](const QString& m) { notifier->error(m); });
        bar->addWidget(new GridNavigator(*view, model, true, QStringLiteral("Gösterilecek Veri Buluınamadı"), this));
    }
    bar->addStretch();
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    // Enter belongs to the grid's cells; the window closes by this button only.
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::close);
    bar->addWidget(kapat);
    layout->addLayout(bar);
}

// Defaulted here because unique_ptr needs the complete PrintLayoutLogic to delete it, and the
// header only declares the class.
TdizaynFrm::~TdizaynFrm() = default;

TdizaynFrm* ShowPrintDesign(const AdminContext& context, qint32 dizaynType, QWidget* owner)
{
    auto* form = new TdizaynFrm(context, dizaynType, owner);
    form->open();
    return form;
}

} // namespace vl::server
