#pragma once
// The drawing wizard's record: what the user chose for a new drawing sheet,
// and the layers the build made for it.
#include <cstdint>

struct SheetSetup {
  char CompanyName[255] = {};
  char UserName[255] = {};
  char DrawingTitle[255] = {};
  char DrawingDate[255] = {};
  char Layout[255] = {};
  double Scale = 1.0;
  std::int16_t GroupLayer = 0;
  std::int16_t TitleBlockLayer = 0;
  std::int16_t DrawingLayer = 0;
  std::int16_t DimensionsLayer = 0;
  std::int32_t Method = 0;
  std::int32_t ShadedMode = 0;
  std::int32_t WireframeMode = 1;
  std::int16_t ApplySettings = 1;
  std::int16_t UseLayoutSettings = 0;
  std::int16_t ZoomExtents = 0;
  std::int32_t VisibleStyle = 0, HiddenStyle = 0, HolesStyle = 0, TangentStyle = 0, OutlineStyle = 0;
  std::int16_t ViewFlag = 0;
};
