#pragma once
// The degree sign, in UTF-8.

constexpr const char* kDegreeSign = "\xC2\xB0";
