#pragma once
#include <cstdint>
#include <string>

// "%3ldM %4ldM": available physical and total available memory in megabytes.
std::string FormatMemoryStatus(std::uint64_t availablePhysical, std::uint64_t availableTotal);
