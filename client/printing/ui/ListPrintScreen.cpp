/*
 * Builds the screen handler that turns a list request into a print dialog and, from the dialog's
 * answer, a printout. The work is spread over two callbacks, the second running when the dialog
 * closes.
 */
#include "client/printing/ui/ListPrintScreen.h"

#include "client/core/ui/BusyCursor.h"
#include "client/printing/BluetoothManager.h"
#include "client/printing/ListPrint.h"
#include "client/shell/ListPrintRequest.h"
#include "client/shell/PrintDialogAnswer.h"
#include "client/shell/PrintDialogRequest.h"

#include <QDialog>

namespace vl::client {

ScreenRegistry::Screen listPrintScreen(const ScreenRegistry& registry, TvlDM& dm, BluetoothFactory bluetooth,
                                       QString linesFolder)
{
    return [&registry, &dm, bluetooth = std::move(bluetooth),
            linesFolder = std::move(linesFolder)](QWidget* parent, const QVariantMap& args, ScreenRegistry::Done done) {
        const ListPrintRequest request = ListPrintRequest::fromArgs(args);
        registry.open(ShellScreen::PrintDialog, PrintDialogRequest{TPrintType::ptSelect}.toArgs(), parent,
                      [&dm, bluetooth, linesFolder, request, done](int result, const QVariantMap& values) {
                          if (result == QDialog::Accepted) {
                              const PrintDialogAnswer answer = PrintDialogAnswer::fromValues(values);
                              // The manager is made only after OK, and this pointer keeps it alive
                              // while ListPrint uses the reference.
                              const std::shared_ptr<BluetoothManager> manager = bluetooth();
                              // Ends with this block, so the normal cursor is back before done
                              // runs.
                              const BusyCursor busy;
                              ListPrint(dm, *manager, linesFolder)
                                  .print({request.dizayn, request.title, request.sql}, answer.device, answer.secure);
                          }
                          if (done)
                              done(result, QVariantMap());
                      });
    };
}

} // namespace vl::client
