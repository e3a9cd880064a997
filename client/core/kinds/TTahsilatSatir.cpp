/*
 * Answers what a collection line shows from whichever payment part is set. The accessors test the
 * parts in the same order, so for a line with several parts the text, amount, due date and
 * description all speak of the same one. A new kind of part has to take the same rank in each of
 * them.
 */
#include "client/core/kinds/TTahsilatSatir.h"

#include "client/core/texts/DateTexts.h"
#include "core/Clock.h"

namespace vl::client {

namespace {

QDateTime todayAtMidnight()
{
    return QDateTime(vl::Clock::today(), QTime(0, 0));
}

QString dueDateText(const QDateTime& vade)
{
    return formatDatePicture(QStringLiteral("dd.mm.yyyyy"), vade);
}

} // namespace

void TTahsilatSatir::AddNakit(double T)
{
    Nakit = TNakitData{T};
}

QString TTahsilatSatir::DisplayText() const
{
    if (Nakit)
        return QStringLiteral("NAKİT");
    if (Cek)
        return QStringLiteral("ÇEK");
    if (Senet)
        return QStringLiteral("SENET");
    if (Visa)
        return QStringLiteral("VISA");
    return QStringLiteral("BİLİNMİYOR");
}

double TTahsilatSatir::Tutari() const
{
    if (Nakit)
        return Nakit->Tutari;
    if (Cek)
        return Cek->Tutari;
    if (Senet)
        return Senet->Tutari;
    if (Visa)
        return Visa->Tutari;
    return 0;
}

QDateTime TTahsilatSatir::Vade() const
{
    if (Nakit)
        return todayAtMidnight();
    if (Cek)
        return Cek->Vade;
    if (Senet)
        return Senet->Vade;
    return todayAtMidnight();
}

QString TTahsilatSatir::Aciklama() const
{
    // Needed although the fallback is empty too: without it a line with cash and a cheque would
    // describe the cheque.
    if (Nakit)
        return {};
    if (Cek)
        return Cek->Banka + QLatin1Char('\\') + dueDateText(Cek->Vade);
    if (Senet)
        return Senet->CiroEden + QLatin1Char('\\') + dueDateText(Senet->Vade);
    if (Visa)
        return Visa->Banka + QLatin1Char('\\') + QString::number(Visa->TaksitSayisi);
    return {};
}

} // namespace vl::client
