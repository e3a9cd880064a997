#pragma once

// Prints a list on a paired printer already picked in the print dialog: the
// list printer lays the query's rows out with the layout and title, the
// lines are written to "Yazici.Txt" in the folder given (the program's
// folder on the device), and a Bluetooth writer sends them once to the
// printer of that name (nothing is sent when no paired printer has it). Query
// and date errors are shown as "Hata" and print nothing; printer errors as
// the writer shows them. Screens reach this through ShellScreen::ListPrint.
// UI thread; blocks while the lines go out.

#include <QString>
#include <QStringList>

namespace vl::client {

class BluetoothManager;
class TvlDM;

class ListPrint {
public:
    static constexpr char kLinesFileName[] = "Yazici.Txt";

    struct Job {
        int dizayn = 0;
        QString title;
        QString sql;
    };

    // dm and bluetooth must outlive this.
    ListPrint(TvlDM& dm, BluetoothManager& bluetooth, QString linesFolder);

    // The lines printed; empty when the list could not be made.
    QStringList print(const Job& job, const QString& device, bool secure);

private:
    TvlDM& m_dm;
    BluetoothManager& m_bluetooth;
    QString m_linesFolder;
};

} // namespace vl::client
