#pragma once
// What every test binary's entry does around its application object: before it, the offscreen
// platform, a pinned locale, settings kept away from the user's files and no CUPS but the tests'
// own; after it, the Japanese locale, the IPA faces standing for the Windows ones and, in the
// binaries that use the printer object, the PDF printer alone.
#include <QTemporaryDir>

// Call before the application object is made; keeps `home` as the process's home and CUPS
// configuration folder.
void prepareTestProcess(const QTemporaryDir &home);

// Call once the application object is made.
void prepareTestApplication();
