#pragma once

// What the reports menu "Raporlar" does apart from its widgets: its 21
// buttons in a grid of three columns and seven rows, the rights keys of the
// settings file that enable them (a missing key or "1" enables; without a
// settings file all are enabled; "Stok Çıkışları", "Gün Sonu" and "Gün
// Kapat" have none), and what each opens: the report builder of a kind (by
// the button's tag), the activity report, the statement of a customer picked
// first, the customer list, the vehicle depot and the tools of the day.
// QtCore only; GUI thread.

#include "client/core/kinds/TReportType.h"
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
        // The screen it opens; the report builder when reportTag is set.
        std::optional<ShellScreen> screen;
        // The report builder's tag, -1 for the other buttons.
        int reportTag = -1;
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

    // The report kind of a builder button's tag.
    static TReportType reportKindOfTag(int tag);

private:
    TvlDM& m_dm;
    ShellUi& m_ui;
    std::array<bool, kButtonCount> m_enabled{};
};

} // namespace vl::client
