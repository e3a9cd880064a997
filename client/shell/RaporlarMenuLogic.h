#pragma once

// What the reports menu "Raporlar" does apart from its widgets: its 21
// buttons in a grid of three columns and seven rows, the rights keys of the
// settings file that enable them (a missing key or "1" enables; without a
// settings file all are enabled; "Stok Çıkışları", "Gün Sonu" and "Gün
// Kapat" have none), and what each opens. This build has the database form,
// the manual send, the day-end check, the day close, the customer list and
// the vehicle depot; the report builder, the activity report and the
// statement answer with the "not available" notice. QtCore only; GUI thread.

#include "client/shell/ShellScreen.h"

#include <QString>

#include <array>
#include <optional>

namespace vl::client {

class ShellUi;
class TvlDM;

class RaporlarMenuLogic {
public:
    struct Button {
        int row;
        int column;
        const char* name;
        const char* caption; // UTF-8
        int icon;
        const char* rightsKey; // null: never disabled here
        // The screen it opens in this build; none: the "not available" notice.
        std::optional<ShellScreen> screen;
    };
    static constexpr int kButtonCount = 21;
    static constexpr char kTitle[] = "Raporlar";

    // Row by row, left to right.
    static const std::array<Button, kButtonCount>& buttons();

    // dm and ui must outlive this.
    RaporlarMenuLogic(TvlDM& dm, ShellUi& ui);

    // Reads the rights keys (when the settings file exists). Throws
    // SettingsError for a settings file that cannot be read.
    void show();
    bool isEnabled(int index) const;
    // The button at index was pressed.
    void click(int index);

private:
    TvlDM& m_dm;
    ShellUi& m_ui;
    std::array<bool, kButtonCount> m_enabled{};
};

} // namespace vl::client
