/*
 * Hands the module and key to the given callback once the reservation is destroyed.
 */
#include "velmora/KartNoReservation.h"

#include <utility>

namespace vl::server {

KartNoReservation::KartNoReservation(qint32 modul, qint32 kartNo, Release release)
    : m_modul(modul)
    , m_kartNo(kartNo)
    , m_release(std::move(release))
{
}

KartNoReservation::~KartNoReservation()
{
    // Calling an empty std::function would throw out of the destructor.
    if (m_release)
        m_release(m_modul, m_kartNo);
}

} // namespace vl::server
