#pragma once
// Checking the kernel edge of a curve entity or the first face of a body.
#include <string>
#include <vector>

#include "kernel/ItemCheck.h"

class EntData;

// 0 when there is no edge or face; otherwise the severity of the last fault
// found that has one (1 when none has). A given message is emptied and then
// receives the text of that fault.
short CheckCurveEntity(EntData* curve, std::string* message);
short CheckFaceEntity(EntData* entity, std::string* message);

// The severity of a list of faults: that of the last one the table grades,
// 1 when there is none; the message as above.
short GradeItemFaults(const std::vector<kern::ItemFault>& faults, std::string* message);
