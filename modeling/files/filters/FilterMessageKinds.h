#pragma once
// The message kinds the import and export filters show.

constexpr int kMessageKindInfo = 1;
constexpr int kVersionBox = -1;
