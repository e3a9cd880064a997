#pragma once

// Qt's own texts in Turkish: the standard buttons ("Tamam", "İptal", "Evet",
// "Hayır"), Qt's dialogs, and the messages of its XML reader and files, from
// qtbase_tr.qm in Qt's translations folder (Debian's qt6-translations-l10n).
// Every program installs it right after making its application; the
// process's locale and number format are left alone. Main thread.

#include <QString>

namespace vl {

class QtTurkishTexts {
public:
    // Installs the translation into the running application, which owns it.
    // False, with Qt's texts left in English, when the file cannot be loaded.
    static bool install();
    // The file install() loads.
    static QString file();
    // What a program logs when install() fails.
    static QString notLoadedWarning();
};

} // namespace vl
