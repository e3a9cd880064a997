#pragma once

// The task dialog's face: a header panel that also paints the content,
// the footer with its glyph and the separator above the verification box.

#include "admin/ui/TPanelEx.h"

namespace vl::server {

class TTaskPanelEx : public TPanelEx {
    Q_OBJECT
public:
    explicit TTaskPanelEx(QWidget* parent = nullptr);

    QString Content;
    QString Footer;
    QString Verify;
    QPixmap FooterGlyph;

protected:
    void paintContent(QPainter& painter) override;
};

} // namespace vl::server
