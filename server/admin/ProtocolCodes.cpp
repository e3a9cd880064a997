/*
 * Builds the drop-down lists for protocol rules, where a caption's position in its list is the
 * code that gets stored. Each list is made on the first call and the same shared object is handed
 * out afterwards.
 */
#include "admin/ProtocolCodes.h"

#include <QStringList>

namespace vl::server {

namespace {

std::shared_ptr<const ChoiceList> inCodeOrder(const QStringList& captions)
{
    QVector<Choice> items;
    // The code is the index, so a caption put in the middle would shift the later ones and change
    // the meaning of rules already stored. New captions belong at the end.
    for (int i = 0; i < captions.size(); ++i)
        items.append({i, captions[i], {}});
    return std::make_shared<const ChoiceList>(items);
}

QStringList specialCodes()
{
    QStringList codes;
    for (int i = 1; i <= 5; ++i)
        codes.append(QStringLiteral("Özel Kod %1").arg(i));
    return codes;
}

} // namespace

std::shared_ptr<const ChoiceList> ProtocolCodes::customerFields()
{
    // Four captions come first, so "Özel Kod 1" to "Özel Kod 5" get codes 4 to 8, as in
    // stockFields, and "EMail" gets 9.
    static const auto list =
        inCodeOrder(QStringList{QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı"),
                                QStringLiteral("Firma Ünvanı"), QStringLiteral("Grup Adı")}
                    + specialCodes()
                    + QStringList{QStringLiteral("EMail"), QStringLiteral("Web Adresi"), QStringLiteral("İlçe"),
                                  QStringLiteral("Şehir"), QStringLiteral("Ülke")});
    return list;
}

std::shared_ptr<const ChoiceList> ProtocolCodes::stockFields()
{
    static const auto list = inCodeOrder(QStringList{QStringLiteral("Stok Kodu"), QStringLiteral("Cinsi"),
                                                     QStringLiteral("Grup Adı"), QStringLiteral("Alt Grup Adı")}
                                         + specialCodes());
    return list;
}

std::shared_ptr<const ChoiceList> ProtocolCodes::operators()
{
    // "Boş" and "Dolu" must stay at positions 6 and 7 to match kBos and kDolu, which the rule
    // editor uses.
    static const auto list = inCodeOrder({QStringLiteral("Başlar"), QStringLiteral("Biter"), QStringLiteral("İçerir"),
                                          QStringLiteral("İçermez"), QStringLiteral("Eşittir"),
                                          QStringLiteral("Farklıdır"), QStringLiteral("Boş"), QStringLiteral("Dolu"),
                                          QStringLiteral("Büyüktür"), QStringLiteral("Küçüktür")});
    return list;
}

std::shared_ptr<const ChoiceList> ProtocolCodes::stockPriceKinds()
{
    static const auto list = inCodeOrder({QStringLiteral("Fiyat Grubu"), QStringLiteral("Sabit Fiyat")});
    return list;
}

std::shared_ptr<const ChoiceList> ProtocolCodes::campaignPriceKinds()
{
    static const auto list = inCodeOrder({QStringLiteral("Sabit Fiyat"), QStringLiteral("Fiyat Grubu")});
    return list;
}

} // namespace vl::server
