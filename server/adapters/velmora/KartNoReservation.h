#pragma once

// A document key held in IDRESERV for the length of one import. The
// release runs when the object goes out of scope, on every path: after the
// script ran, after a duplicate was saved, and when building, saving or
// running the script failed, so a failed import never leaves its key behind.

#include <QtGlobal>

#include <functional>

namespace vl::server {

class KartNoReservation {
public:
    // release(modul, kartNo) must not throw (TvlVelmoraDataMod::releaseKartNo
    // ignores every error).
    using Release = std::function<void(qint32 modul, qint32 kartNo)>;

    KartNoReservation(qint32 modul, qint32 kartNo, Release release);
    ~KartNoReservation();
    KartNoReservation(const KartNoReservation&) = delete;
    KartNoReservation& operator=(const KartNoReservation&) = delete;

    qint32 modul() const { return m_modul; }
    qint32 kartNo() const { return m_kartNo; }

private:
    qint32 m_modul;
    qint32 m_kartNo;
    Release m_release;
};

} // namespace vl::server
