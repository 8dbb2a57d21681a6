#pragma once
// The windowed form of the duplicate dialogs: one row per value (a count,
// a number, a point as three fields, or a switch), OK and Cancel. Values
// are written only when OK is pressed and every field reads as a number.
#include <cstdint>
#include <string>
#include <vector>

#include "math/pt3d.h"

struct DuplicateFormRow {
  std::uint32_t label = 0;
  std::int64_t* count = nullptr;
  double* number = nullptr;
  Pt3D* point = nullptr;
  std::int16_t* flag = nullptr;
  bool enabled = true;
};

// 1 for OK, 0 for Cancel or when no window can be shown.
std::int16_t RunDuplicateForm(const std::string& title, const std::vector<DuplicateFormRow>& rows);
