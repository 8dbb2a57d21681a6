#pragma once
// Character classes of plain ASCII, the same under every locale.

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
