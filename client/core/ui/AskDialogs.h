#pragma once

// The message box and the yes/no question of every client screen. Both show
// a TAskForm and return at once; the caller continues in the handlers. GUI
// thread only (from other threads, go through GuiMessageSink).

#include "client/core/ui/TAskForm.h"

#include <functional>

namespace vl::client {

// "Tamam" alone across the whole panel. Returns the dialog being shown.
TAskForm* vlMessageBox(const QString& Title, const QString& Text, QWidget* parent = nullptr);

// "Tamam" runs OnOk, "İptal" runs OnCancel (each when set), then the dialog
// closes. Returns the dialog being shown.
TAskForm* AskFor(const QString& Title, const QString& Text, TAskForm::Event OnCancel, TAskForm::Event OnOk,
                 QWidget* parent = nullptr);

// Runs work; a SettingsError it throws (the settings file could not be read
// or written) is shown in a "Hata" box and gives false.
bool runShowingSettingsError(const std::function<void()>& work, QWidget* parent);

} // namespace vl::client
