#pragma once
// Numbers as the translators' texts show them.
#include <string>

// Six significant digits in the general format without trailing zeros
// ("%g"), the same under every locale.
std::string DoubleToString(double value);
