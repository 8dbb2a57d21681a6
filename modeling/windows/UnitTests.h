#pragma once
// The built-in unit tests run by the "-unittest" argument.

// Runs every fixture registered in the registry "All Tests"; 0 when all passed.
int RunUnitTests();

// The entry of the module that holds the built-in tests with their runner,
// which the main program loads on "-unittest" (UnitTestsLoad.cpp): runs
// them as RunUnitTests does.
extern "C" int zol_run_unit_tests();
