#include "display/DisplaySettings.h"

DisplaySettings* gDisplaySettings = nullptr;

bool IsDirectDrawingMode() {
  return !gDisplaySettings || gDisplaySettings->DrawingMode == 1 || gDisplaySettings->DrawingMode == 12;
}
