#pragma once

// The values a drop-down column offers: codes with the caption a cell shows
// and the text the drop-down lists (the caption unless given). Immutable
// once built, so windows share one list between their models and editors
// (the ERP's stock list holds tens of thousands of cards).

#include <QHash>
#include <QString>
#include <QVector>

namespace vl::server {

struct Choice {
    qint32 code = 0;
    QString caption;
    QString listText;
};

class ChoiceList {
public:
    ChoiceList() = default;
    explicit ChoiceList(QVector<Choice> items);

    const QVector<Choice>& items() const { return m_items; }
    // -1 when the code is not listed.
    int indexOf(qint32 code) const;
    const QString& listTextAt(int index) const;

private:
    QVector<Choice> m_items;
    // code to index, for the cells of large lists
    QHash<qint32, int> m_index;
};

} // namespace vl::server
