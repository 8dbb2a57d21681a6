#pragma once
// The status area: the bar of kind 13 along the bottom of the frame. Its
// upper strip belongs to the data-entry bar; below it the area shows the
// available memory and the current layer, with buttons for the previous and
// the next layer and a pop-up list of all layers on the layer field.
#include <cstdint>
#include <string>

constexpr short kStatusAreaHeight = 42;

struct StatusAreaBox {
  short left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const StatusAreaBox&) const = default;
};

// Client coordinates of the fields for a window of the given height; the
// fields always take the first 300 pixels, whatever the width.
struct StatusAreaLayoutTable {
  StatusAreaBox memory, previousLayer, layerField, nextLayer;
};
StatusAreaLayoutTable StatusAreaLayoutFor(short height);

enum class StatusAreaPart {
  Outside,        // not a point of the fields' strip: the data-entry bar's
  Strip,          // the fields' strip, on no field
  PreviousLayer,
  NextLayer,
  LayerField,
};
// Which part of an area of the size a click lies in (strict bounds).
StatusAreaPart StatusAreaPartAt(short x, short y, short width, short height);

// The layer field's text: the name's first 22 characters.
std::string StatusAreaLayerText(const char* name);

// The status area's window number; -1 before it is created.
short StatusAreaWindow();
// Creates the status area once, across the bottom of the frame's client area.
void CreateStatusArea();
void SetStatusAreaDrawPort(short mode);
void StatusArea_Layout(short window);
void StatusArea_Draw();
// Redraws the memory figures while a document window is current.
void ShowMemoryStatus();
// Gives the memory box for which 1, else four zeros.
void StatusArea_GetMemoryBox(short which, short* left, short* top, short* right, short* bottom);
// 1 when the click at client (x, y) of the window was handled.
short StatusArea_OnClick(short window, short x, short y);
// The pop-up list of layers at a screen point.
void StatusArea_LayerMenu(short x, short y);
