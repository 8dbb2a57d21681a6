// The data-entry bar's windows in the band at the top of the status area:
// ten labels and edit boxes, the scroll buttons, the edit focus and the two
// indicator boxes at the band's left end (regenerate, work plane).
#include "misc/DataEntryBarWindows.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "display/Win2D.h"
#include "misc/StatusArea.h"
#include "plat/control.h"
#include "plat/gdi.h"
#include "plat/pump.h"
#include "plat/surface_text.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

// The id ranges do not overlap: labels take 10000 to 10009, edit boxes 10500 to 10509, and the
// scroll buttons lie above both. DataEntryBar_OnCommand tells the controls apart by these ranges
// alone, so a new control needs an id outside them.
constexpr int kLabelIdBase = 10000, kEditIdBase = 10500, kScrollLeftId = 10996, kScrollRightId = 10997;
constexpr int kLabelHeight = 15, kEditHeight = 20, kMinLabelWidth = 14;
constexpr int kNumberEditWidth = 65, kTextEditWidth = 97, kEditLimit = 16, kFieldGap = 10;
// The frame and inner margins of an edit box beside its text.
constexpr int kEditMargin = 12;
// The shift moves the fields right to leave room for the left scroll button, which is half the
// band height wide (11 of 22).
constexpr int kScrollShift = 12, kHiddenOffset = -1000;
constexpr int kFontPixels = 11;
constexpr std::uint32_t kTextRegenerateFailed = 868, kTextRegenerateTitle = 869;
constexpr RGBColor kBandColor{192, 192, 192};
constexpr RGBColor kUpToDate{40, 150, 60}, kOutOfDate{200, 40, 40}, kPlaneBlue{40, 90, 190};
constexpr short kButtonShadowRole = 0, kWindowRole = 1, kHighlightRole = 2;
constexpr std::int32_t kPlaneMenuBase = 36;
constexpr std::uint32_t kTextNewPlane = 4662, kTextShowPlane = 1781, kTextHidePlane = 1782;
constexpr int kPlaneDisplayItem = 18;

// Pixel widths by field index, kept outside the bar object. DataEntryBar_SetLabel and
// DataEntryBarWindows_SizeEdit change them without moving a window, so the new widths show after
// the next DataEntryBarWindows_Arrange.
std::array<int, kDataEntryFields> gLabelWidths = {14, 14, 14, 14, 14, 14, 14, 14, 14, 14};
std::array<int, kDataEntryFields> gEditWidths = {65, 65, 65, 65, 65, 65, 65, 65, 65, 65};
// Made on the first creation of the bar and kept when the bar's windows are destroyed, so a bar
// made later uses the same font.
plat::Font gFont = 0;

// Answers 0 unless the window number stored at creation is still the status area's and its handle
// is still a window. Callers take 0 as "no windows" and skip placing or drawing.
plat::Wnd Host(const DataEntryBar& bar) {
  if (bar.HostWindow < 0 || bar.HostWindow != StatusAreaWindow()) return 0;
  const plat::Wnd wnd = GetViewWindowHandle(bar.HostWindow);
  return wnd && plat::IsWindow(wnd) ? wnd : 0;
}

// The stored handles can be 0 (creation failed or has not happened) or belong to a window that is
// already gone; both count as not live.
bool Live(plat::Wnd wnd) { return wnd && plat::IsWindow(wnd); }

void Place(plat::Wnd wnd, int x, int y, int width, int height) {
  if (Live(wnd)) plat::MoveWindow(wnd, {x, y, x + width, y + height}, true);
}

void ShowEnable(plat::Wnd wnd, bool show, bool enable) {
  if (!Live(wnd)) return;
  plat::ShowWindow(wnd, show ? plat::SW_SHOW : plat::SW_HIDE);
  plat::EnableWindow(wnd, enable);
}

// The child starts at 0, 0 and without the visible style; DataEntryBarWindows_Arrange gives it its
// place and shows it. The font is sent only if it could be made, and the answer is 0 on failure.
plat::Wnd MakeChild(plat::Wnd host, const char* cls, const char* text, std::uint32_t style, int id, int width,
                    int height) {
  const plat::Wnd wnd = plat::CreateWindow(cls, text, plat::WS_CHILD | style, 0, {0, 0, width, height}, host, id);
  if (wnd && gFont) plat::SendMessage(wnd, plat::WM_SETFONT, static_cast<std::uintptr_t>(gFont), 0);
  return wnd;
}

