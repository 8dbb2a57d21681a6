/*
 * Fills a preview settings set in two layers. First come the shape and a camera chosen by that
 * shape, then the entries of one material family looked up in a static table. The family layer
 * must come second, because some families replace the camera that the first layer has just
 * written. A category that is too short or matches no family leaves the set with the first layer
 * alone.
 */
#include "rurarivadev/MaterialPreviewDefaults.h"

#include <cstring>
#include <initializer_list>

#include "base/AsciiCase.h"
#include "rurarivadev/CParametersSet.h"

namespace {

// One setting of a family, passed to the set as it stands. Entries that leave out overwrite pass
// false; the camera entries of GLA and MET pass true, because the general camera is already in the
// set when they arrive.
struct Entry {
  const char* section;
  const char* key;
  const char* value;
  bool overwrite = false;
};

using Family = std::initializer_list<Entry>;

constexpr char kFloor[] = "PatternsGrid.twm";

// Expands to four entries without enclosing braces, so it can stand among others in a family's
// list. The first names the light's section under "PreviewLights", and the other three fill that
// section; the two names must agree.
#define ONE_AMBIENT(intensity)                                                              \
  {"PreviewLights", "Prev01", "Preview Light 1"}, {"Prev01", "Type", "ambient"},             \
      {"Prev01", "intensity", intensity}, {"Prev01", "colour", "1.0,1.0,1.0"}
// Expands to five entries that carry a section name with an empty key and value. Like the macro
// above it has no braces of its own, so a family can add entries before it, as PAT does.
#define EMPTY_PREVIEW_SHADERS                                                                           \
  {"PreviewReflectance", "", ""}, {"PreviewColor", "", ""}, {"PreviewTransparency", "", ""},              \
      {"PreviewDisplacement", "", ""}, {"PreviewTextureSpace", "", ""}

// The comparison is exact and case-sensitive, so the caller has to pass the code in capitals. An
// unknown code adds nothing.
void AddFamily(CPreviewSectionInfo& set, const char* code) {
  // A Family merely refers to its entries. Their arrays live as long as this table because the
  // table is static and is initialized in place; filling it from a list made elsewhere would leave
  // it pointing at dead entries.
  static const struct {
    const char* code;
    Family entries;
  } kFamilies[] = {
      {"FLO", {ONE_AMBIENT("1.0"), {"PreviewTextureSpace", "scale", ""}}},
      {"GLA",
       {{"Preview", "CameraEyePt", "10.0,10.0,2.9", true},
        {"Preview", "CameraRefPt", "0.0,0.0,0.43", true},
        {"Preview", "CameraUpPt", "", true},
        {"Preview", "DoubleSided", "TRUE"},
        {"Preview", "ShowFloor", "TRUE"},
        {"Preview", "FloorTWMFile", kFloor},
        {"Preview", "RenderRaytrace", "TRUE"},
        {"Preview", "RenderFeatFollow", "TRUE"},
        {"FloorColor", "grid colour", "0,0,0"},
        {"FloorColor", "scale", "0.6"},
        {"FloorColor", "grid size", "0.15"},
        {"PreviewReflectance", "ambient factor", ""},
        {"PreviewReflectance", "diffuse factor", ""},
        {"PreviewReflectance", "specular factor", ""},
        {"PreviewReflectance", "mirror factor", ""},
        {"PreviewReflectance", "roughness", ""},
        {"PreviewColor", "colour", ""}}},
      {"MAS",
       {{"Preview", "RenderRaytrace", "TRUE"},
        {"Preview", "RenderFeatFollow", "TRUE"},
        {"PreviewLights", "Prev01", "Preview Light 1"},
        {"PreviewLights", "Prev02", "Preview Light 2"},
        {"Prev01", "Type", "ambient"},
        {"Prev01", "intensity", "0.5"},
        {"Prev01", "colour", "1.0,1.0,1.0"},
        {"Prev02", "Type", "distant"},
        {"Prev02", "intensity", "0.6"},
        {"Prev02", "colour", "1.0,1.0,1.0"},
        {"Prev02", "location", "9.0,4.5,9.0"},
        {"Prev02", "to", "0.5,0.5,0.0"},
        {"Prev02", "shadows", "TRUE"}}},
      {"MET",
       {{"Preview", "CameraEyePt", "10.0,10.0,2.9", true},
        {"Preview", "CameraRefPt", "0.0,0.0,0.43", true},
        {"Preview", "CameraUpPt", "", true},
        {"Preview", "ShowFloor", "TRUE"},
        {"Preview", "FloorTWMFile", kFloor},
        {"Preview", "RenderRaytrace", "TRUE"},
        {"Preview", "RenderFeatFollow", "TRUE"},
        {"FloorColor", "grid colour", "0,0,0"},
        {"FloorColor", "scale", "0.7"},
        {"FloorColor", "background colour", "128,128,128"},
        {"FloorColor", "grid size", "0.2"},
        {"PreviewReflectance", "mirror factor", "0.8"},
        {"PreviewReflectance", "roughness", "0.01"},
        {"PreviewBackground", "Type", "graduated"},
        {"PreviewBackground", "bottom colour", "222,222,222"},
        {"PreviewBackground", "top colour", "222/1.5,222/1.5,222/1.5"},
        {"PreviewLights", "Prev01", "Preview Light 1"},
        {"PreviewLights", "Prev02", "Preview Light 2"},
        {"Prev01", "Type", "ambient"},
        {"Prev01", "intensity", "0.3"},
        {"Prev01", "colour", "1.0,1.0,1.0"},
        {"Prev02", "Type", "distant"},
        {"Prev02", "intensity", "1.7"},
        {"Prev02", "colour", "1.0,1.0,1.0"},
        {"Prev02", "location", "0.0,4.5,9.0"},
        {"Prev02", "to", "0.0,0.0,0.43"},
        {"Prev02", "shadows", "TRUE"}}},
      {"MIS", {{"Preview", "RenderRaytrace", "TRUE"}}},
      {"NAT", {EMPTY_PREVIEW_SHADERS}},
      {"PAT", {{"Preview", "", ""}, EMPTY_PREVIEW_SHADERS}},
      {"PLA",
       {{"Preview", "ShowFloor", "TRUE"},
        {"Preview", "FloorTWMFile", kFloor},
        {"Preview", "RenderRaytrace", "TRUE"},
        {"PreviewDisplacement", "amplitude", "0.1"},
        {"PreviewDisplacement", "scale", "4.0"},
        {"FloorColor", "grid colour", "0,0,255"},
        {"FloorColor", "scale", "0.7"},
        {"FloorColor", "grid size", "0.1"}}},
      {"ROO", {{"Preview", "RenderRaytrace", "TRUE"}, {"Preview", "RenderFeatFollow", "TRUE"}, EMPTY_PREVIEW_SHADERS}},
      {"STO",
       {{"PreviewLights", "Amb01", "Ambient Light 1"},
        {"Amb01", "Type", "ambient"},
        {"Amb01", "intensity", "1.0"},
        {"Amb01", "colour", "1.0,1.0,1.0"},
        {"PreviewTextureSpace", "scale", "1.5"}}},
      {"TIL", {ONE_AMBIENT("1.0")}},
      {"WAL", {ONE_AMBIENT("1.0"), {"PreviewTextureSpace", "scale", "2.0"}}},
      {"WOO", {ONE_AMBIENT("1.0")}},
      {"WOV", {ONE_AMBIENT("1.0")}},
  };
  for (const auto& family : kFamilies) {
    if (std::strcmp(family.code, code) != 0) continue;
    // Entries go in table order, and the return after them means that one family at most is
    // applied.
    for (const Entry& e : family.entries) set.Set(e.section, e.key, e.value, e.overwrite);
    return;
  }
}

#undef ONE_AMBIENT
#undef EMPTY_PREVIEW_SHADERS

}  // namespace

void AddPreviewDefaults(CPreviewSectionInfo& set, std::string category) {
  const std::string shape = set.GetShape();
  set.Set("Preview", "Shape", shape, true);
  const bool flat = shape == "Flat";
  // A flat sample is seen from straight above, 4.0 over the point 0.5,0.5; every other shape is
  // seen from a corner at 10,10,7. All of these are written with overwrite on, so a camera already
  // in the set does not survive.
  set.Set("Preview", "CameraEyePt", flat ? "0.5,0.5,4.0" : "10.0,10.0,7.0", true);
  set.Set("Preview", "CameraRefPt", flat ? "0.5,0.5,0.0" : "0.0,0.0,0.15", true);
  set.Set("Preview", "CameraUpPt", flat ? "0.0,0.0,1.0" : "0.0,0.0,10.0", true);
  set.Set("Preview", "CameraFOV", flat ? "1.0" : "", true);
  // Shape and camera are already written at this point, so a short category still gets a usable
  // base.
  if (category.size() < 3) return;
  // A category "Metals" becomes "MET", whose entries then lower the eye from 10,10,7 to 10,10,2.9.
  const std::string code = AsciiUppered(category.substr(0, 3));
  AddFamily(set, code.c_str());
}
