#pragma once
// Turns a typed value text into a number: an arithmetic expression of numbers,
// + - * / ^, signs and parentheses, where a number may carry a unit word that
// touches it (10mm, 2ft, 3"); such numbers are converted into the current
// length unit. Commas read as decimal points and leading blanks are skipped.
// Numbers read the same under every locale. A text that nests parentheses,
// signs or powers more than 200 deep fails.
// Assignments to named variables ("$name=...") and functions are not
// available yet: such texts fail.

#include <cstdint>

// Returns 1 and stores the value on success, 0 on failure. The end position
// (where evaluation stopped) points into a working copy that stays valid until
// the next call. Evaluation succeeds when what follows the expression is empty
// or begins with ")". report is reserved for showing errors to the user.
int16_t EvalValueText(const char* text, const char** end, double* value, int report);
