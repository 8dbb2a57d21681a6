#pragma once
// The lines a render draws over the shaded image: the wireframe and the
// visible, silhouette and hidden edges, with their weights and colours.
#include <cstdint>

#include "files/stream/ModelStream.h"
#include "math/RGBColor.h"

class WireframeGeometrySettings {
 public:
  std::int16_t _is_on = 0;
  std::int16_t wireframe_is_on = 1;
  std::int16_t use_common_line_weight = 0;
  float common_line_weight = 1.0f;
  std::int16_t use_common_line_colour = 0;
  RGBColor common_line_colour{0, 0, 0};
  std::int16_t shadow_cast = 0;
  std::int16_t shadow_receive = 0;
  std::int16_t edges_is_on = 1;
  RGBColor edges_colour{0, 0, 0};
  std::int16_t visible_edges = 1;
  std::int16_t silhouette_edges = 0;
  std::int16_t hidden_edges = 0;
  float edges_line_weight = 1.0f;

  // The model-file record: version 4 written, 1 to 4 read. Load answers 1
  // when the record was read whole.
  std::int16_t Save(ModelStream* stream, short mode) const;
  std::int16_t Load(ModelStream* stream, short mode);
};
