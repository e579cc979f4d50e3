#pragma once
// The program's own read-only data files (sheet layouts, the postal-code table, …). An installed
// or unpacked program finds them in ../share/zettora beside its bin folder; a program run from
// its build tree finds the copy the build made of the repository's data/program folder. The
// source tree itself is never read.
#include <QString>

namespace datafiles {

// The folder holding the program's data files, without a trailing slash; empty when neither
// place exists.
QString folder();

// The path of the data file `name` in that folder (which need not exist); empty when there is
// no data folder at all.
QString path(const QString &name);

} // namespace datafiles