// offset(i) of a field from the band's left end; fields before the first
// shown one lie far to the left.
int Offset(const DataEntryBar& bar, int field) {
  // Far enough left that a field scrolled away lies outside the window even after the band's left
  // margin and the scroll shift are added.
  if (field < bar.FirstShown) return kHiddenOffset;
  int offset = 0;
  // Each field takes its label, its edit box and the gap. With default widths and the first field
  // shown, field 2 starts at 2 * (14 + 65 + 10) = 178.
  for (int i = bar.FirstShown; i < field; ++i) offset += gLabelWidths[i] + gEditWidths[i] + kFieldGap;
  return offset;
}

// Whether the field fits the band with the given shift.
bool Fits(const DataEntryBar& bar, int field, int shift) {
  if (field < bar.FirstShown || field >= bar.Count) return false;
  // The same sum as in DataEntryBarWindows_Arrange: the edit box stands one pixel right of its
  // label. The two must stay in step, or a field is judged at another place than where it is put.
  const int editX = bar.Left + shift + Offset(bar, field) + gLabelWidths[field] + 1;
  // The box must end before the band's width less its height, which keeps it clear of the right
  // scroll button standing inside that strip.
  return editX > 0 && editX + gEditWidths[field] < bar.Width - bar.Height;
}

bool ScrollNeeded(const DataEntryBar& bar) {
  // Judged with shift 0, that is, as if there were no buttons. With three fields of default width
  // the last edit box ends at 44 + 178 + 15 + 65 = 302, so a band width of 324 or less needs
  // scrolling. A band already scrolled keeps its buttons even if the last field fits, so that the
  // user can get back to the first.
  return bar.Handler && bar.Count > 0 && (bar.FirstShown > 0 || !Fits(bar, bar.Count - 1, 0));
}

// Fills the band and draws one indicator box.
void DrawIndicator(int left, int top, int right, int bottom, bool on, bool regenerate) {
  SetPenColor(kBandColor);
  FillRectStyle(2, left, top, right, bottom, 0);
  // Light lines at the top and left and dark ones at the right and bottom make the box look
  // raised. Right and bottom are exclusive, hence the - 1.
  SetPenColor(RGBColor{255, 255, 255});
  DrawLine(left, top, right - 1, top);
  DrawLine(left, top, left, bottom - 1);
  SetPenColor(RGBColor{128, 128, 128});
  DrawLine(right - 1, top, right - 1, bottom - 1);
  DrawLine(left, bottom - 1, right - 1, bottom - 1);
  const int cx = (left + right) / 2, cy = (top + bottom) / 2;
  if (regenerate) {
    // Two arrows round a circle: green while up to date, red when not.
    SetPenColor(on ? kOutOfDate : kUpToDate);
    DrawEllipse(5, cx - 6, cy - 6, cx + 7, cy + 7, 0);
    DrawEllipse(5, cx - 5, cy - 5, cx + 6, cy + 6, 0);
    const plat::Point head[3] = {{cx + 3, cy - 9}, {cx + 3, cy - 2}, {cx + 8, cy - 6}};
    FillTriangle(on ? kOutOfDate : kUpToDate, head);
    if (on) {
      // An exclamation mark inside the circle: a stroke two pixels wide and a dot below it, shown
      // in the out-of-date state.
      DrawLine(cx, cy - 3, cx, cy + 2);
      DrawLine(cx + 1, cy - 3, cx + 1, cy + 2);
      DrawLine(cx, cy + 4, cx + 2, cy + 4);
    }
    return;
  }
  SetPenColor(kPlaneBlue);
  if (on) {
    // A plane seen at an angle: work-plane coordinates.
    DrawLine(cx - 8, cy + 5, cx - 3, cy - 5);
    DrawLine(cx - 3, cy - 5, cx + 8, cy - 5);
    DrawLine(cx + 8, cy - 5, cx + 3, cy + 5);
    DrawLine(cx + 3, cy + 5, cx - 8, cy + 5);
    DrawLine(cx - 2, cy, cx + 3, cy);
  } else {
    // Three axes: model coordinates.
    DrawLine(cx - 5, cy + 5, cx + 7, cy + 5);
    DrawLine(cx - 5, cy + 5, cx - 5, cy - 8);
    DrawLine(cx - 5, cy + 5, cx - 10, cy + 9);
  }
}

