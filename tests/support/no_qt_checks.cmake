# Fails when a test source uses a Qt Test check: outside QTest::qExec such a check never fails
# a GoogleTest test. Use the GoogleTest assertions (EXPECT_TRUE(QTest::qWaitFor(...)) to wait).
file(GLOB_RECURSE sources ${ROOT}/*.cpp ${ROOT}/*.h)
set(found "")
foreach(f ${sources})
  file(STRINGS ${f} lines REGEX "(^|[^A-Za-z0-9_])Q(VERIFY|VERIFY2|COMPARE|TRY_[A-Z0-9_]+|FAIL|SKIP|EXPECT_FAIL|VERIFY_THROWS_EXCEPTION|VERIFY_EXCEPTION_THROWN)[ \t]*\\(")
  foreach(l ${lines})
    string(APPEND found "${f}: ${l}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Qt Test checks in GoogleTest sources:\n${found}")
endif()
