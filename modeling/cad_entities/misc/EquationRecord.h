#pragma once
// The "Equation" record of the native model file: one variable with its
// driving dimension's id, kind, code, value, name and equation text.
#include "base/DocumentVariables.h"
#include "files/stream/ModelStream.h"

constexpr short kEquationRecordVersion = 1;
// What the record functions answer.
constexpr short kEquationRecordDone = 101;
constexpr short kEquationRecordSkipped = 100;

// kEquationRecordDone. A name or expression too long for the record's
// fields is written cut to them.
short WriteEquationRecord(ModelStream* stream, short mode, const Equation& record);

// kEquationRecordDone; kEquationRecordSkipped, the record passed over and
// left unchanged, for another version or a damaged field inside a sound
// record length; 0 when the record's length cannot be used, so that nothing
// after it can be found.
short ReadEquationRecord(ModelStream* stream, short mode, Equation* record);
