#pragma once

// A header panel that fills its parent: a glyph, a header and a remark over
// the style's palette, with a separator above the button bar at its bottom.

#include <QFont>
#include <QPixmap>
#include <QWidget>

namespace vl::server {

class TPanelEx : public QWidget {
    Q_OBJECT
public:
    explicit TPanelEx(QWidget* parent = nullptr);

    QString Header = QStringLiteral("Panel Ex");
    QString Remark;
    // Tahoma is not installed everywhere: the nearest installed font stands in.
    QFont HeaderFont = QFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
    QFont RemarkFont = QFont(QStringLiteral("Arial"), 8);
    QPixmap Glyph;
    int ButtonPanelHeight = 60;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Painted after the panel's own face.
    virtual void paintContent(QPainter& painter);
};

} // namespace vl::server
