#pragma once
// The point marker dialog: four marker styles (10 plus, 11 cross, 12 circle,
// 13 square) as radio buttons, OK and Cancel.
#include <cstdint>
#include <functional>

// Runs the dialog on *style; 1 on OK with the chosen style in *style, 0
// (the style unchanged) when the user cancels or no dialog can run. A style
// outside 10 .. 13 opens with the cross chosen.
short RunPointStyleDlg(std::uint8_t* style);

// Answers in place of the user; an empty function restores the dialog.
using PointStyleDlgAnswerer = std::function<short(std::uint8_t* style)>;
void SetPointStyleDlgAnswerer(PointStyleDlgAnswerer answerer);
