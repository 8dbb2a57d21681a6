#pragma once
// Handles and records shared by every facility of the platform layer.
#include <cstdint>

namespace plat {

using Wnd = std::int32_t;        // 0 = none; never reused within a run
using Dc = std::int32_t;         // 0 = none
using GlContext = std::int32_t;  // 0 = none

struct Point {
  int x = 0, y = 0;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

struct Msg {
  Wnd wnd = 0;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::uint32_t time = 0;  // low 32 bits of TickCount64 when queued
  Point pt;                // cursor position in screen coordinates when queued
  std::uint32_t cookie = 0;  // layer-private: the input event behind the message
};

using WndProc = std::intptr_t (*)(Wnd, std::uint32_t, std::uintptr_t, std::intptr_t);
using TimerProc = void (*)();

// A view of 32-bit pixels (0xAARRGGBB per pixel, rows top-down).
struct ImageView {
  int width = 0, height = 0;
  int stride = 0;  // bytes per row
  std::uint8_t* bits = nullptr;
  std::uint32_t Pixel(int x, int y) const {
    return *reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::intptr_t>(y) * stride + x * 4);
  }
};

constexpr std::uint16_t LoWord(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t HiWord(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
constexpr std::intptr_t MakeLParam(int lo, int hi) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(lo))) |
                                    (static_cast<std::uint32_t>(static_cast<std::uint16_t>(hi)) << 16));
}
// Signed client coordinates packed in a mouse message's lParam.
constexpr int PointX(std::intptr_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
constexpr int PointY(std::intptr_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

}  // namespace plat
