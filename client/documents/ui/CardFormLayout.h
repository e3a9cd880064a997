#pragma once

// The frame of the forms that make a new card (customer, stock): the title
// band with the on-screen keyboard key, the fields scrolled by touch in a
// form that puts each label above its field, and "İptal" (Button2) then
// "Kaydet" (Button4) across the bottom. GUI thread only.

#include <QString>

class QDialog;
class QFormLayout;
class QToolButton;

namespace vl::client {

struct CardFormLayout {
    QFormLayout* fields; // the form the dialog adds its rows to
    QToolButton* kaydet;
    QToolButton* iptal;
};

// Lays dialog out under title; every widget is owned by dialog.
CardFormLayout layOutCardForm(QDialog* dialog, const QString& title);

} // namespace vl::client
