/*
 * Works out the balances around a document from one stored balance: if it already includes the
 * document, earlier states are reckoned back from it, otherwise later ones forward.
 */
#include "client/printing/FaturaAmounts.h"

#include "client/printing/Kurus.h"

namespace vl::client {

double FaturaAmounts::eskiBakiye() const
{
    return inBalance ? amountOf(kurusOf(bakiye) - kurusOf(figures.total)) : amountOf(kurusOf(bakiye));
}

double FaturaAmounts::sonBakiye() const
{
    return inBalance ? amountOf(kurusOf(bakiye)) : amountOf(kurusOf(bakiye) + kurusOf(figures.total));
}

// With bakiye 618, a total of 118 and sonTahsilat 50 this gives 500 + 50 = 550.
double FaturaAmounts::oncekiNetBakiye() const
{
    return inBalance ? amountOf(kurusOf(eskiBakiye()) + kurusOf(sonTahsilat)) : amountOf(kurusOf(bakiye));
}

double FaturaAmounts::araBakiye() const
{
    return inBalance ? amountOf(kurusOf(bakiye) + kurusOf(sonTahsilat)) : amountOf(kurusOf(bakiye));
}

} // namespace vl::client
