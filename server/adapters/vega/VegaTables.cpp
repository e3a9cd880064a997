/*
 * Puts the stored prefixes in front of a table name, firma alone or firma and then donem; a
 * default-constructed object has empty prefixes and gives back the bare name.
 */
#include "vega/VegaTables.h"

#include "adapters/base/BaseFunctions.h"

#include <utility>

namespace vl::server {

VegaTables::VegaTables(QString firma, QString donem)
    : m_firma(std::move(firma))
    , m_donem(std::move(donem))
{
}

QString VegaTables::prefix(QChar letter, const QString& key)
{
    return letter + FitWithZeros(key, 4);
}

QString VegaTables::firm(const char* name) const
{
    return m_firma + QLatin1String(name);
}

QString VegaTables::period(const char* name) const
{
    return m_firma + m_donem + QLatin1String(name);
}

QString VegaTables::period(const QString& name) const
{
    return m_firma + m_donem + name;
}

} // namespace vl::server
