#pragma once
// The maker whose settings sections the preference groups read and write.
#include <cstdint>

constexpr std::uint16_t kVendorId = 1;
constexpr const char* kVendorName = "Mervale Solutions, Inc.";
