#pragma once

// The settings form "Velmora Ayarlar": one row per settings key, read when
// the form is made and written with "Kapat"; "Yetkiler" opens the rights
// switches. Choosing a colour scheme applies it at once. The administrator
// password field starts empty and changes the password only when typed in.
// GUI thread only; works on the program's settings file (vlDM()).

#include "client/shell/SettingsFormLogic.h"

#include <QDialog>
#include <QHash>

class QPushButton;

namespace vl::client {

class TayarlarForm : public QDialog {
    Q_OBJECT

public:
    explicit TayarlarForm(QWidget* parent = nullptr);

    // "Kapat": writes every key, then closes.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillControls();
    void styleChanged(int index);
    // The control of a settings key: a QLineEdit (texts, passwords, numbers) or a QComboBox.
    QWidget* control(const QString& key) const { return m_controls.value(key); }

    QPushButton* yetkilerButton;
    QPushButton* kapatButton;

    SettingsFormLogic m_logic;
    QHash<QString, QWidget*> m_controls;
    QString m_loadError;
    bool m_shown = false;
};

} // namespace vl::client
