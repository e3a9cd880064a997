#pragma once

// A window of on/off switches grouped under headers, one per settings key,
// read when shown and written with "Kapat" (the base of TbuttonForm and
// TyetkilerForm). Without a settings file no switch is shown and "Kapat"
// writes every key as "1". GUI thread only.

#include "client/shell/SwitchListLogic.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace vl::client {

class SwitchListForm : public QDialog {
    Q_OBJECT

public:
    // items must outlive the form (the tables of SwitchTables.h do).
    SwitchListForm(const QString& title, const QList<SwitchItem>& items, const QString& settingsPath,
                   QWidget* parent = nullptr);

    // "Kapat": writes every switch, then closes.
    void accept() override;

protected:
    // Where a subclass adds its own buttons beside "Kapat".
    QHBoxLayout* buttonRow() const { return m_buttonRow; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildList(QVBoxLayout* column, QWidget* parent);

    QPushButton* kapatButton;

    SwitchListLogic m_logic;
    // One per item, in list order; empty when no settings file existed.
    QList<QCheckBox*> m_switches;
    QHBoxLayout* m_buttonRow;
};

} // namespace vl::client
