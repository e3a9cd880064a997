#pragma once

// "Bölge Tanımları": the regions on the left (descriptions renamed in
// place), the selected region's customers of the chosen weekday on the
// right, and the region and customer commands. The ERP lists come through
// the adapter thread, so the window stays usable while an import holds the
// adapter; without an adapter it still edits the stored regions. Created by
// ShowRegions, window-modal, deleted on close.

#include "admin/CustomerPickerLogic.h"
#include "admin/ui/AdminContext.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QTableView;

namespace vl::server {

class RegionEditorLogic;

class TbolgelerFrm : public QDialog {
    Q_OBJECT
public:
    TbolgelerFrm(const AdminContext& context, QWidget* owner);
    ~TbolgelerFrm() override;

private:
    void buildCommands(QHBoxLayout* bar);
    // The weekday drop-down and the selected row after the region list changed.
    void showRegionState();
    void addRegion();
    void deleteRegion();
    void addCards();
    void deleteCards();
    void tickAll(bool ticked);
    // Reads the chosen customers back from the ERP and stores them; names
    // those that could not be read back.
    void storeCards(const QList<SelectedCard>& cards);
    void report(const QString& message);

    AdminContext m_context;
    std::unique_ptr<RegionEditorLogic> m_logic;
    QTableView* m_regions;
    QTableView* m_customers;
    QComboBox* m_gun;
    QLabel* m_status;
};

// Opens the region editor over owner and returns it.
TbolgelerFrm* ShowRegions(const AdminContext& context, QWidget* owner);

} // namespace vl::server
