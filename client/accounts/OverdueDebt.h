#pragma once

// The overdue-debt rule of a customer visit as pure functions of the
// customer's rows and a given today: how much of the debt is older than the
// allowed number of days, what the customer must pay before a sale, and the
// text shown after the balance. No database, no clock.

#include <QDate>
#include <QList>
#include <QString>

namespace vl::client {

// One debt of the customer: its due day and amount.
struct DebitRow {
    QDate date;
    double borc = 0;
};

// The payment due when the amount-weighted due day of a total debt lies
// avgDay, with days allowed: (avgDay - (today - days)) x total / days, made
// positive and rounded up to a whole number. 0 for an average before
// 01.01.2000. With days 0 or fewer nothing is divided: a debt whose average
// lies before today is due whole (infinity, for the balance to cap), else 0.
double PaymentForOverdueDays(int days, double total, const QDate& avgDay, const QDate& today);

// The debt past its allowed age less every credit of the customer: 0
// without debit rows, for an average due day before 01.01.2000 or within
// the allowed days.
double VadesiGecenBorc(const QList<DebitRow>& debits, double credits, int vadeGunu, const QDate& today);

// What must be paid before a sale: the overdue debt, at most the balance,
// never below 0.
double OdenmesiGereken(double vadesiGecen, double bakiye);

// "/ " and the amount ("#,#0.#0") when it is above 0, else empty.
QString BalanceDueSuffix(double odenmesiGereken);

} // namespace vl::client
