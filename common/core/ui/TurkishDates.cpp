#include "core/ui/TurkishDates.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace vl {

namespace {

const QString kFilterName = QStringLiteral("vlTurkishDates");

// A file dialog's model with the dates of its files written the Turkish
// way; the file system model writes them in the machine's locale.
class TurkishFileDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The file system model's column of the time a file was last changed.
        constexpr int kDateColumn = 3;
        if (role == Qt::DisplayRole && index.column() == kDateColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return TurkishDates::locale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Gives the date widgets the Turkish locale as they are polished, just
// before they are first shown; every event goes on as it came.
class TurkishDateFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish || !watched->isWidgetType())
            return false;
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            dialog->setLocale(TurkishDates::locale());
            if (!dialog->proxyModel())
                dialog->setProxyModel(new TurkishFileDates(dialog));
        } else if (qobject_cast<QCalendarWidget*>(watched) || qobject_cast<QDateTimeEdit*>(watched)) {
            static_cast<QWidget*>(watched)->setLocale(TurkishDates::locale());
        }
        return false;
    }
};

} // namespace

void TurkishDates::install()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || app->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new TurkishDateFilter(app);
    filter->setObjectName(kFilterName);
    app->installEventFilter(filter);
}

} // namespace vl
