/*
 * Connects the view tools to the data-entry bar through a set of hooks. A show hook fills the bar
 * with labelled fields and then sets the handler that passes the typed texts on to the tool; the
 * release hook clears that handler. InstallViewToolFields must run before a tool's hook call can
 * reach the bar.
 */
#include "misc/ViewToolFields.h"

#include <cstdint>
#include <string>

#include "base/LanguageText.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/DynamicViewTools.h"

namespace {

constexpr std::uint32_t kZoomFactorLabel = 873;
constexpr std::uint32_t kAngleLabels[3] = {508, 509, 510};

// A click back into the drawing only keeps the typed texts; Enter applies.
void ZoomFactorTyped(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (flag == 0) OnZoomFactorTyped(texts[0]);
}

void AnglesTyped(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (flag == 0) OnRotationAnglesTyped(texts[0], texts[1], texts[2], 0);
}

void ShowZoomFactor(double factor) {
  const std::string label = LanguageText(kZoomFactorLabel);
  const char* labels[1] = {label.c_str()};
  const std::uint8_t kinds[1] = {DataEntryKind::kNumber};
  DataEntryBar_SetFields(1, labels, &factor, kinds);
  DataEntryBar_SetHandler(ZoomFactorTyped, 1);
}

void ShowRotationAngles() {
  // The strings stay in named locals because labels holds only their c_str() pointers, which would
  // dangle during SetFields if they came from temporaries.
  const std::string texts[3] = {LanguageText(kAngleLabels[0]), LanguageText(kAngleLabels[1]),
                                LanguageText(kAngleLabels[2])};
  const char* labels[3] = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str()};
  const double values[3] = {0, 0, 0};
  const std::uint8_t kinds[3] = {DataEntryKind::kAngle, DataEntryKind::kAngle, DataEntryKind::kAngle};
  DataEntryBar_SetFields(3, labels, values, kinds);
  DataEntryBar_SetHandler(AnglesTyped, 1);
}

}  // namespace

void InstallViewToolFields() {
  ViewToolFieldHooks hooks;
  hooks.showZoomFactor = ShowZoomFactor;
  hooks.showRotationAngles = ShowRotationAngles;
  // A null handler ends the passing on of typed texts; the fields themselves are not touched here.
  hooks.release = [] { DataEntryBar_SetHandler(nullptr, 1); };
  SetViewToolFieldHooks(hooks);
}
