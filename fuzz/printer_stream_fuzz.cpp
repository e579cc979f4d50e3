// Feeds arbitrary bytes to the printer settings reader, as a Zetrax.plv from the user's disk
// would be. Whatever it reads must not crash, and what it accepted must save to a stream that
// it accepts again.
#include "spooler/spooler_fake.h"
#include "printer/plSetPrinter.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FakePrinter office;
  office.name = QStringLiteral("Office");
  FakePrinter label;
  label.name = QStringLiteral("KONICA MINOLTA 658eSeriesPCL");
  label.driverExtra = 9168 - 220;
  auto spooler = std::make_shared<FakeSpooler>(QList<FakePrinter>{office, label}, 0);
  TPrinter printer(spooler);
  TplSetPrinter component(nullptr, &printer);
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  if (component.LoadFromStream(bytes)) {
    const QByteArray again = component.SaveToStream();
    TplSetPrinter other(nullptr, &printer);
    if (!other.LoadFromStream(again))
      std::abort();
  }
  return 0;
}
