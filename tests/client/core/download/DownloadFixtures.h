#pragma once

// The back office the download tests serve: a little of every kind, with
// paged kinds spread over several pages, and the server store's layouts,
// regions (one without customers) and protocols (some without one kind of
// rule).

#include "FixtureAdapter.h"

#include "records/RecordLayouts.h"
#include "records/TextFields.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

namespace vl::test {

// Text fields of fixture records.
void setText(records::TString255& field, const QString& text);
void setText(records::TString64& field, const QString& text);
double day(const QDateTime& at);

// The standard back office; sendData announces exactly what it holds.
std::shared_ptr<DownloadFixture> standardFixture();
// The counts and options of StartSend for what the fixture now holds.
void announce(DownloadFixture& fixture);
// The server store's rows for the standard back office.
QStringList standardStore();

} // namespace vl::test
