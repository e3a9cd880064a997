/*
 * Decides whether an administrator password must be set, judges the typed pair and stores it.
 */
#include "client/shell/AdminPasswordSetup.h"

#include "client/core/settings/ClientSettings.h"

#include <stdexcept>

namespace vl::client {

AdminPasswordSetup::AdminPasswordSetup(QString settingsPath)
    : m_settingsPath(std::move(settingsPath))
{
}

bool AdminPasswordSetup::needed() const
{
    // Loaded anew on each call, so a password stored meanwhile is noticed.
    ClientSettings settings(m_settingsPath);
    settings.load();
    return !settings.hasAdminPassword();
}

QString AdminPasswordSetup::check(const QString& password, const QString& repeated)
{
    // Trimming serves this test only; a password with outer spaces is stored unchanged.
    if (password.trimmed().isEmpty())
        return QStringLiteral("Yönetici Şifresi Boş Olamaz");
    if (password != repeated)
        return QStringLiteral("Girilen Şifreler Aynı Değil\rLütfen Tekrar Deneyin");
    return {};
}

void AdminPasswordSetup::store(const QString& password, const QString& repeated) const
{
    // Checked again, so a caller that skipped check() cannot store a blank password.
    const QString refusal = check(password, repeated);
    if (!refusal.isEmpty())
        throw std::invalid_argument(refusal.toStdString());
    ClientSettings::modify(m_settingsPath, [&](ClientSettings& s) { s.setAdminPassword(password); });
}

} // namespace vl::client
