/*
 * Runs the CppUnit registry "All Tests" and answers 0 on success, otherwise 1.
 */
#include "windows/UnitTests.h"

#include <cppunit/CompilerOutputter.h>
#include <cppunit/extensions/TestFactoryRegistry.h>
#include <cppunit/ui/text/TestRunner.h>

#include <iostream>

int RunUnitTests() {
  CppUnit::Test* all = CppUnit::TestFactoryRegistry::getRegistry("All Tests").makeTest();
  CppUnit::TextUi::TestRunner runner;
  // The runner takes ownership of the test, and of the outputter set below.
  runner.addTest(all);
  runner.setOutputter(new CppUnit::CompilerOutputter(&runner.result(), std::cerr, "%p(%l):"));
  return runner.run("", false, true, true) ? 0 : 1;
}

int zol_run_unit_tests() { return RunUnitTests(); }
