#pragma once
// Codes many dialogs share: the Cancel button's text, control style flags
// and the undo kind of a changed entity.
#include <cstdint>

constexpr std::uint32_t kCancelText = 129;

constexpr std::uint32_t kSavedOrCentred = 0x10000000;
constexpr std::uint32_t kTabStop = 0x10000000;
constexpr std::uint32_t kDefaultButton = 0x1;
constexpr std::uint32_t kDefaultButtonFlag = 0x1;
constexpr std::uint32_t kAlignRight = 0x4;

constexpr int kUndoChange = 6;
constexpr int kUndoStyle = 6;
constexpr int kUndoSnapshot = 6;
