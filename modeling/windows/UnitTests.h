#pragma once
// The built-in unit tests run by the "-unittest" argument.

// Runs every fixture registered in the registry "All Tests"; 0 when all passed.
int RunUnitTests();
