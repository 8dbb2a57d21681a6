#pragma once
// Language texts of the layer table.
#include <cstdint>

constexpr std::uint32_t kTextLayer = 2112;
constexpr std::uint32_t kTextLostLayers = 745;
constexpr std::uint32_t kTextNewLayer = 3001;
constexpr std::uint32_t kTextChooseLayer = 3465;
constexpr std::uint32_t kTextDeleteUsedLayer = 5301;
constexpr std::uint32_t kTextDeleteLayerCaption = 3986;
constexpr std::uint32_t kTextDefaultPreset = 6054;
constexpr std::uint32_t kTextLayerNotAdded = 5982;
constexpr std::uint32_t kTextLayerTableDamaged = 5988;
constexpr std::uint32_t kTextCurrentLayerMissing = 5989;

// The text of the id; empty when there is no string table.
const char* LayerText(std::uint32_t id);
