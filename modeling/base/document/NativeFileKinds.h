#pragma once
// Codes shared by the document's open, save and close paths: the native file
// kinds and the text of inserting a part.
#include <cstdint>

constexpr short kNativeBinary = 1;
constexpr short kNativeOldExtension = 59;
constexpr std::uint32_t kTextInsertPart = 3654;
