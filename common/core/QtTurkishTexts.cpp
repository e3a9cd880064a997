/*
 * Finds, loads and installs Qt's Turkish texts; the application object must exist before install()
 * is called, or it returns false.
 */
#include "core/QtTurkishTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace vl {

QString QtTurkishTexts::file()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_tr.qm"));
}

QString QtTurkishTexts::notLoadedWarning()
{
    return QStringLiteral("%1 could not be loaded: Qt's own texts stay in English").arg(file());
}

bool QtTurkishTexts::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The application is the parent because installTranslator() takes no ownership; on failure the
    // translator is deleted here instead.
    auto* translator = new QTranslator(app);
    if (!translator->load(file()) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace vl
