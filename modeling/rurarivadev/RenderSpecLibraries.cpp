// The libraries of the kinds. Each reads its folder once its own items can
// be made: a read from the common constructor would make plain ones.
#include "rurarivadev/zolRenderSpecDB.h"
#include "rurarivadev/zolRenderSpecKinds.h"

#include <new>

zolRenderMaterialDB::zolRenderMaterialDB(std::int16_t readNow)
    : zolRenderSpecDB(RenderSpecFolder::kMaterials, "Materials", RenderTargets::kEntities | RenderTargets::kFaces, 0) {
  if (readNow) Read(0);
}

zolRenderSpec* zolRenderMaterialDB::CreateSpec(const char* fileName) {
  return new (std::nothrow) zolRenderSpec(RenderSpecFolder::kMaterials, fileName, "Material");
}

zolBackgroundSpecDB::zolBackgroundSpecDB(std::int16_t readNow)
    : zolRenderSpecDB(RenderSpecFolder::kBackgrounds, "Backgrounds", RenderTargets::kModel, 0) {
  if (readNow) Read(0);
}

zolRenderSpec* zolBackgroundSpecDB::CreateSpec(const char* fileName) {
  return new (std::nothrow) zolBackgroundSpec(fileName);
}

zolForegroundSpecDB::zolForegroundSpecDB(std::int16_t readNow)
    : zolRenderSpecDB(RenderSpecFolder::kForegrounds, "Foregrounds", RenderTargets::kModel, 0) {
  if (readNow) Read(0);
}

zolRenderSpec* zolForegroundSpecDB::CreateSpec(const char* fileName) {
  return new (std::nothrow) zolForegroundSpec(fileName);
}

zolDecalSpecDB::zolDecalSpecDB(std::int16_t readNow)
    : zolRenderSpecDB(RenderSpecFolder::kDecals, "Decals", RenderTargets::kFaces, 0) {
  if (readNow) Read(0);
}

zolRenderSpec* zolDecalSpecDB::CreateSpec(const char* fileName) {
  return new (std::nothrow) zolDecalSpec(fileName);
}

zolEnvMapSpecDB::zolEnvMapSpecDB(std::int16_t readNow)
    : zolRenderSpecDB(RenderSpecFolder::kEnvMaps, "Environment Maps", RenderTargets::kModel, 0) {
  if (readNow) Read(0);
}

zolRenderSpec* zolEnvMapSpecDB::CreateSpec(const char* fileName) {
  return new (std::nothrow) zolEnvMapSpec(fileName);
}
