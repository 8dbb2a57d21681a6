#pragma once
// The tool interrupt byte: 0 none, 1 tool changed or input interrupted,
// 2 abort. A running tool returns as soon as it is raised.
#include <cstdint>

extern std::uint8_t ToolChanged;
