#pragma once

// Turkish words the demo back office is made of: names, places, shops,
// products and their units, banks. Everything here is invented sample data
// (bank names and codes aside, which are public).

#include <QList>
#include <QString>
#include <QStringList>

namespace vl::tools {

class DemoRandom;

class DemoVocabulary {
public:
    struct Place {
        QString il;
        QString ilce;
        QString areaCode;
    };
    // A further unit of a stock card: its name and the choices of how many
    // main units it holds (ascending between the second and third unit).
    struct PackUnit {
        QString name;
        QList<int> factors;
    };
    struct UnitSet {
        QString mainUnit;
        bool fractional; // quantities with decimals (weights, volumes)
        PackUnit second;
        PackUnit third;
        QStringList sizes; // appended to item names; may be empty
    };
    struct ProductKind {
        QString name;
        QString group;
        int unitSet;
        int kdv;
        int minPrice; // lira, main unit
        int maxPrice;
    };
    struct Bank {
        QString code;
        QString name;
    };

    static const QStringList& firstNames();
    static const QStringList& surnames();
    static const QStringList& shopKinds();
    static const QStringList& companySuffixes();
    static const QList<Place>& places();
    static const QStringList& streets();
    static const QList<UnitSet>& unitSets();
    static const QList<ProductKind>& productKinds();
    static const QStringList& brands();
    static const QStringList& variants();
    static const QList<Bank>& banks();

    // Lower-case ASCII letters and digits only ("Çiğdem Şahin" -> "cigdemsahin"),
    // for e-mail addresses and user names.
    static QString asciiSlug(const QString& text);
    // "0216 555 12 34" style, after the given area or mobile prefix.
    static QString phoneNumber(DemoRandom& rnd, const QString& prefix);
};

} // namespace vl::tools
