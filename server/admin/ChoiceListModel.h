#pragma once

// A drop-down's rows over a shared ChoiceList: the display role is the
// list text, Qt::UserRole the code. GUI thread.

#include "admin/ChoiceList.h"

#include <QAbstractListModel>

#include <memory>

namespace vl::server {

class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ChoiceListModel(std::shared_ptr<const ChoiceList> choices, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const ChoiceList> m_choices;
};

} // namespace vl::server