// Makes the host the 2D layer's device while it lives, and the current
// drawing window the draw port again after.
class BandTarget {
 public:
  // With a null host, or when no device context is to be had, nothing is switched and Ready
  // answers false; the destructor then has nothing to undo.
  explicit BandTarget(plat::Wnd host) : wnd_(host) {
    if (!wnd_) return;
    dc_ = plat::GetDC(wnd_);
    if (dc_) previous_ = SetCurrentDC(dc_);
  }
  ~BandTarget() {
    if (!dc_) return;
    // The earlier context comes back before this one is released, so the 2D layer is not left
    // drawing to a released context. The draw port is set last, once the band's output is flushed.
    SetCurrentDC(previous_);
    plat::ReleaseDC(wnd_, dc_);
    plat::FlushSurface(wnd_, nullptr);
    if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  }
  // A copy would release the same device context a second time.
  BandTarget(const BandTarget&) = delete;
  BandTarget& operator=(const BandTarget&) = delete;
  bool Ready() const { return dc_ != 0; }

 private:
  plat::Wnd wnd_ = 0;
  plat::Dc dc_ = 0;
  plat::Dc previous_ = 0;
};

bool SamePlane(const CPClass* plane, const CPClass* current) {
  // Global planes match by subtype even if their entity ids differ; other planes must have the
  // same id.
  return plane->Header.EntityId == current->Header.EntityId ||
         (plane->Header.SubType == PlaneSubType::kGlobal && current->Header.SubType == PlaneSubType::kGlobal);
}

// The work planes to choose from (the global one, the custom one when it
// exists, the named ones), a new plane and the plane display's switch.
void WorkPlaneMenu(const DataEntryBar& bar, short x, short y) {
  // The menu marks the current plane and copies its frame for a new one, so without a current
  // plane there is no menu.
  if (!gEntList || !gWorkPlane) return;
  std::vector<CPClass*> planes;
  if (CPClass* global = GetGlobalPlane(true)) planes.push_back(global);
  if (CPClass* custom = GetCustomPlane(false)) planes.push_back(custom);
  // Index of the first named plane, where the separator goes. With no named planes the loop does
  // not reach it, and no separator is added there.
  const std::size_t systemPlanes = planes.size();
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    // The test of the kind is what makes the cast below valid. The global and custom planes were
    // added above, so only named ones are taken from the list.
    if (entity && entity->Header.Kind == EntKind::kPlane && entity->Header.SubType == PlaneSubType::kNamed)
      planes.push_back(static_cast<CPClass*>(entity));
  }
  PopupMenuBuilder menu;
  menu.Begin(kPlaneMenuBase);
  int item = 0;
  for (std::size_t i = 0; i < planes.size(); ++i) {
    if (i == systemPlanes) menu.AddSeparator();
    char name[256] = {};
    planes[i]->GetName(name, sizeof name);
    // Ids run from 1 in the order of the vector, so id n stands for planes[n - 1]. With three
    // planes they are 1 to 3, the new plane is 4 and the display switch 5.
    menu.AddItem(++item, name);
    // The mark goes to the item just added, addressed by the menu's item count and not by its id.
    if (SamePlane(planes[i], gWorkPlane)) menu.CheckItem(menu.GetItemCount(), 1);
  }
  menu.AddSeparator();
  const int newItem = ++item, displayItem = ++item;
  menu.AddItem(newItem, LanguageText(kTextNewPlane).c_str());
  // The text names what choosing the item will do: hide while the plane is displayed, show while
  // it is not.
  menu.AddItem(displayItem, LanguageText(gWorkPlane->GetDisplayMode() ? kTextHidePlane : kTextShowPlane).c_str());
  // An answer that matches no item leaves the current plane as it is.
  const int chosen = menu.Track(Host(bar), x, y, 0, nullptr);
  if (chosen == newItem) {
    if (CPClass* plane = FindStoredPlane(nullptr, PlaneSubType::kNamed, 0, true)) {
      // The new plane starts with the frame of the current one and then becomes current itself;
      // the copy must come first, while gWorkPlane is still the source.
      plane->CopyFrame(gWorkPlane);
      CPClass::SetCurrentFrom(plane, true);
    }
  } else if (chosen == displayItem) {
    // The work-plane menu's own item, by the menu command road.
    plat::PostMessage(FrameWindow(), plat::WM_COMMAND, kWorkPlaneMenuId * 256 + kPlaneDisplayItem, 0);
  } else if (chosen >= 1 && chosen <= static_cast<int>(planes.size())) {
    CPClass::SetCurrentFrom(planes[static_cast<std::size_t>(chosen - 1)], true);
  }
}

}  // namespace

