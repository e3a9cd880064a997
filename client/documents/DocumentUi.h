#pragma once

// What the document session asks of its window: messages, a yes/no
// question, the new stock card form, the campaign picker, and the end of a
// save. Every call
// returns at once; the session goes on in the callbacks, which the window
// runs later on the GUI thread, never inside the call, when the user answers
// (so a callback never runs while the session is in the middle of adding a
// line). The window owns the dialogs it shows, so no callback runs after the
// window and its session are gone. Tests answer with a script.

#include "client/core/kinds/TStokKart.h"
#include "client/documents/KampanyaSecim.h"

#include <QString>

#include <functional>

namespace vl::client {

class DocumentUi {
public:
    using Action = std::function<void()>;

    virtual ~DocumentUi() = default;

    // The client's message box (vlMessageBox) with its title.
    virtual void message(const QString& title, const QString& text) = 0;
    // A question with its title: "Tamam" runs onOk, "İptal" nothing.
    virtual void ask(const QString& title, const QString& text, Action onOk) = 0;
    // The new stock card form (TyeniStokForm); onOk gets the card when it is saved.
    virtual void openYeniStok(std::function<void(const TStokKart&)> onOk) = 0;
    // The campaign picker (TkampanyaSecForm) on these rows; onOk gets the
    // chosen campaign's ID (0 when none was selected) when "Seç" closes it.
    virtual void openKampanyaSec(const KampanyaSecim& picker, std::function<void(int kampanyaID)> onOk) = 0;
    // The document is stored under kartNo: the form tells its opener, then
    // prints it (yazdir) or closes.
    virtual void saved(int kartNo, bool yazdir) = 0;
};

} // namespace vl::client
