/*
 * Fills in missing list texts and indexes the codes once, so a look-up needs no search through the
 * items.
 */
#include "admin/ChoiceList.h"

namespace vl::server {

ChoiceList::ChoiceList(QVector<Choice> items)
    : m_items(std::move(items))
{
    m_index.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].listText.isEmpty())
            m_items[i].listText = m_items[i].caption;
        // A repeated code keeps its last position.
        m_index.insert(m_items[i].code, i);
    }
}

int ChoiceList::indexOf(qint32 code) const
{
    return m_index.value(code, -1);
}

const QString& ChoiceList::listTextAt(int index) const
{
    return m_items.at(index).listText;
}

} // namespace vl::server
