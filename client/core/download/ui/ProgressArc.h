#pragma once

// The circle of the download's progress: an arc from a start angle with a
// sweep, both in degrees counted clockwise from three o'clock (-90 is the
// top; a sweep of -360 is the full circle). GUI thread only.

#include <QWidget>

namespace vl::client {

class ProgressArc : public QWidget {
    Q_OBJECT
public:
    explicit ProgressArc(QWidget* parent = nullptr);

    double startAngle() const { return m_start; }
    double endAngle() const { return m_end; }
    void setStartAngle(double degrees);
    void setEndAngle(double degrees);

    QSize sizeHint() const override { return {160, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_start = -90;
    double m_end = -90; // the sweep
};

} // namespace vl::client