void DataEntryBarWindows_Create(DataEntryBar& bar) {
  // Must be set before Host is asked, which compares it with the status area's window. Without a
  // host the function ends here, and the bar works from its stored texts.
  bar.HostWindow = StatusAreaWindow();
  const plat::Wnd host = Host(bar);
  if (!host) return;
  plat::Rect client;
  plat::GetClientRect(host, &client);
  bar.Left = 44;
  bar.Top = 0;
  bar.Width = static_cast<std::int16_t>(client.Width() - 22);
  bar.Height = 22;
  if (!gFont) gFont = plat::CreateFont("MS Sans Serif", kFontPixels, false, false, false);
  for (int i = 0; i < kDataEntryFields; ++i) {
    gLabelWidths[i] = kMinLabelWidth;
    gEditWidths[i] = kNumberEditWidth;
    // SS_NOTIFY makes a static control report clicks to its parent; without it a click on a label
    // would not reach DataEntryBar_OnCommand.
    bar.LabelWindows[i] =
        MakeChild(host, plat::kStaticClass, "", plat::SS_RIGHT | plat::SS_NOTIFY, kLabelIdBase + i, kMinLabelWidth,
                  kLabelHeight);
    bar.EditWindows[i] = MakeChild(host, plat::kEditClass, "", plat::WS_BORDER | plat::WS_TABSTOP | plat::ES_AUTOHSCROLL,
                                   kEditIdBase + i, kNumberEditWidth, kEditHeight);
    // Limits the length of what the user can type into the box.
    if (Live(bar.EditWindows[i])) plat::SendMessage(bar.EditWindows[i], plat::EM_LIMITTEXT, kEditLimit, 0);
  }
  bar.ScrollLeft = MakeChild(host, plat::kButtonClass, "<", 0, kScrollLeftId, bar.Height / 2, bar.Height - 1);
  bar.ScrollRight = MakeChild(host, plat::kButtonClass, ">", 0, kScrollRightId, bar.Height / 2, bar.Height - 1);
  DataEntryBarWindows_Arrange(bar);
}

void DataEntryBarWindows_Destroy(DataEntryBar& bar) {
  // std::exchange clears the stored handle before DestroyWindow runs, so a notification sent
  // during destruction no longer finds the window in the bar. The same holds for the two loops
  // below.
  for (plat::Wnd& wnd : bar.LabelWindows)
    if (Live(wnd)) plat::DestroyWindow(std::exchange(wnd, 0));
  for (plat::Wnd& wnd : bar.EditWindows)
    if (Live(wnd)) plat::DestroyWindow(std::exchange(wnd, 0));
  for (plat::Wnd* wnd : {&bar.ScrollLeft, &bar.ScrollRight})
    if (Live(*wnd)) plat::DestroyWindow(std::exchange(*wnd, 0));
}

void DataEntryBarWindows_SetEditText(DataEntryBar& bar, int field, const std::string& text, bool typed) {
  // The text is stored even with a live window. A text from the tool also becomes the one Esc
  // brings back; a typed one leaves that alone.
  bar.Texts[field] = text;
  if (!typed) bar.ToolTexts[field] = text;
  const plat::Wnd edit = bar.EditWindows[field];
  if (!Live(edit)) return;
  // On Win32 this also raises EN_CHANGE, so DataEntryBar_OnEditChange can run inside the call; the
  // stored texts are already up to date by then.
  plat::SetWindowText(edit, text.c_str());
  // The field with the caret shows the tool's value chosen whole, as the
  // bar gave it the caret: what the user types next takes its place, not
  // its end.
  if (plat::GetFocusWindow() == edit) plat::SendMessage(edit, plat::EM_SETSEL, 0, -1);
}

std::string DataEntryBarWindows_EditText(const DataEntryBar& bar, int field) {
  const plat::Wnd edit = bar.EditWindows[field];
  // A live edit box holds the current text, since the user may have typed into it; the stored text
  // stands in when there is no box.
  if (!Live(edit)) return bar.Texts[field];
  char buffer[kDataEntryTextSize] = {};
  const int n = plat::GetWindowText(edit, buffer, kDataEntryTextSize);
  // The clamp keeps the length inside the buffer and turns a negative answer into an empty string.
  return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, kDataEntryTextSize - 1)));
}

