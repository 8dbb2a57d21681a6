#pragma once
// The native model types and the whole-model mode the tests save models with.
inline constexpr short kBinaryType = 1;
inline constexpr short kTextType = 2;
inline constexpr short kWholeModel = -1;
