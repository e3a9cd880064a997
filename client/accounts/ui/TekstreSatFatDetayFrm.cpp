/*
 * Builds a read-only invoice view from a stream that has already been fetched, so nothing here
 * waits on the server. ServerListRows decodes the stream twice, once for the grid and once for the
 * subtotal, while the grand total is the caller's text. Everything happens in the constructor;
 * afterwards the form keeps only the document kind.
 */
#include "client/accounts/ui/TekstreSatFatDetayFrm.h"

#include "client/accounts/ServerListRows.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vl::client {

// The kind T is only stored for FTip(); it does not change how the stream is decoded or shown.
TekstreSatFatDetayFrm::TekstreSatFatDetayFrm(int T, const QByteArray& stream, const QString& GT, QWidget* parent)
    : QDialog(parent)
    , m_tip(T)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    const QString title = QStringLiteral("Fatura Detay");
    setWindowTitle(title);

    const ServerList list = ServerListRows::faturaDetay(stream);
    // The grid is sized from the decoded list, so the headers alone fix the number of columns.
    auto* grid = new QTableWidget(int(list.rows.size()), int(list.headers.size()), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->setHorizontalHeaderLabels(list.headers);
    // The inner loop follows each row's own length, so a row shorter than the headers leaves its
    // last cells empty.
    for (int r = 0; r < list.rows.size(); ++r) {
        for (int c = 0; c < list.rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(list.rows[r][c]));
    }
    enableKineticScrolling(grid);

    auto* araToplam = new QLabel(ServerListRows::faturaAraToplam(stream), this);
    araToplam->setObjectName(QStringLiteral("araToplamLabel"));
    // The empty stream is checked here because GT is given separately: with lines and GT "120.00"
    // the label reads "Genel Toplam: 120.00", without a stream it stays blank.
    auto* genelToplam = new QLabel(stream.isEmpty() ? QString() : QStringLiteral("Genel Toplam: ") + GT, this);
    genelToplam->setObjectName(QStringLiteral("genelToplamLabel"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapatButton"));
    SetButtonImage(kapat, 3, 32, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 5);
    layout->addWidget(makeHeaderBand(title, this));
    layout->addWidget(grid, 1);
    layout->addWidget(araToplam);
    layout->addWidget(genelToplam);
    layout->addWidget(kapat);
    // Closing by the key ends with Rejected, just as Escape does.
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

// Returns while the form is still open. The pointer is good only until the form closes, because
// the form then deletes itself.
TekstreSatFatDetayFrm* TekstreSatFatDetayFrm::ShowFaturaDetayForm(int T, const QByteArray& stream, const QString& GT,
                                                                  QWidget* parent)
{
    auto* form = new TekstreSatFatDetayFrm(T, stream, GT, parent);
    form->open();
    return form;
}

} // namespace vl::client