void DataEntryBarWindows_SizeEdit(DataEntryBar& bar, int field) {
  gEditWidths[field] = bar.Kinds[field] == DataEntryKind::kText ? kTextEditWidth : kNumberEditWidth;
  // Degrees, minutes and seconds take more room than a number: the widest
  // angle shows whole, never scrolled so that its first digits are cut.
  if (bar.Kinds[field] == DataEntryKind::kAngle && Live(bar.EditWindows[field])) {
    // Sign, three digits of degrees and a full fraction give a wide sample. It is formatted as
    // shown to the user, so the width follows the document's decimal places.
    const std::string widest = DataEntryBar_FormatValue(-359.9997, DataEntryKind::kAngle, false);
    // A sample 70 pixels wide gives 82; one of 40 would give 52 and is raised to the number width
    // of 65.
    gEditWidths[field] =
        std::max(kNumberEditWidth, plat::GetControlTextWidth(bar.EditWindows[field], widest.c_str()) + kEditMargin);
  }
}

void DataEntryBar_SetLabel(int field, const char* text) {
  DataEntryBar* bar = GetDataEntryBar();
  if (!bar || field < 0 || field >= kDataEntryFields) return;
  bar->Labels[field] = text ? text : "";
  // Without windows there is nothing to measure with (nor to show).
  if (!Live(bar->LabelWindows[field])) return;
  const int measured = plat::SurfaceTextExtent(bar->Labels[field].c_str(), kFontPixels, false).x + 2;
  // A text 30 pixels wide gives 32 with the two spare pixels; an empty or very short label still
  // takes 14.
  gLabelWidths[field] = std::max(kMinLabelWidth, measured);
  plat::SetWindowText(bar->LabelWindows[field], bar->Labels[field].c_str());
}

void DataEntryBarWindows_Arrange(DataEntryBar& bar) {
  // The status area follows the frame's width, which is not yet final when
  // the bar is made.
  plat::Rect client;
  // A host too narrow for the margin leaves the earlier width in place. The upper bound keeps the
  // value within the 16-bit field.
  if (const plat::Wnd host = Host(bar); host && plat::GetClientRect(host, &client) && client.Width() > 22)
    bar.Width = static_cast<std::int16_t>(std::min(client.Width() - 22, 32767));
  // The shift is settled first, then which fields fit with it, and only then are windows moved.
  // Taking away the shift's 12 pixels can push out a field that fitted without it.
  const int shift = ScrollNeeded(bar) ? kScrollShift : 0;
  for (int i = 0; i < kDataEntryFields; ++i) bar.Shown[i] = bar.Handler && Fits(bar, i, shift) ? 1 : 0;
  // A field that goes (the tool ended, say) while it holds the keyboard
  // gives it back to the drawing window first: left to the toolkit, the
  // keyboard would go on to the next window that takes it, perhaps another
  // document's, which would then come to the front.
  if (const int focused = DataEntryBarWindows_FieldOfEdit(bar, plat::GetFocusWindow());
      focused >= 0 && (!bar.Shown[focused] || bar.ReadOnly[focused]))
    DataEntryBarWindows_GiveKeyboardBack();
  for (int i = 0; i < kDataEntryFields; ++i) {
    // Fields before the first shown one already lie far to the left through Offset. Hidden ones on
    // the other side go 4000 pixels to the right, out of the band.
    const int labelX = bar.Left + shift + Offset(bar, i) + (bar.Shown[i] || i < bar.FirstShown ? 0 : 4000);
    Place(bar.LabelWindows[i], labelX, bar.Top + 7, gLabelWidths[i], kLabelHeight);
    Place(bar.EditWindows[i], labelX + gLabelWidths[i] + 1, bar.Top + 2, gEditWidths[i], kEditHeight);
    ShowEnable(bar.LabelWindows[i], bar.Shown[i], bar.Shown[i]);
    // A read-only field stays visible but disabled, so its value can be seen and not typed over.
    ShowEnable(bar.EditWindows[i], bar.Shown[i], bar.Shown[i] && !bar.ReadOnly[i]);
  }
  const bool scroll = shift != 0;
  Place(bar.ScrollLeft, bar.Left, bar.Top + 2, bar.Height / 2, bar.Height - 1);
  // Right of the last field that fits, inside the host's client area.
  Place(bar.ScrollRight, bar.Width - bar.Height / 2 - 2, bar.Top + 2, bar.Height / 2, bar.Height - 1);
  // Each button is enabled only while there is something to reach on its side: a field before the
  // first shown one, or a last field that does not show.
  ShowEnable(bar.ScrollLeft, scroll, scroll && bar.FirstShown > 0);
  ShowEnable(bar.ScrollRight, scroll, scroll && bar.Count > 0 && !bar.Shown[bar.Count - 1]);
}

