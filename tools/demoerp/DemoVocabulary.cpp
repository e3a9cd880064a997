/*
 * Holds the fixed Turkish word lists and product tables from which the demo data is put together,
 * and two helpers that turn text into a plain ASCII form and make up phone numbers. Each list is a
 * function-local static, built on the first call and returned by const reference, so callers may
 * keep references into it for the rest of the run, as DemoStock does with product kinds and unit
 * sets. The tables are linked by position: a product kind names its unit set by index. Because
 * entries are drawn by index or picked from a list, adding, removing or reordering them changes
 * the generated data even with the same seed.
 */
#include "demoerp/DemoVocabulary.h"

#include "demoerp/DemoRandom.h"

namespace vl::tools {

// Given names, chosen to include Turkish letters such as Ş, Ğ, Ç and the dotted İ, so the data
// exercises encoding, sorting and upper and lower case.
const QStringList& DemoVocabulary::firstNames()
{
    static const QStringList list{
        QStringLiteral("Ayşe"),    QStringLiteral("Fatma"),   QStringLiteral("Emine"),    QStringLiteral("Hatice"),
        QStringLiteral("Zeynep"),  QStringLiteral("Elif"),    QStringLiteral("Özlem"),    QStringLiteral("Gülşen"),
        QStringLiteral("Şeyma"),   QStringLiteral("Büşra"),   QStringLiteral("Çiğdem"),   QStringLiteral("Dilek"),
        QStringLiteral("Sevgi"),   QStringLiteral("İpek"),    QStringLiteral("Tuğba"),    QStringLiteral("Gökçe"),
        QStringLiteral("Ebru"),    QStringLiteral("Songül"),  QStringLiteral("Yağmur"),   QStringLiteral("Nurcan"),
        QStringLiteral("Mehmet"),  QStringLiteral("Mustafa"), QStringLiteral("Ahmet"),    QStringLiteral("Ali"),
        QStringLiteral("Hüseyin"), QStringLiteral("Hasan"),   QStringLiteral("İbrahim"),  QStringLiteral("İsmail"),
        QStringLiteral("Osman"),   QStringLiteral("Yusuf"),   QStringLiteral("Murat"),    QStringLiteral("Ömer"),
        QStringLiteral("Ramazan"), QStringLiteral("Halil"),   QStringLiteral("Süleyman"), QStringLiteral("Kemal"),
        QStringLiteral("Şükrü"),   QStringLiteral("Çağlar"),  QStringLiteral("Gökhan"),   QStringLiteral("Oğuz"),
        QStringLiteral("Tuncay"),  QStringLiteral("Ümit"),    QStringLiteral("Barış"),    QStringLiteral("Erkan"),
        QStringLiteral("Serkan"),  QStringLiteral("Volkan"),  QStringLiteral("Uğur"),     QStringLiteral("Koray"),
    };
    return list;
}

// Surnames in the same style. Işık and Ilgaz begin with the dotless capital I, which in Turkish
// pairs with ı and not with i, so they show up code that changes case by English rules.
const QStringList& DemoVocabulary::surnames()
{
    static const QStringList list{
        QStringLiteral("Yılmaz"),  QStringLiteral("Kaya"),    QStringLiteral("Demir"),    QStringLiteral("Şahin"),
        QStringLiteral("Çelik"),   QStringLiteral("Yıldız"),  QStringLiteral("Yıldırım"), QStringLiteral("Öztürk"),
        QStringLiteral("Aydın"),   QStringLiteral("Özdemir"), QStringLiteral("Arslan"),   QStringLiteral("Doğan"),
        QStringLiteral("Kılıç"),   QStringLiteral("Aslan"),   QStringLiteral("Çetin"),    QStringLiteral("Kara"),
        QStringLiteral("Koç"),     QStringLiteral("Kurt"),    QStringLiteral("Özkan"),    QStringLiteral("Şimşek"),
        QStringLiteral("Polat"),   QStringLiteral("Özcan"),   QStringLiteral("Korkmaz"),  QStringLiteral("Çakır"),
        QStringLiteral("Erdem"),   QStringLiteral("Yavuz"),   QStringLiteral("Can"),      QStringLiteral("Acar"),
        QStringLiteral("Şen"),     QStringLiteral("Aktaş"),   QStringLiteral("Güler"),    QStringLiteral("Yalçın"),
        QStringLiteral("Güneş"),   QStringLiteral("Bozkurt"), QStringLiteral("Bulut"),    QStringLiteral("Keskin"),
        QStringLiteral("Ünal"),    QStringLiteral("Turan"),   QStringLiteral("Gül"),      QStringLiteral("Özer"),
        QStringLiteral("Işık"),    QStringLiteral("Kaplan"),  QStringLiteral("Avcı"),     QStringLiteral("Sarı"),
        QStringLiteral("Tekin"),   QStringLiteral("Taş"),     QStringLiteral("Köse"),     QStringLiteral("Yüksel"),
        QStringLiteral("Ateş"),    QStringLiteral("Aksoy"),   QStringLiteral("Uçar"),     QStringLiteral("Eren"),
        QStringLiteral("Tunç"),    QStringLiteral("Akgül"),   QStringLiteral("Ergün"),    QStringLiteral("Başaran"),
        QStringLiteral("Türkmen"), QStringLiteral("Çiftçi"),  QStringLiteral("Gündoğdu"), QStringLiteral("Karakaya"),
        QStringLiteral("Sönmez"),  QStringLiteral("Uysal"),   QStringLiteral("Dağlı"),    QStringLiteral("Ilgaz"),
    };
    return list;
}

// Kinds of shop. Some have two words, such as Çay Ocağı, so a name built from one cannot be taken
// apart again at the spaces.
const QStringList& DemoVocabulary::shopKinds()
{
    static const QStringList list{
        QStringLiteral("Market"),      QStringLiteral("Bakkal"),      QStringLiteral("Büfe"),
        QStringLiteral("Şarküteri"),   QStringLiteral("Gıda"),        QStringLiteral("Kuruyemiş"),
        QStringLiteral("Manav"),       QStringLiteral("Fırın"),       QStringLiteral("Pastane"),
        QStringLiteral("Kafe"),        QStringLiteral("Lokanta"),     QStringLiteral("Kırtasiye"),
        QStringLiteral("Toptan Gıda"), QStringLiteral("Süpermarket"), QStringLiteral("Tekel Bayi"),
        QStringLiteral("Züccaciye"),   QStringLiteral("Çay Ocağı"),   QStringLiteral("Döner Salonu"),
    };
    return list;
}

// Legal endings for company names. An entry may be empty, so a caller that joins it with a space
// has to test for that or the name ends in a blank.
const QStringList& DemoVocabulary::companySuffixes()
{
    // The empty entry stands three times among eight, as a weight: where each entry has the same
    // chance, three names in eight get no ending.
    static const QStringList list{
        QString(),
        QString(),
        QString(),
        QStringLiteral("Ltd. Şti."),
        QStringLiteral("A.Ş."),
        QStringLiteral("ve Ortakları"),
        QStringLiteral("Tic. Ltd. Şti."),
        QStringLiteral("San. ve Tic. A.Ş."),
    };
    return list;
}

// City, district and telephone area code. They belong together, so take all three from one entry;
// mixing entries would pair a district with the wrong city or code.
const QList<DemoVocabulary::Place>& DemoVocabulary::places()
{
    // A city listed more often is drawn more often: İstanbul has 6 of the 28 entries. Its code
    // depends on the district, 0216 on the Asian side and 0212 on the European, so the city alone
    // does not determine it. Codes are text to keep the leading zero.
    static const QList<Place> list{
        {QStringLiteral("İstanbul"), QStringLiteral("Kadıköy"), QStringLiteral("0216")},
        {QStringLiteral("İstanbul"), QStringLiteral("Üsküdar"), QStringLiteral("0216")},
        {QStringLiteral("İstanbul"), QStringLiteral("Ümraniye"), QStringLiteral("0216")},
        {QStringLiteral("İstanbul"), QStringLiteral("Beşiktaş"), QStringLiteral("0212")},
        {QStringLiteral("İstanbul"), QStringLiteral("Şişli"), QStringLiteral("0212")},
        {QStringLiteral("İstanbul"), QStringLiteral("Bağcılar"), QStringLiteral("0212")},
        {QStringLiteral("Ankara"), QStringLiteral("Çankaya"), QStringLiteral("0312")},
        {QStringLiteral("Ankara"), QStringLiteral("Keçiören"), QStringLiteral("0312")},
        {QStringLiteral("Ankara"), QStringLiteral("Yenimahalle"), QStringLiteral("0312")},
        {QStringLiteral("İzmir"), QStringLiteral("Karşıyaka"), QStringLiteral("0232")},
        {QStringLiteral("İzmir"), QStringLiteral("Bornova"), QStringLiteral("0232")},
        {QStringLiteral("İzmir"), QStringLiteral("Buca"), QStringLiteral("0232")},
        {QStringLiteral("Bursa"), QStringLiteral("Nilüfer"), QStringLiteral("0224")},
        {QStringLiteral("Bursa"), QStringLiteral("Osmangazi"), QStringLiteral("0224")},
        {QStringLiteral("Antalya"), QStringLiteral("Muratpaşa"), QStringLiteral("0242")},
        {QStringLiteral("Konya"), QStringLiteral("Selçuklu"), QStringLiteral("0332")},
        {QStringLiteral("Eskişehir"), QStringLiteral("Tepebaşı"), QStringLiteral("0222")},
        {QStringLiteral("Muğla"), QStringLiteral("Bodrum"), QStringLiteral("0252")},
        {QStringLiteral("Trabzon"), QStringLiteral("Ortahisar"), QStringLiteral("0462")},
        {QStringLiteral("Gaziantep"), QStringLiteral("Şahinbey"), QStringLiteral("0342")},
        {QStringLiteral("Kocaeli"), QStringLiteral("İzmit"), QStringLiteral("0262")},
        {QStringLiteral("Şanlıurfa"), QStringLiteral("Haliliye"), QStringLiteral("0414")},
        {QStringLiteral("Diyarbakır"), QStringLiteral("Bağlar"), QStringLiteral("0412")},
        {QStringLiteral("Aydın"), QStringLiteral("Kuşadası"), QStringLiteral("0256")},
        {QStringLiteral("Denizli"), QStringLiteral("Pamukkale"), QStringLiteral("0258")},
        {QStringLiteral("Kayseri"), QStringLiteral("Melikgazi"), QStringLiteral("0352")},
        {QStringLiteral("Samsun"), QStringLiteral("İlkadım"), QStringLiteral("0362")},
        {QStringLiteral("Çanakkale"), QStringLiteral("Gelibolu"), QStringLiteral("0286")},
    };
    return list;
}

// Street names with their abbreviation, Cad. for an avenue and Sok. for a street, already
// included, so a caller adds only what follows, such as a house number.
const QStringList& DemoVocabulary::streets()
{
    static const QStringList list{
        QStringLiteral("Atatürk Cad."),  QStringLiteral("Cumhuriyet Cad."),   QStringLiteral("İstiklal Cad."),
        QStringLiteral("İnönü Cad."),    QStringLiteral("Fevzi Çakmak Cad."), QStringLiteral("Hürriyet Cad."),
        QStringLiteral("Çarşı Cad."),    QStringLiteral("Işıklar Cad."),      QStringLiteral("Barış Sok."),
        QStringLiteral("Çiçek Sok."),    QStringLiteral("Gül Sok."),          QStringLiteral("Lale Sok."),
        QStringLiteral("Menekşe Sok."),  QStringLiteral("Papatya Sok."),      QStringLiteral("Okul Sok."),
        QStringLiteral("Değirmen Sok."), QStringLiteral("Çınarlı Sok."),      QStringLiteral("Yeşilyurt Sok."),
        QStringLiteral("Güvercin Sok."), QStringLiteral("Şafak Sok."),        QStringLiteral("Ilıca Sok."),
    };
    return list;
}

// Ways of selling a product: main unit, whether half quantities occur, two larger packs with their
// possible factors, and package sizes for the product name. productKinds refers to these rows by
// index, so add new ones at the end; a row put in front would turn goods sold by KG into ones sold
// by ADET.
const QList<DemoVocabulary::UnitSet>& DemoVocabulary::unitSets()
{
    // Factors count main units, not the next smaller pack: a KOLİ of 24 holds 24 ADET, whichever
    // PAKET was drawn. They must be above 1, since DemoStock recognises the main unit by factor 1,
    // and no factor list may be empty, since it draws an index up to size - 1. In each row the
    // third unit's factors exceed the second's, so units grow in size. KOLİ occurs in two rows
    // with different factors, so the name alone does not give the factor. Empty sizes mean that
    // the product name gets none.
    static const QList<UnitSet> list{
        {QStringLiteral("ADET"),
         false,
         {QStringLiteral("PAKET"), {6, 10, 12}},
         {QStringLiteral("KOLİ"), {24, 36, 48}},
         {QStringLiteral("200 g"), QStringLiteral("250 g"), QStringLiteral("400 g"), QStringLiteral("500 g"),
          QStringLiteral("1 kg"), QStringLiteral("330 ml"), QStringLiteral("750 ml"), QStringLiteral("12'li")}},
        {QStringLiteral("KG"), true, {QStringLiteral("TORBA"), {5}}, {QStringLiteral("ÇUVAL"), {25, 50}}, {}},
        {QStringLiteral("LT"), true, {QStringLiteral("BİDON"), {5}}, {QStringLiteral("KOLİ"), {20}}, {}},
    };
    return list;
}

// What can be on a stock card: name, group, index into unitSets, VAT rate in percent, and the
// lowest and highest price of one main unit in whole lira. DemoStock multiplies the prices by 100
// and rounds the draw down to a step of 25 kuruş. For Şeker, 25 to 45 lira, it draws between 2500
// and 4500, and 3137 becomes 3125.
const QList<DemoVocabulary::ProductKind>& DemoVocabulary::productKinds()
{
    // The index must be 0, 1 or 2, the rows of unitSets, and the lower price must not exceed the
    // higher. The rate belongs to the product and not to its group: Vişne Reçeli has 10 while
    // other GIDA rows have 1. Groups are plain text written to OZELKODU1, so a different spelling
    // would make a separate group.
    static const QList<ProductKind> list{
        {QStringLiteral("Çay"), QStringLiteral("GIDA"), 0, 1, 40, 250},
        {QStringLiteral("Şeker"), QStringLiteral("GIDA"), 1, 1, 25, 45},
        {QStringLiteral("Un"), QStringLiteral("GIDA"), 1, 1, 15, 30},
        {QStringLiteral("Pirinç"), QStringLiteral("GIDA"), 1, 1, 40, 90},
        {QStringLiteral("Kırmızı Mercimek"), QStringLiteral("GIDA"), 1, 1, 35, 70},
        {QStringLiteral("Nohut"), QStringLiteral("GIDA"), 1, 1, 40, 80},
        {QStringLiteral("Bulgur"), QStringLiteral("GIDA"), 1, 1, 20, 45},
        {QStringLiteral("Makarna"), QStringLiteral("GIDA"), 0, 1, 10, 30},
        {QStringLiteral("Ayçiçek Yağı"), QStringLiteral("GIDA"), 2, 1, 50, 90},
        {QStringLiteral("Zeytinyağı"), QStringLiteral("GIDA"), 2, 1, 200, 450},
        {QStringLiteral("Domates Salçası"), QStringLiteral("GIDA"), 0, 1, 30, 90},
        {QStringLiteral("Siyah Zeytin"), QStringLiteral("GIDA"), 1, 1, 120, 260},
        {QStringLiteral("Beyaz Peynir"), QStringLiteral("SÜT ÜRÜNLERİ"), 1, 1, 150, 350},
        {QStringLiteral("Kaşar Peyniri"), QStringLiteral("SÜT ÜRÜNLERİ"), 1, 1, 200, 420},
        {QStringLiteral("Süt"), QStringLiteral("SÜT ÜRÜNLERİ"), 2, 1, 20, 40},
        {QStringLiteral("Ayran"), QStringLiteral("SÜT ÜRÜNLERİ"), 0, 1, 8, 25},
        {QStringLiteral("Yoğurt"), QStringLiteral("SÜT ÜRÜNLERİ"), 0, 1, 30, 90},
        {QStringLiteral("Çiçek Balı"), QStringLiteral("GIDA"), 0, 1, 150, 500},
        {QStringLiteral("Vişne Reçeli"), QStringLiteral("GIDA"), 0, 10, 40, 110},
        {QStringLiteral("Bisküvi"), QStringLiteral("ŞEKERLEME"), 0, 10, 8, 30},
        {QStringLiteral("Gofret"), QStringLiteral("ŞEKERLEME"), 0, 10, 5, 20},
        {QStringLiteral("Sütlü Çikolata"), QStringLiteral("ŞEKERLEME"), 0, 10, 15, 60},
        {QStringLiteral("Lokum"), QStringLiteral("ŞEKERLEME"), 1, 10, 120, 300},
        {QStringLiteral("Tahin Helvası"), QStringLiteral("ŞEKERLEME"), 0, 10, 40, 120},
        {QStringLiteral("Türk Kahvesi"), QStringLiteral("İÇECEK"), 0, 10, 30, 120},
        {QStringLiteral("Meyve Suyu"), QStringLiteral("İÇECEK"), 0, 10, 15, 45},
        {QStringLiteral("Maden Suyu"), QStringLiteral("İÇECEK"), 0, 10, 5, 15},
        {QStringLiteral("Gazoz"), QStringLiteral("İÇECEK"), 0, 10, 10, 30},
        {QStringLiteral("Şalgam Suyu"), QStringLiteral("İÇECEK"), 2, 10, 25, 50},
        {QStringLiteral("Çamaşır Deterjanı"), QStringLiteral("TEMİZLİK"), 0, 20, 80, 350},
        {QStringLiteral("Bulaşık Deterjanı"), QStringLiteral("TEMİZLİK"), 2, 20, 40, 120},
        {QStringLiteral("Çamaşır Suyu"), QStringLiteral("TEMİZLİK"), 2, 20, 20, 60},
        {QStringLiteral("Sıvı Sabun"), QStringLiteral("KİŞİSEL BAKIM"), 2, 20, 40, 130},
        {QStringLiteral("Şampuan"), QStringLiteral("KİŞİSEL BAKIM"), 0, 20, 60, 180},
        {QStringLiteral("Diş Macunu"), QStringLiteral("KİŞİSEL BAKIM"), 0, 20, 40, 120},
        {QStringLiteral("Limon Kolonyası"), QStringLiteral("KİŞİSEL BAKIM"), 0, 20, 50, 160},
        {QStringLiteral("Kağıt Havlu"), QStringLiteral("KAĞIT ÜRÜNLERİ"), 0, 20, 40, 140},
        {QStringLiteral("Tuvalet Kağıdı"), QStringLiteral("KAĞIT ÜRÜNLERİ"), 0, 20, 60, 220},
        {QStringLiteral("Islak Mendil"), QStringLiteral("KAĞIT ÜRÜNLERİ"), 0, 20, 15, 50},
        {QStringLiteral("Çöp Torbası"), QStringLiteral("GENEL"), 0, 20, 20, 70},
        {QStringLiteral("Kibrit"), QStringLiteral("GENEL"), 0, 20, 5, 20},
    };
    return list;
}

// Brand names, which open the product name and also fill OZELKODU2. Dağ Çiçeği has two words, so
// read the brand from that column and not from the first word of the name.
const QStringList& DemoVocabulary::brands()
{
    static const QStringList list{
        QStringLiteral("Güneşli"),    QStringLiteral("Yıldızlı"), QStringLiteral("Doğa"),
        QStringLiteral("Anadolu"),    QStringLiteral("Ege"),      QStringLiteral("Karadeniz"),
        QStringLiteral("Çınar"),      QStringLiteral("Şifa"),     QStringLiteral("Işıl"),
        QStringLiteral("Gökkuşağı"),  QStringLiteral("Bereket"),  QStringLiteral("Altınbaşak"),
        QStringLiteral("Köşk"),       QStringLiteral("Çağlayan"), QStringLiteral("Ilgın"),
        QStringLiteral("Kardelen"),   QStringLiteral("Ağaçlı"),   QStringLiteral("Özgür"),
        QStringLiteral("Dağ Çiçeği"), QStringLiteral("Sarıçam"),
    };
    return list;
}

// Middle part of a product name, as in "Ege Klasik Çay 250 g". It is picked without regard to the
// product, so unlikely pairs such as Naneli with Un occur. Two cards can also end up with the same
// full name; the URUNKODU made from the position tells them apart.
const QStringList& DemoVocabulary::variants()
{
    static const QStringList list{
        QStringLiteral("Klasik"),    QStringLiteral("Ekstra"),     QStringLiteral("Doğal"),
        QStringLiteral("Köy Usulü"), QStringLiteral("Çilekli"),    QStringLiteral("Fındıklı"),
        QStringLiteral("Kakaolu"),   QStringLiteral("Limonlu"),    QStringLiteral("Naneli"),
        QStringLiteral("Sade"),      QStringLiteral("Light"),      QStringLiteral("Organik"),
        QStringLiteral("Ev Yapımı"), QStringLiteral("Geleneksel"), QStringLiteral("Özel Seri"),
        QStringLiteral("Aile Boyu"), QStringLiteral("Ekonomik"),   QStringLiteral("Taze"),
        QStringLiteral("Şöhret"),
    };
    return list;
}

// Bank numbers with their names. The numbers are text because they start with zeros that an
// integer would lose, and each must stay with its own name.
const QList<DemoVocabulary::Bank>& DemoVocabulary::banks()
{
    static const QList<Bank> list{
        {QStringLiteral("0010"), QStringLiteral("Ziraat Bankası")},
        {QStringLiteral("0012"), QStringLiteral("Halkbank")},
        {QStringLiteral("0015"), QStringLiteral("VakıfBank")},
        {QStringLiteral("0046"), QStringLiteral("Akbank")},
        {QStringLiteral("0062"), QStringLiteral("Garanti BBVA")},
        {QStringLiteral("0064"), QStringLiteral("Türkiye İş Bankası")},
        {QStringLiteral("0067"), QStringLiteral("Yapı Kredi")},
        {QStringLiteral("0111"), QStringLiteral("QNB Finansbank")},
    };
    return list;
}

// Reduces text to the letters a to z and the digits, dropping spaces and punctuation: "Çay Ocağı"
// becomes "cayocagi". Different texts can give the same result, and one without any letter or
// digit gives an empty string, so a caller that needs unique or non-empty values must see to that
// itself.
QString DemoVocabulary::asciiSlug(const QString& text)
{
    // The two strings are read in parallel: the character at a position in from is replaced by the
    // one at the same position in to. They must keep the same length and order, or letters are
    // swapped or the lookup runs past the end.
    static const QString from = QStringLiteral("çğıiöşüÇĞIİÖŞÜ");
    static const QString to = QStringLiteral("cgiiosucgiiosu");
    QString slug;
    for (const QChar c : text) {
        const qsizetype at = from.indexOf(c);
        const QChar plain = at >= 0 ? to.at(at) : c.toLower();
        // The range is compared directly because QChar's own letter test also accepts letters
        // outside ASCII. An accented letter missing from the table, such as é, is left out, not
        // replaced.
        if ((plain >= QLatin1Char('a') && plain <= QLatin1Char('z'))
            || (plain >= QLatin1Char('0') && plain <= QLatin1Char('9')))
            slug += plain;
    }
    return slug;
}

// Builds a number in the written form of prefix, three digits, two and two. With the area code
// 0216 that makes eleven digits in four groups, "0216 ddd dd dd". The prefix is used as given, so
// it must bring its own leading zero. Nothing prevents the same number from coming up twice.
QString DemoVocabulary::phoneNumber(DemoRandom& rnd, const QString& prefix)
{
    return prefix + QLatin1Char(' ') + rnd.digits(3) + QLatin1Char(' ') + rnd.digits(2) + QLatin1Char(' ')
        + rnd.digits(2);
}

} // namespace vl::tools
