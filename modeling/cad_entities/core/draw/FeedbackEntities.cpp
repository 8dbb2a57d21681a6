#include "cad_entities/core/draw/FeedbackEntities.h"

#include <GL/gl.h>

#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "math/gl/GLCaps.h"

namespace {

std::vector<EntData*>& Shown() {
  static std::vector<EntData*> shown;
  return shown;
}

}  // namespace

void ShowFeedbackEntity(EntData* entity) {
  if (!entity) return;
  std::vector<EntData*>& shown = Shown();
  if (std::find(shown.begin(), shown.end(), entity) == shown.end()) shown.push_back(entity);
  entity->Draw(1);
}

void WithdrawFeedbackEntity(EntData* entity) {
  std::vector<EntData*>& shown = Shown();
  const auto found = std::find(shown.begin(), shown.end(), entity);
  if (found == shown.end()) return;
  shown.erase(found);
  // The area is drawn again without it.
  entity->Draw(0);
}

const std::vector<EntData*>& FeedbackEntities() { return Shown(); }

void DrawFeedbackEntities() {
  if (Shown().empty()) return;
  const bool inGL = globals && globals->DrawingInGL;
  const bool depthWasOn = inGL && GL_DisableCap(GL_DEPTH_TEST);
  for (EntData* e : Shown()) e->DrawGeometry(1);
  if (depthWasOn) GL_EnableCap(GL_DEPTH_TEST);
}
