// The members of the model's render-property record: each getter and
// setter finds (or makes) the record; a setter asked for undo records the
// record's state first.
#include <new>

#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

// The record is looked up before it is made, because after the second call an old record and a new
// one look alike. An old one gets undo 6 alone, a new one undo 3 and then 6. Setters call this
// before they change a member, so that the recorded state is the one from before the change.
zolModelRenderProps* ModelForSetter(std::int16_t undo) {
  const bool existed = RENU_GetModelRenderProps(0) != nullptr;
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  if (model && undo) {
    if (existed) {
      model->UndoAction(6, 0);
    } else {
      model->UndoAction(3, 0);
      model->UndoAction(6, 0);
    }
  }
  return model;
}

}  // namespace

// The create argument concerns the background alone; the record itself is asked for with 1
// whatever its value.
BackgroundShaderInfo* RENU_GetModelBackground(std::int16_t create) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  return model ? model->GetBackground(create) : nullptr;
}

// When no record can be had the shader is deleted before 0 is returned, so the caller must not use
// or delete it after a failure. The other setters here that take a pointer do the same.
std::int16_t RENU_SetModelBackground(BackgroundShaderInfo* shader, std::int16_t undo) {
  zolModelRenderProps* model = ModelForSetter(undo);
  if (!model) {
    delete shader;
    return 0;
  }
  model->SetBackground(shader);
  // Cleared for a null shader too; RENU_GetModelRenderValue answers this flag.
  model->_DefaultBackground = 0;
  return 1;
}

ForegroundShaderInfo* RENU_GetModelForeground() {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  return model ? model->GetForeground(1) : nullptr;
}

std::int16_t RENU_SetModelForeground(ForegroundShaderInfo* shader, std::int16_t undo) {
  zolModelRenderProps* model = ModelForSetter(undo);
  if (!model) {
    delete shader;
    return 0;
  }
  model->SetForeground(shader);
  return 1;
}

std::int16_t RENU_SetModelRenderParams(RenderParams* settings, std::int16_t undo) {
  zolModelRenderProps* model = ModelForSetter(undo);
  if (!model) {
    delete settings;
    return 0;
  }
  model->SetRenderParams(settings);
  return 1;
}

zolShaderRefl* RENU_GetModelEnvShader() {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  return model ? model->GetEnvironment() : nullptr;
}

std::int16_t RENU_SetModelEnvShader(zolShaderRefl* shader, std::int16_t undo) {
  zolModelRenderProps* model = ModelForSetter(undo);
  if (!model) {
    delete shader;
    return 0;
  }
  model->SetEnvironment(shader);
  return 1;
}

// No sun light is built in this function; RENU_UpdateModelSunData makes one from the record's
// settings.
std::int16_t RENU_SetModelSunLight(SunLightSettings* settings, std::int16_t undo) {
  zolModelRenderProps* model = ModelForSetter(undo);
  if (!model) {
    delete settings;
    return 0;
  }
  model->SetSunLightSettings(settings);
  return 1;
}

LightShaderInfo* RENU_GetModelSunData() {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  return model ? model->GetSunLight() : nullptr;
}

// Takes no undo argument and goes round ModelForSetter, so no undo action is recorded here.
std::int16_t RENU_SetModelSunData(LightShaderInfo* data) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  if (!model) {
    delete data;
    return 0;
  }
  model->SetSunLight(data);
  return 1;
}

// Makes a sun light from the record's own settings and hands it to the record. The pointer
// returned is that same one, not a copy for the caller. It is null without a record, or when
// CreateSunLight leaves it unset.
LightShaderInfo* RENU_UpdateModelSunData() {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  if (!model) return nullptr;
  LightShaderInfo* sun = nullptr;
  model->GetSunLightSettings()->CreateSunLight(&sun);
  model->SetSunLight(sun);
  return sun;
}

std::int16_t RENU_SetModelRenderFlags(WireframeGeometrySettings* flags, std::int16_t undo) {
  zolModelRenderProps* model = ModelForSetter(undo);
  if (!model) {
    delete flags;
    return 0;
  }
  model->SetWireframeSettings(flags);
  return 1;
}

// Answers 0 both when the flag is off and when there is no record.
std::int16_t RENU_GetModelRenderValue() {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  return model ? model->_DefaultBackground : 0;
}

void RENU_ClearToneOperators() { zolModelRenderProps::ClearToneShaders(); }