void DataEntryBar_Scroll(bool left) {
  DataEntryBar* bar = GetDataEntryBar();
  if (!bar || !bar->Handler) return;
  if (left) {
    if (bar->FirstShown == 0) return;
    --bar->FirstShown;
  } else {
    // The first test also covers a count of 0 and must come before the second, which would
    // otherwise index Shown with -1. Scrolling right ends once the last field shows or is itself
    // the first.
    if (bar->FirstShown + 1 >= bar->Count || bar->Shown[bar->Count - 1]) return;
    ++bar->FirstShown;
  }
  // Arranging comes first because the painting reads the Shown flags and offsets it sets.
  DataEntryBarWindows_Arrange(*bar);
  DataEntryBar_Layout(true);
}

void DataEntryBarWindows_RepaintLabel(DataEntryBar& bar, int field) {
  if (field < 0 || field >= kDataEntryFields || !Live(bar.LabelWindows[field])) return;
  DataEntryBar_Layout(false);
}

void DataEntryBarWindows_FocusEdit(DataEntryBar& bar, int field) {
  const plat::Wnd edit = bar.EditWindows[field];
  // The index is not checked here and must be 0 to 9. A field that is not shown does not get the
  // keyboard.
  if (!bar.Shown[field] || !Live(edit)) return;
  plat::SetFocus(edit);
  // Selects the whole text, so that the first key typed replaces it.
  plat::SendMessage(edit, plat::EM_SETSEL, 0, -1);
}

void DataEntryBarWindows_GiveKeyboardBack() {
  // Without a current drawing window the keyboard stays where it is.
  if (!globals || globals->CurDrawWindow < 0) return;
  if (const plat::Wnd drawing = GetViewWindowHandle(globals->CurDrawWindow); Live(drawing)) plat::SetFocus(drawing);
}

void DataEntryBarWindows_CaretToEnd(DataEntryBar& bar, int field) {
  const plat::Wnd edit = bar.EditWindows[field];
  if (!Live(edit)) return;
  const std::size_t length = DataEntryBarWindows_EditText(bar, field).size();
  plat::ShowWindow(edit, plat::SW_SHOW);
  // Equal start and end give an empty selection, that is, a bare caret: "12.5" gives 4 and 4. The
  // next key is then added to the text instead of replacing it.
  plat::SendMessage(edit, plat::EM_SETSEL, length, static_cast<std::intptr_t>(length));
}

bool DataEntryBarWindows_ShiftHeld() { return globals && globals->ShiftDownTime > 0; }

int DataEntryBarWindows_FieldOfLabel(const DataEntryBar& bar, plat::Wnd label) {
  const auto it = std::find(bar.LabelWindows.begin(), bar.LabelWindows.end(), label);
  // The null test matters because missing windows are stored as 0: a null handle would otherwise
  // match the first such field. The answer is -1 when the window is no label of the bar.
  return label && it != bar.LabelWindows.end() ? static_cast<int>(it - bar.LabelWindows.begin()) : -1;
}

int DataEntryBarWindows_FieldOfEdit(const DataEntryBar& bar, plat::Wnd edit) {
  const auto it = std::find(bar.EditWindows.begin(), bar.EditWindows.end(), edit);
  // Null is refused as for labels; DataEntryBarWindows_Arrange depends on this when no window has
  // the keyboard.
  return edit && it != bar.EditWindows.end() ? static_cast<int>(it - bar.EditWindows.begin()) : -1;
}

int DataEntryBarWindows_LabelWidth(int field) { return gLabelWidths[field]; }
int DataEntryBarWindows_EditWidth(int field) { return gEditWidths[field]; }

