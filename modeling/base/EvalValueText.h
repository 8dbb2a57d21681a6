#pragma once
// Turns a typed value text into a number: the one road for the data-entry
// bar, dialog fields and numeric settings. The text is an expression of the
// expression language (ExprEvaluator.h) or an assignment to a named variable:
// "$name=expression" sets a parameter, "$name=#expression" a constant and
// "$name=$text" a macro. Commas read as decimal points, leading blanks are
// skipped, and numbers read the same under every locale.
//
// Number literals: decimals (1.5, 1e3); a unit word touching the number
// converts it from that unit into the current length unit (10mm, 2ft, 3");
// feet-and-inch composites whose terms are separated by blanks (5' 3in,
// 5' 3 1/2in); integer fractions and mixed numbers (3/4, 1 1/2), which bind
// tighter than any operator.
#include <cstdint>

// Returns 1 and stores the value (in the current unit) on success, 0 on
// failure. The end position (where evaluation stopped) points into a working
// copy that stays valid until the next call; callers that need a whole value
// check that it points at the end. With report set, a failure with a message
// (division by zero, a malformed IF, a value out of range, ...) is shown in a
// message box. The first call loads the named variables; a call with text,
// end and value all null after that saves them.
int16_t EvalValueText(const char* text, const char** end, double* value, int report);

struct UnitWord {
  const char* Word;
  int16_t UnitCode;
  int32_t Length;
};
// The longest unit word that starts the text (without case) and is followed
// by a delimiter (" )+-*^/!%", a digit, "." or the end); null when none.
const UnitWord* FindUnitWord(const char* text);

// True when a number literal starts the text; stores its value in the
// current unit and the position after it.
bool ReadNumberLiteral(const char* text, const char** end, double* value);
