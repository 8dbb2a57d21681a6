#include "drafting/tools/TextToolShared.h"

#include <array>
#include <new>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/FontTable.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "plat/window.h"
#include "undo/UndoManager.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kNewTextUndo = 707;
constexpr std::uint8_t kCurveLink = 9;
TextToolHooks gHooks;

double SheetScale() {
  const double scale = gHooks.sheetScale ? gHooks.sheetScale() : GetDrawingScale(nullptr);
  return scale > 0 ? scale : 1.0;
}

constexpr std::uint8_t kTextToolSharedTextCursor = 10;

bool TextToolSharedInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

}  // namespace

void SetTextToolHooks(const TextToolHooks& hooks) { gHooks = hooks; }
const TextToolHooks& CurrentTextToolHooks() { return gHooks; }

ScaledEntryHeight::ScaledEntryHeight() {
  if (!globals) return;
  saved_ = globals->DefaultTextStyle.height;
  globals->PutDefaultTextHeight(saved_, static_cast<float>(SheetScale()));
  scaled_ = globals->DefaultTextStyle.height;
  globals->DefaultTextStyle.pixelSize = TextSizeToPixels(scaled_);
}

ScaledEntryHeight::~ScaledEntryHeight() {
  if (globals) globals->PutDefaultTextHeight(saved_, 1.0f);
}

DrawingWindowDevice::DrawingWindowDevice() {
  if (!globals || globals->CurDrawWindow < 0) return;
  wnd_ = GetViewWindowHandle(globals->CurDrawWindow);
  dc_ = wnd_ ? plat::GetDC(wnd_) : 0;
  if (dc_) scoped_.Select(dc_);
}

DrawingWindowDevice::~DrawingWindowDevice() {
  scoped_.Restore();
  if (dc_) plat::ReleaseDC(wnd_, dc_);
}

void SelectDefaultTextFont() {
  if (!globals) return;
  const TextStyle& style = globals->DefaultTextStyle;
  SelectFont(style.fontId, style.pixelSize, style.styleBits);
}

void ScreenPosition(const Pt3D& point, short* x, short* y) { ViewClass::ModelToScreen3D(gCurView, point, x, y); }

TextClass* NewEntryText(double height, bool outline) {
  auto* text = new (std::nothrow) TextClass();
  if (!text) return nullptr;
  if (outline && FontTable::IsTrueType(text->GetFontIndex())) text->SetBoxFlag(0);
  text->SetSize(height, true);
  return text;
}

TextClass* FinishNewText(TextClass* text, std::span<const Pt3D> points, const std::string& typed, long undoValue,
                         EntData* curve) {
  if (!text) return nullptr;
  if (!gEntList || !gEntList->Append(text)) {
    delete text;
    return nullptr;
  }
  if (curve) LINK_AddLink(curve, text, kCurveLink, 0, 1);
  text->AssignPoints(points.data(), static_cast<int>(points.size()));
  text->SetText(typed);
  if (curve)
    text->BuildDisplayPoints(1, 0, 0);
  else
    text->Regenerate();
  text->Draw(1);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kNewTextUndo).c_str(), 1);
  text->UndoAction(3, undoValue);
  if (grouped) gUndo->CloseGroup();
  DataEntryBar_Update(text);
  return text;
}

void ReleaseTextEndedByEsc(const TypedText& typed) {
  constexpr std::uint8_t kEsc = 27;
  if (typed.key != kEsc) return;
  DataEntryBar_Clear();
  if (gSelect) gSelect->DeselectAll(1);
}

bool ReadTextStart(Pt3D* point) {
  InputEvent event;
  event.Init(1, 1);
  event.GetInputEvent(kInputUntilMinimum);
  const bool got = !TextToolSharedInterrupted() && event.count >= 1;
  if (got) *point = event.GetPt(0);
  event.Destroy();
  return got;
}

TypedText TypeTextAt(short x, short y, int prompt) {
  TypedText typed;
  const ScaledEntryHeight scaled;
  ShowStatusText(1, prompt);
  SelectDefaultTextFont();
  const short window = globals ? globals->CurDrawWindow : -1;
  SetToolCursorMode(1, kTextToolSharedTextCursor, window);
  std::array<char, kScreenTextSize> buffer{};
  typed.key = OnScreenTextEntry(x, y, kDefaultFontErased, buffer.data(), 1);
  SetToolCursorMode(2, 0, window);
  typed.text = buffer.data();
  typed.height = scaled.Scaled();
  return typed;
}