// The band: its background, the indicators, the current label's highlight
// (a frame in the highlight colour round it) and the rule under the band.
void DataEntryBar_Layout(bool full) {
  DataEntryBar* bar = GetDataEntryBar();
  if (!bar) return;
  const plat::Wnd host = Host(*bar);
  BandTarget target(host);
  if (!target.Ready()) return;
  const int top = bar->Top, bottom = bar->Top + bar->Height;
  SetPenColor(kBandColor);
  // A partial layout clears just the part left of the fields, where the two indicators are; a full
  // one clears the whole band, and with it an old highlight frame.
  FillRectStyle(2, 0, top, full ? bar->Left + bar->Width : bar->Left, bottom + 2, 0);
  int outOfDate = 0;
  CountOutOfDate(&outOfDate);
  DrawIndicator(0, top + 1, 22, bottom - 1, outOfDate > 0, true);
  DrawIndicator(22, top + 1, bar->Left, bottom - 1, bar->CoordMode == 2, false);
  if (full) {
    for (int i = 0; i < kDataEntryFields; ++i) {
      if (!bar->Shown[i] || !Live(bar->LabelWindows[i])) continue;
      // Labels and edit boxes are windows of their own and paint themselves later; only the frame
      // round the current label is drawn here on the host.
      plat::InvalidateRect(bar->LabelWindows[i], nullptr, true);
      plat::InvalidateRect(bar->EditWindows[i], nullptr, true);
      if (DataEntryBar_IsLabelHighlighted(bar->LabelWindows[i])) {
        RGBColor highlight;
        SetPenColor(*GetSysColorRGB(kHighlightRole, &highlight));
        // Must give the same x as DataEntryBarWindows_Arrange gave the label, or the frame misses
        // it. For field 0 without scrolling x is 44, and a label 14 wide gets a frame from 42 to
        // 59.
        const int x = bar->Left + (ScrollNeeded(*bar) ? kScrollShift : 0) + Offset(*bar, i);
        DrawRectFrame(x - 2, top + 5, x + gLabelWidths[i] + 1, top + 7 + kLabelHeight);
      }
    }
  }
  RGBColor shadow, window;
  SetPenColor(*GetSysColorRGB(kButtonShadowRole, &shadow));
  DrawLine(300, bottom + 2, bar->Left + bar->Width, bottom + 2);
  SetPenColor(*GetSysColorRGB(kWindowRole, &window));
  DrawLine(300, bottom + 3, bar->Left + bar->Width, bottom + 3);
}

bool DataEntryBar_OnClick(std::int16_t x, std::int16_t y) {
  DataEntryBar* bar = GetDataEntryBar();
  if (!bar || !(y > bar->Top && y < bar->Top + bar->Height)) return false;
  // The two boxes are 0 to 22 and 22 to Left; the tests leave out their edges, so a click on the
  // line between them belongs to neither.
  if (x >= 1 && x <= 21) {
    if (!RegenerateOutOfDate(true))
      ShowMessageBox(kMessageBoxInformation, LanguageText(kTextRegenerateFailed).c_str(),
                     LanguageText(kTextRegenerateTitle).c_str());
    // Repaints after success and failure alike, so the indicator shows the count of out-of-date
    // items as it is now.
    DataEntryBar_Layout(true);
    return true;
  }
  if (x >= 23 && x < bar->Left) {
    // Copies, because the conversion writes its result into them; the menu is placed in screen
    // coordinates.
    short sx = x, sy = y;
    ViewClientToScreen(bar->HostWindow, &sx, &sy);
    WorkPlaneMenu(*bar, sx, sy);
    while (PollMouse()) {
    }
    return true;
  }
  return false;
}

bool DataEntryBar_OnCommand(int id, int code, plat::Wnd control) {
  DataEntryBar* bar = GetDataEntryBar();
  if (!bar) return false;
  if (id == kScrollLeftId || id == kScrollRightId) {
    if (code == plat::BN_CLICKED) DataEntryBar_Scroll(id == kScrollLeftId);
    return true;
  }
  if (id >= kLabelIdBase && id < kLabelIdBase + kDataEntryFields) {
    // Labels are static controls, whose click code has the same value as BN_CLICKED on Win32, so
    // one constant serves both.
    if (code == plat::BN_CLICKED) DataEntryBar_OnLabelClick(control);
    return true;
  }
  if (id >= kEditIdBase && id < kEditIdBase + kDataEntryFields) {
    if (code == plat::EN_SETFOCUS) DataEntryBar_OnEditFocus(control);
    if (code == plat::EN_CHANGE) DataEntryBar_OnEditChange(control);
    // A notification from the bar's own controls counts as taken even when its code is not acted
    // on.
    return true;
  }
  return false;
}
