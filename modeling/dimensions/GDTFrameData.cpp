/*
 * Decides how many frame rows a record really has and which letters may name a datum.
 */
#include "dimensions/GDTFrameData.h"

#include <cstring>

int GDTFrameData::GetRowCount(bool* composite) const {
  bool shared = false;
  int rows = 0;
  switch (FrameKind) {
    case 1: rows = 1; break;
    case 2: rows = 2; break;
    case 3:
      rows = 2;
      shared = true;
      break;
    default: break;
  }
  // An unset first row cancels the whole frame; an unset second row reduces kind 2 to one row,
  // while a composite keeps both.
  if (Rows[0].Characteristic == -1) {
    rows = 0;
    shared = false;
  } else if (!shared && rows == 2 && Rows[1].Characteristic == -1) {
    rows = 1;
  }
  if (composite) *composite = shared;
  return rows;
}

bool GDT_IsValidDatumLetters(const char* text) {
  if (!text || !*text) return false;
  const std::size_t n = std::strlen(text);
  if (n >= GDTDatumRef::kLettersSize) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::strchr("ABCDEFGHJKLMNPRSTUVWXYZ", text[i])) return false;
  return true;
}
