#pragma once

// A private folder for the entry points that read settings files: the
// readers open files by path, so each input is written there first. One
// folder per process, removed when the process ends.

#include <QString>

namespace vl::fuzz {

// The path of the folder, or of a subfolder of it (made when missing),
// ending with '/'. Entry points that read the same file names keep apart in
// subfolders of their own, since the replay test runs them all in one process.
QString fuzzFolder(const QString& sub = {});

// Writes bytes to name in that folder, replacing what was there; its path.
QString writeFuzzFile(const QString& sub, const QString& name, const QByteArray& bytes);

} // namespace vl::fuzz
