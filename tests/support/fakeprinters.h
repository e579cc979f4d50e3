#pragma once
// A printer object over a scripted fake spooler, and the component on it.
#include "spooler/spooler_fake.h"
#include "printer/plSetPrinter.h"

#include <memory>

struct FakeRig {
  explicit FakeRig(QList<FakePrinter> printers, int defaultIndex = 0)
      : spooler(std::make_shared<FakeSpooler>(std::move(printers), defaultIndex)), printer(spooler),
        component(nullptr, &printer) {}

  std::shared_ptr<FakeSpooler> spooler;
  TPrinter printer;
  TplSetPrinter component;
};

inline FakePrinter fakePrinter(const QString &name, bool hidden = false) {
  FakePrinter p;
  p.name = name;
  p.hidden = hidden;
  return p;
}
