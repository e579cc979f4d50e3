#pragma once
// check(condition): a property a fuzz target asserts on every input. A failure names the file
// and line and aborts, which libFuzzer reports as a crash and keeps the input for. Included
// after every other header: Qt's headers have functions of their own named check.

#include <cstdio>
#include <cstdlib>

#define check(condition) fuzzCheckAt(condition, __FILE__, __LINE__)

inline void fuzzCheckAt(bool condition, const char *file, int line) {
  if (condition)
    return;
  std::fprintf(stderr, "%s:%d: check failed\n", file, line);
  std::abort();
}
