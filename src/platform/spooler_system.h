#pragma once
// The spooler of this machine: the CUPS queues in CUPS's order, then the built-in "PDF"
// printer. CUPS's default queue is the default printer; without one (or without a running
// CUPS) the PDF printer is.
#include "platform/spooler.h"

#include <memory>

std::shared_ptr<Spooler> makeSystemSpooler();
