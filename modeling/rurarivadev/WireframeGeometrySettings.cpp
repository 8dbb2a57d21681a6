#include "rurarivadev/WireframeGeometrySettings.h"

#include "base/MenuState.h"
#include "files/stream/ModelFile.h"

namespace {

constexpr std::int16_t kWireframeGeometrySettingsRecordVersion = 4;
constexpr short kWireframeGeometrySettingsRenderMenuId = 139;
constexpr short kWireframeMenuItem = 16;

std::int16_t WireframeGeometrySettingsFlag(ModelStream* stream, short mode) {
  return ModelReadChar(stream, mode) != 0 ? 1 : 0;
}

void WriteFlag(ModelStream* stream, short mode, std::int16_t on) { ModelWriteChar(stream, mode, on ? 1 : 0); }

}  // namespace

std::int16_t WireframeGeometrySettings::Save(ModelStream* stream, short mode) const {
  ModelWriteShort(stream, mode, kWireframeGeometrySettingsRecordVersion);
  WriteFlag(stream, mode, _is_on);
  WriteFlag(stream, mode, wireframe_is_on);
  WriteFlag(stream, mode, use_common_line_weight);
  ModelWriteFloat(stream, mode, common_line_weight);
  WriteFlag(stream, mode, use_common_line_colour);
  common_line_colour.Write(stream, mode);
  WriteFlag(stream, mode, shadow_cast);
  WriteFlag(stream, mode, shadow_receive);
  WriteFlag(stream, mode, edges_is_on);
  edges_colour.Write(stream, mode);
  WriteFlag(stream, mode, visible_edges);
  WriteFlag(stream, mode, silhouette_edges);
  WriteFlag(stream, mode, hidden_edges);
  ModelWriteFloat(stream, mode, edges_line_weight);
  return 1;
}

std::int16_t WireframeGeometrySettings::Load(ModelStream* stream, short mode) {
  const std::int16_t version = ModelReadShort(stream, mode);
  // Files of 8.05 and 8.06 wrote the switch in every version of the record.
  if (version >= 3 || ModelFileIsV805()) {
    _is_on = WireframeGeometrySettingsFlag(stream, mode);
    MenuCheckItem(kWireframeGeometrySettingsRenderMenuId, kWireframeMenuItem, _is_on != 0);
  }
  wireframe_is_on = WireframeGeometrySettingsFlag(stream, mode);
  use_common_line_weight = WireframeGeometrySettingsFlag(stream, mode);
  common_line_weight = ModelReadFloat(stream, mode);
  use_common_line_colour = WireframeGeometrySettingsFlag(stream, mode);
  common_line_colour.Read(stream, mode);
  shadow_cast = WireframeGeometrySettingsFlag(stream, mode);
  shadow_receive = WireframeGeometrySettingsFlag(stream, mode);
  if (version >= 2) {
    edges_is_on = WireframeGeometrySettingsFlag(stream, mode);
    edges_colour.Read(stream, mode);
    visible_edges = WireframeGeometrySettingsFlag(stream, mode);
    silhouette_edges = WireframeGeometrySettingsFlag(stream, mode);
    hidden_edges = WireframeGeometrySettingsFlag(stream, mode);
  }
  if (version >= 4) edges_line_weight = ModelReadFloat(stream, mode);
  return ModelReadPastEnd(stream, mode) ? 0 : 1;
}
