#pragma once
// Codes shared by the document's open, save and close paths: the native file
// kinds, the kind of an information message and the text of inserting a part.
#include <cstdint>

constexpr short kNativeBinary = 1;
constexpr short kNativeOldExtension = 59;
constexpr int kInform = 1;
constexpr int kMessageKindInfo = 1;
constexpr std::uint32_t kTextInsertPart = 3654;
