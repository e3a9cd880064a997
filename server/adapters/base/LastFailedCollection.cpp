/*
 * Puts a failed script, headed by its time and error message as SQL comments, into one fixed file.
 */
#include "adapters/base/LastFailedCollection.h"

#include "adapters/base/SqlScript.h"
#include "core/Clock.h"

#include <QSaveFile>

namespace vl::server {

void saveLastFailedCollection(const QString& exeDir, const QString& script, const QString& message) noexcept
{
    try {
        QString m = message;
        // A line break inside the message would end the "--" comment and leave the rest standing
        // as SQL.
        m.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString text = QStringLiteral("-- Tarih: ")
            + vl::Clock::now().toString(QStringLiteral("dd.MM.yyyy HH:mm")) + kScriptLineBreak + QStringLiteral("-- ")
            + m + kScriptLineBreak + script;
        // QSaveFile replaces the old file only on commit, so a failed write leaves the previous
        // script whole.
        QSaveFile f(exeDir + QStringLiteral("VELMORA_HATA.SQL"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(text.toUtf8());
            f.commit();
        }
    } catch (...) {
        // The copy under SQL/HATA is kept already.
    }
}

} // namespace vl::server
