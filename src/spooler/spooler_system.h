#pragma once
// The spooler of this machine: the CUPS queues in CUPS's order, then the built-in "PDF"
// printer. CUPS's default queue is the default printer; without one (or without a running
// CUPS) the PDF printer is.
#include "spooler/spooler.h"

#include <memory>

// `formsPath` names the user's form store; empty for FormStore::defaultPath().
std::shared_ptr<Spooler> makeSystemSpooler(const QString &formsPath = QString());
