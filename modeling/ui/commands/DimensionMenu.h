#pragma once
// The Dimension menu (menu 136) of the main bar: the standards and arrow
// size commands and the sub-menus of the dimension attributes (precision,
// angle format, text placement, font, size and style, standard, colour,
// weight, layer, arrowhead and witness lines).
class zolMenu;

constexpr short kDimensionMenuId = 136;
constexpr short kDimArrowMenuId = 163;
constexpr short kDimTextPlacementMenuId = 174;
constexpr short kDimColorMenuId = 175;
constexpr short kDimFontMenuId = 178;
constexpr short kDimTextSizeMenuId = 179;
constexpr short kDimTextStyleMenuId = 180;
constexpr short kWitnessLineMenuId = 181;
constexpr short kDimStandardMenuId = 184;
constexpr short kDimWeightMenuId = 185;
constexpr short kDimLayerMenuId = 186;
constexpr short kAngularFormatMenuId = 195;
constexpr short kAngularTolPrecisionMenuId = 196;

zolMenu* BuildDimensionMenu();
