/*
 * Collects the settings for rendering to an image or movie file. The chosen file type drives the
 * layout: it decides which rows show, where some of them stand, how tall the window is and which
 * checks OK has to pass. Typed texts flow into the members through ValueTyped and SizeTyped, and
 * after each handled event OkAllowed tests the members, rereading some fields, to enable or
 * disable OK. Width and height can be tied by a ratio, so the dialog must tell its own writes to
 * these fields from the user's. Callers set the members before opening and read them after OK.
 */
#include "dialogs/zolRenFileDlgC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/FileTables.h"
#include "base/FileTypes.h"
#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "drafting/PictClass.h"
#include "math/LengthUnitPoints.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kRenFileDlgTitleText = 3752, kRenFileDlgModeText = 2893, kOutputText = 2894,
                        kRenFileDlgFileTypeText = 2895, kRenFileDlgWidthText = 2896, kRenFileDlgHeightText = 2897,
                        kRenFileDlgKeepText = 2898, kText1Label = 2900, kText1Initial = 2901, kText2Label = 2902,
                        kText2Initial = 2903, kCameraText = 2904, kFovText = 2905, kEyeText = 2906,
                        kRenFileDlgYText = 2163, kRenFileDlgZText = 2547, kTargetText = 2908, kStepsText = 2907,
                        kPanText = 2909, kFromText = 2910, kToText = 2911, kStartText = 2372, kTiltText = 2912,
                        kRenFileDlgOkText = 2914, kObjectMovieText = 3753, kSunText = 5428, kSunSettingsText = 5429,
                        kOpenResultText = 5752;
// Serves both as the dialog's name and as the settings section of the two keys below.
constexpr const char* kRenFileDlgSettingsName = "Render to File";
constexpr const char* kOpenResultKey = "OpenResultedImage";
// The render mode last chosen for a movie of the movie tools; their callers
// leave the mode to the dialog.
constexpr const char* kMovieModeKey = "MovieRenderMode";
constexpr const char* kStaticMovieCaption = "QuickTime Static Movie Settings";
constexpr int kTextMax = 64;
constexpr std::uint16_t kRenFileDlgAngleFlags = 6;
constexpr std::int16_t kPanoramic = 28, kObjectVR = 29, kWalkThrough = 39, kFlyBy = 40, kPaths = 41,
                       kStatic = 65;

// The grown layout of a movie type.
struct TypeLayout {
  std::int16_t type;
  // Added to the built window height, not to the current one.
  std::int16_t addedHeight;
  std::uint32_t caption;  // 0: the static movie's own text
  zolRect group;
};

// A type without a row here is treated as an image type: no movie rows and no added height.
const TypeLayout kLayouts[] = {
    {kPanoramic, 182, 2921, DialogRect(8, 134, 412, 307)}, {kObjectVR, 220, 2922, DialogRect(8, 134, 402, 346)},
    {kWalkThrough, 148, 2923, DialogRect(8, 134, 412, 245)}, {kFlyBy, 148, 2924, DialogRect(8, 134, 412, 245)},
    {kPaths, 148, 2925, DialogRect(8, 134, 412, 245)},       {kStatic, 212, 0, DialogRect(8, 134, 412, 307)},
};

const TypeLayout* LayoutOf(std::int16_t type) {
  for (const TypeLayout& layout : kLayouts)
    if (layout.type == type) return &layout;
  return nullptr;
}

bool IsFrameMovie(std::int16_t type) { return type == kWalkThrough || type == kFlyBy || type == kPaths; }
bool UsesPoints(std::int16_t type) { return type == kPanoramic || type == kObjectVR || type == kStatic; }
// The types whose render mode is kept between runs. A panorama or an object movie is not among
// them and uses the mode its caller set.
bool IsToolMovie(std::int16_t type) { return IsFrameMovie(type) || type == kStatic; }

// The rows of the grown area by the types that show them.
bool RenFileDlgShown(std::int32_t id, std::int16_t type) {
  const TypeLayout* layout = LayoutOf(type);
  if (!layout) return false;
  if (id >= 107 && id <= 110) return true;
  const bool frames = IsFrameMovie(type) || type == kStatic;
  if (id == zolRenFileDlgC::kObjectMovie) return type == kObjectVR;
  if (id >= 116 && id <= 127) return UsesPoints(type);
  if (id == 128 || id == 129 || id == 150 || id == 151) return frames;
  if (id >= 130 && id <= 133) return type == kPanoramic || type == kObjectVR;
  if (id >= 134 && id <= 149) return type == kObjectVR;
  return false;
}

std::string RenFileDlgCaption(std::uint32_t id) { return LanguageText(id); }

std::string TypeEntry(std::int16_t type) {
  char extension[32] = {}, name[96] = {};
  FILE_GetFileTypeExtension(type, extension, sizeof extension);
  FILE_GetFileTypeName(type, name, sizeof name);
  return std::string(extension) + " (" + name + ")";
}

bool ReadOpenResult() {
  const IniFile ini(FILE_GetFilePath(2, 1), false);
  return ini.GetBool(kRenFileDlgSettingsName, kOpenResultKey, false);
}

// A kept mode the list does not name (an older or damaged file) is no
// choice: the dialog's own first mode stands.
std::int32_t ReadMovieMode(std::int32_t fallback) {
  const IniFile ini(FILE_GetFilePath(2, 1), false);
  const std::int32_t mode = ini.GetINT32(kRenFileDlgSettingsName, kMovieModeKey, fallback);
  char name[kTextMax + 1] = {};
  return RND2_GetRenderModeName(mode, name, sizeof name) ? mode : fallback;
}

// Cuts a long text to fit and terminates it; a null source gives an empty text, and a null or
// zero-size target is left alone.
void Copy(char* to, int size, const char* from) {
  if (!to || size <= 0) return;
  std::snprintf(to, static_cast<std::size_t>(size), "%s", from ? from : "");
}

}  // namespace

zolRenFileDlgC::zolRenFileDlgC(std::int16_t forcedType, std::uint32_t windowFlags)
    : zolDialog(kIdDialog, RenFileDlgCaption(kRenFileDlgTitleText).c_str(), DialogRect(50, 110, 478, 242),
                windowFlags | DialogOwnerFlag(), nullptr, kRenFileDlgSettingsName),
      forcedType_(forcedType),
      types_(OfferedTypes(forcedType != 0)) {
  if (!sysObj) return;
  // Every type grows the window from its built size: a size kept from a
  // grown run must not become the base of the next one.
  zolRect built;
  // The size is taken before LoadLayout may change it and put back afterwards, so only the place
  // is remembered from the last run.
  const bool sized = GetRect(built, 0) && built.left <= built.right && built.top <= built.bottom;
  LoadLayout(kPlaceSavedOrCentred, 0);
  if (sized)
    SetSize(zolSize{static_cast<std::int16_t>(built.right - built.left + 1),
                    static_cast<std::int16_t>(built.bottom - built.top + 1)});
  BuildControls();
  RND2_FillRenderModeNames();
  int index = 0;
  std::int32_t id = 0;
  char name[kTextMax + 1] = {};
  for (const char* mode = RND2_FirstRenderModeName(&index, &id, name, sizeof name); mode;
       mode = RND2_NextRenderModeName(&index, &id, name, sizeof name))
    modeList_->AddItem(name);
  // The list is filled in the order of types_, so a list position is also an index for TypeAt.
  // Sorting or skipping entries here would pick wrong types.
  for (std::int16_t type : types_) typeList_->AddItem(TypeEntry(type).c_str());
  zolRect window;
  // The base for all later resizing, measured before any type has added its height.
  if (GetRect(window, 0) && window.left <= window.right && window.top <= window.bottom) {
    initialSize[0] = static_cast<std::int16_t>(window.right - window.left + 1);
    initialSize[1] = static_cast<std::int16_t>(window.bottom - window.top + 1);
  }
  sunBox_->SetChecked(sunLightOn);
  // Replaces the initial mode with the kept one only when the dialog was opened for a movie of the
  // tools; PressedOk writes it back under the same condition.
  if (IsToolMovie(forcedType_)) renderMode = ReadMovieMode(renderMode);
}

// The input sets are created with new in BuildControls and belong to this dialog, which deletes
// them here.
zolRenFileDlgC::~zolRenFileDlgC() {
  if (sysObj) SaveLayout();
  delete eyeSet_;
  delete targetSet_;
  delete noPointSet_;
}

// Controls that are never addressed again get the id -1. From 107 on the ids are meaningful: a
// label has an even id and its number field the next odd one in the point, pan and tilt rows,
// which RenFileDlgShown and DoDialog depend on. The movie rows are first placed as the object
// movie needs them, and some share the same spot because no type shows both there.
void zolRenFileDlgC::BuildControls() {
  AddStaticText(this, -1, DialogRect(7, 12, 83, 25), RenFileDlgCaption(kRenFileDlgModeText).c_str());
  modeList_ = new zolDropDownControl(this, kModeList, 0, DialogRect(91, 8, 278, 124));
  AddGroupBox(this, -1, DialogRect(8, 30, 279, 126), RenFileDlgCaption(kOutputText).c_str());
  AddStaticText(this, -1, DialogRect(19, 50, 55, 63), RenFileDlgCaption(kRenFileDlgFileTypeText).c_str());
  typeList_ = new zolDropDownControl(this, kTypeList, 0, DialogRect(61, 46, 269, 268));
  AddStaticText(this, -1, DialogRect(41, 81, 77, 94), RenFileDlgCaption(kRenFileDlgWidthText).c_str());
  new zolEditControl(this, kWidth, 0, "", DialogRect(83, 76, 127, 98));
  AddStaticText(this, -1, DialogRect(143, 81, 194, 94), RenFileDlgCaption(kRenFileDlgHeightText).c_str());
  new zolEditControl(this, kHeight, 0, "", DialogRect(200, 76, 243, 98));
  keepAspect_ = new zolCheckBtnControl(this, kKeepAspect, 0, RenFileDlgCaption(kRenFileDlgKeepText).c_str(),
                                       DialogRect(14, 103, 275, 119), nullptr);

  AddGroupBox(this, kMovieGroup, DialogRect(8, 134, 402, 346), "");
  AddStaticText(this, 107, DialogRect(13, 155, 92, 168), RenFileDlgCaption(kText1Label).c_str());
  auto* text1 =
      new zolEditControl(this, kText1, 0, RenFileDlgCaption(kText1Initial).c_str(), DialogRect(98, 152, 395, 175));
  text1->SetLimit(kTextMax);
  AddStaticText(this, 109, DialogRect(13, 183, 92, 196), RenFileDlgCaption(kText2Label).c_str());
  auto* text2 =
      new zolEditControl(this, kText2, 0, RenFileDlgCaption(kText2Initial).c_str(), DialogRect(98, 179, 395, 202));
  text2->SetLimit(kTextMax);
  AddStaticText(this, 111, DialogRect(16, 204, 55, 217), RenFileDlgCaption(kCameraText).c_str());
  AddGroupBox(this, 112, DialogRect(68, 209, 396, 211), "");
  AddStaticText(this, 113, DialogRect(16, 222, 44, 234), RenFileDlgCaption(kFovText).c_str());
  auto* angle = new zolFloatControl(this, kFieldOfView, 0, fieldOfView, DialogRect(48, 218, 101, 238));
  angle->SetLengthMode(0);
  objectMovieBox_ = new zolCheckBtnControl(this, kObjectMovie, 0, RenFileDlgCaption(kObjectMovieText).c_str(),
                                           DialogRect(16, 247, 120, 260), nullptr);

  // The two point rows: a heading text and three labelled number fields.
  const std::uint32_t pointTexts[2][3] = {{kEyeText, kRenFileDlgYText, kRenFileDlgZText},
                                          {kTargetText, kRenFileDlgYText, kRenFileDlgZText}};
  const int rowTop[2] = {218, 243};
  for (int row = 0; row < 2; ++row) {
    const std::int32_t first = row == 0 ? 116 : 122;
    const int top = rowTop[row];
    const int labels[3][2] = {{135, 174}, {238, 253}, {318, 332}}, fields[3][2] = {{178, 236}, {257, 315}, {337, 395}};
    // In the eye row i = 1 gives label 118 and field 119; in the target row, 124 and 125.
    for (int i = 0; i < 3; ++i) {
      AddStaticText(this, first + 2 * i, DialogRect(labels[i][0], top + 4, labels[i][1], top + 17),
                    RenFileDlgCaption(pointTexts[row][i]).c_str());
      auto* field =
          new zolFloatControl(this, first + 2 * i + 1, 0, 0.0, DialogRect(fields[i][0], top, fields[i][1], top + 20));
      field->SetLengthMode(0);
    }
  }
  // Stands on the line of the eye point, which the walk-through, fly-by and path types do not
  // show. The static movie shows both, so _UpdateForType moves this pair down for it.
  AddStaticText(this, kFramesLabel, DialogRect(106, 222, 153, 234), RenFileDlgCaption(kStepsText).c_str());
  new zolEditControl(this, kFrames, 0, "", DialogRect(157, 218, 190, 238));
  sunBox_ = new zolCheckBtnControl(this, kSunSwitch, 0, RenFileDlgCaption(kSunText).c_str(),
                                   DialogRect(13, 255, 153, 271), nullptr);
  new zolPushBtnControl(this, kSunSettings, 0, RenFileDlgCaption(kSunSettingsText).c_str(),
                        DialogRect(158, 250, 370, 273));

  AddStaticText(this, 130, DialogRect(16, 264, 50, 277), RenFileDlgCaption(kPanText).c_str());
  AddGroupBox(this, 131, DialogRect(68, 269, 396, 271), "");
  AddStaticText(this, 140, DialogRect(16, 303, 70, 316), RenFileDlgCaption(kTiltText).c_str());
  AddGroupBox(this, 141, DialogRect(68, 307, 396, 309), "");
  // The pan (row at 278) and tilt (row at 317) steps and angles.
  const std::uint32_t stepTexts[4] = {kStepsText, kFromText, kToText, kStartText};
  const int labelSpans[4][2] = {{26, 94}, {140, 199}, {243, 278}, {323, 357}};
  const int fieldSpans[4][2] = {{98, 131}, {203, 236}, {282, 315}, {362, 395}};
  for (int row = 0; row < 2; ++row) {
    const std::int32_t first = row == 0 ? 132 : 142;
    const int top = row == 0 ? 278 : 317;
    // Four label and field pairs per row: pan takes the ids 132 to 139, tilt 142 to 149. The tilt
    // heading and its line, 140 and 141, lie between them.
    for (int i = 0; i < 4; ++i) {
      AddStaticText(this, first + 2 * i, DialogRect(labelSpans[i][0], top + 4, labelSpans[i][1], top + 17),
                    RenFileDlgCaption(stepTexts[i]).c_str());
      new zolEditControl(this, first + 2 * i + 1, 0, "",
                         DialogRect(fieldSpans[i][0], top, fieldSpans[i][1], top + 23));
    }
  }

  new zolPushBtnControl(this, kIdOk, 1, RenFileDlgCaption(kRenFileDlgOkText).c_str(), DialogRect(297, 61, 402, 84));
  new zolPushBtnControl(this, kIdCancel, 0, RenFileDlgCaption(kCancelText).c_str(), DialogRect(297, 98, 402, 121));
  openResultBox_ = new zolCheckBtnControl(this, kOpenResult, 0, RenFileDlgCaption(kOpenResultText).c_str(),
                                          DialogRect(297, 10, 422, 40), nullptr);

  eyeSet_ = new zolInputSetXYZ(this, 1, 0, 116, kEyeX, 118, kEyeY, 120, kEyeZ);
  targetSet_ = new zolInputSetXYZ(this, 1, 0, 122, kTargetX, 124, kTargetY, 126, kTargetZ);
  // An empty set to make active for types without points, so that neither point set stays active.
  noPointSet_ = new zolInputSet(this, 0);
  AddInputSet(eyeSet_, 0);
  AddInputSet(targetSet_, 0);
  AddInputSet(noPointSet_, 0);
}

void zolRenFileDlgC::SetOutputText1(const char* text) { SetControlText(kText1, text ? text : ""); }
void zolRenFileDlgC::SetOutputText2(const char* text) { SetControlText(kText2, text ? text : ""); }

// With a null buffer the text goes to ownText_, which GetOutputText2 shares: the next such call to
// either one overwrites it, so copy the result first. The buffer is emptied beforehand, so that a
// missing control yields an empty text.
const char* zolRenFileDlgC::GetOutputText1(char* buffer, int size) {
  if (!buffer) buffer = ownText_, size = kOutputTextSize;
  Copy(buffer, size, "");
  GetControlText(kText1, buffer, size);
  return buffer;
}

const char* zolRenFileDlgC::GetOutputText2(char* buffer, int size) {
  if (!buffer) buffer = ownText_, size = kOutputTextSize;
  Copy(buffer, size, "");
  GetControlText(kText2, buffer, size);
  return buffer;
}

// Points come in and go out in inches but are held in document units, the terms in which the
// fields show and read them. Set them before the dialog opens, because opening is what writes them
// to the fields.
void zolRenFileDlgC::SetEyePoint(const Pt3D& inches) { InchesToUnitPt(&eyePoint, inches, kDocumentUnit); }
void zolRenFileDlgC::SetTargetPoint(const Pt3D& inches) { InchesToUnitPt(&targetPoint, inches, kDocumentUnit); }

Pt3D zolRenFileDlgC::GetEyePoint() const {
  Pt3D out;
  UnitToInchesPt(&out, eyePoint, kDocumentUnit);
  return out;
}

Pt3D zolRenFileDlgC::GetTargetPoint() const {
  Pt3D out;
  UnitToInchesPt(&out, targetPoint, kDocumentUnit);
  return out;
}

// The list order is also the display order, and its first entry is the fallback when the current
// type is not listed. Picture types already among the first five are not added twice. The movie
// types of the last line appear only when the caller forces a type.
std::vector<std::int16_t> zolRenFileDlgC::OfferedTypes(bool forced) {
  std::vector<std::int16_t> types = {19, 20, 21, 22, 23};
  for (std::int16_t type : SavablePictureTypes())
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  types.insert(types.end(), {12, kPanoramic});
  if (forced) types.insert(types.end(), {kObjectVR, kWalkThrough, kFlyBy, kPaths, kStatic});
  return types;
}

// Answers 0 for a position outside the list, which _UpdateForType takes as no type.
std::int16_t zolRenFileDlgC::TypeAt(int position) const {
  return position >= 0 && position < TypeCount() ? types_[static_cast<std::size_t>(position)] : 0;
}

// Notes the text before setting it, so SizeTyped can recognise a change notice that arrives late;
// settingText covers notices sent during the call itself. A value of 0 is shown as an empty field.
void zolRenFileDlgC::WriteSize(std::int32_t id, std::uint32_t value) {
  std::string& written = writtenSize_[id == kWidth ? 0 : 1];
  written = value ? std::to_string(value) : std::string();
  settingText = 1;
  SetControlText(id, written.c_str());
  settingText = 0;
}

// aspect is width divided by height, and only a positive one ties the two sizes. With 1.5 a width
// of 100 gives trunc(66.67) = 66; a width of 0 empties the height. A result too large for 32 bits
// becomes 0, which OkAllowed refuses.
void zolRenFileDlgC::_HeightFromWidth(std::uint32_t w) {
  if (!(aspect > 0)) return;
  const double h = w ? std::trunc(w / aspect) : 0.0;
  height = h >= 0 && h <= 4294967295.0 ? static_cast<std::uint32_t>(h) : 0;
  WriteSize(kHeight, height);
}

// The reverse path, also cut to whole pixels: at 1.5 a height of 66 gives 99, so going there and
// back does not always return the first width.
void zolRenFileDlgC::_WidthFromHeight(std::uint32_t h) {
  if (!(aspect > 0)) return;
  const double w = h ? std::trunc(h * aspect) : 0.0;
  width = w >= 0 && w <= 4294967295.0 ? static_cast<std::uint32_t>(w) : 0;
  WriteSize(kWidth, width);
}

void zolRenFileDlgC::OnDialogOpened() {
  char name[kTextMax + 1] = {};
  if (RND2_GetRenderModeName(renderMode, name, sizeof name)) modeList_->SelectText(name);
  if (forcedType_) fileType = forcedType_;
  // Stays 0 when fileType is not in the list; _UpdateForType then takes over the first entry as
  // the type.
  int position = 0;
  for (int i = 0; i < TypeCount(); ++i) {
    if (TypeAt(i) != fileType) continue;
    position = i;
    if (forcedType_) {
      char title[96] = {};
      FILE_GetFileTypeName(fileType, title, sizeof title);
      SetTitle(title);
    }
    break;
  }
  typeList_->SetSelection(position);
  // Forced, because fileType usually equals the selected entry already and the layout would
  // otherwise be skipped.
  _UpdateForType(true);
  EnableControl(kTypeList, forcedType_ ? 0 : 1);

  WriteSize(kWidth, width);
  WriteSize(kHeight, height);
  // With a tied ratio the width rules at opening, and a height that does not fit it is replaced.
  _HeightFromWidth(width);
  keepAspect_->SetChecked(aspect > 0 ? 1 : 0);
  // A ratio of 0 means there is nothing to keep, so the box is disabled. A negative one is a known
  // ratio that is switched off, and the box stays usable.
  EnableControl(kKeepAspect, aspect != 0 ? 1 : 0);

  objectMovieBox_->SetChecked(objectMovieFlag ? 1 : 0);
  SetControlUnsigned(kPanSteps, panSteps);
  SetControlUnsigned(kTiltSteps, tiltSteps);
  const struct {
    std::int32_t id;
    double value;
  } angles[] = {{kPanStart, panStart},     {kPanEnd, panEnd},     {kPanInitial, panInitial},
                {kTiltStart, tiltStart},   {kTiltEnd, tiltEnd},   {kTiltInitial, tiltInitial},
                {kFieldOfView, fieldOfView}};
  for (const auto& angle : angles) SetControlAngle(angle.id, angle.value, kRenFileDlgAngleFlags);
  const std::int16_t places = CurrentUnitPrefs().DisplayDecimalDigits;
  const double coordinates[6] = {eyePoint.x, eyePoint.y, eyePoint.z, targetPoint.x, targetPoint.y, targetPoint.z};
  const std::int32_t pointIds[6] = {kEyeX, kEyeY, kEyeZ, kTargetX, kTargetY, kTargetZ};
  for (int i = 0; i < 6; ++i) SetControlNumber(pointIds[i], coordinates[i], places);
  SetControlLong(kFrames, frameCount);
  sunBox_->SetChecked(sunLightOn ? 1 : 0);

  // Read afresh at each opening, so a value set by the caller before that has no effect.
  openResult = ReadOpenResult() ? 1 : 0;
  openResultBox_->SetChecked(openResult);
}

void zolRenFileDlgC::_UpdateForType(bool force) {
  std::int32_t position = -1;
  if (!typeList_->GetSelection(&position, nullptr, 0) || position < 0 || position >= TypeCount()) return;
  const std::int16_t type = TypeAt(position);
  // Choosing the same type again does nothing unless forced, which spares a needless new layout.
  if (!type || (type == fileType && !force)) return;
  fileType = type;

  const TypeLayout* layout = LayoutOf(type);
  if (layout) {
    SetControlText(kMovieGroup, layout->caption ? RenFileDlgCaption(layout->caption).c_str() : kStaticMovieCaption);
    SetControlRect(kMovieGroup, layout->group);
  }
  // The static movie needs the points, the frame count and the sun controls together, so the
  // latter two move below the points. Nothing moves them back: this type is offered only with a
  // forced type, and then the type list is disabled.
  if (type == kStatic) {
    SetControlRect(kFramesLabel, DialogRect(12, 282, 60, 294));
    SetControlRect(kFrames, DialogRect(68, 278, 101, 297));
    SetControlRect(kSunSwitch, DialogRect(13, 320, 153, 336));
    SetControlRect(kSunSettings, DialogRect(158, 315, 370, 338));
  }

  const bool points = UsesPoints(type);
  // Exactly one side is enabled, the two point sets or the empty one, before the matching set is
  // made active.
  eyeSet_->enabled = targetSet_->enabled = points ? 1 : 0;
  noPointSet_->enabled = points ? 0 : 1;
  SetActiveInputSet(points ? eyeSet_ : noPointSet_);

  ShowControl(kMovieGroup, layout ? 1 : 0);
  for (std::int32_t id = 107; id <= kSunSettings; ++id) {
    // The camera heading and the field of view stay for every movie; an
    // image type shows none of the movie rows, which would lie outside its
    // area.
    if (layout && id >= 111 && id <= 114) continue;
    const bool shown = layout && RenFileDlgShown(id, type);
    ShowControl(id, shown ? 1 : 0);
  }
  // Always starts from the initial size, so changing between types does not add up their heights.
  if (initialSize[0] > 0 && initialSize[1] > 0) {
    const int added = layout ? layout->addedHeight : 0;
    SetSize(zolSize{initialSize[0], static_cast<std::int16_t>(initialSize[1] + added)});
  }
}

// Keeps the old angle when the text cannot be parsed; callers must use the result to learn that
// the field is bad.
bool zolRenFileDlgC::ReadFieldOfView() {
  double value = 0;
  if (!ParseControlValue(kFieldOfView, &value)) return false;
  fieldOfView = value;
  return true;
}

bool zolRenFileDlgC::ReadFrames() {
  std::int32_t value = 0;
  if (!GetControlLong(kFrames, &value)) return false;
  frameCount = value;
  return true;
}

// Not a pure test: it takes the field of view and both points over from the fields. All six
// coordinates are read before any is stored, so one bad field leaves both points as they were.
bool zolRenFileDlgC::_PointsValid() {
  if (!ReadFieldOfView()) return false;
  const std::int32_t ids[6] = {kEyeX, kEyeY, kEyeZ, kTargetX, kTargetY, kTargetZ};
  double values[6] = {};
  for (int i = 0; i < 6; ++i)
    if (!GetControlValue(ids[i], &values[i]) || !std::isfinite(values[i])) return false;
  eyePoint = {values[0], values[1], values[2]};
  targetPoint = {values[3], values[4], values[5]};
  // Both ends are excluded, and written this way round the test also refuses a NaN.
  if (!(fieldOfView > 0 && fieldOfView < 180)) return false;
  const double dx = eyePoint.x - targetPoint.x, dy = eyePoint.y - targetPoint.y, dz = eyePoint.z - targetPoint.z;
  // An eye point equal to the target gives no viewing direction, so a distance of 0 is refused.
  return std::sqrt(dx * dx + dy * dy + dz * dz) > 0;
}

// Tests what the current type needs and refreshes points, angle and frame count from their fields
// on the way. The pan and tilt values are not reread; they are the ones ValueTyped left.
bool zolRenFileDlgC::OkAllowed() {
  if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide) return false;
  // At least two frames are needed. The count is reread first, so an unreadable field fails even
  // when the last good count was fine.
  const auto frames = [this] { return ReadFrames() && frameCount > 1 && frameCount <= kMaxFrames; };
  switch (fileType) {
    case kObjectVR:
      if (tiltSteps < 1 || tiltSteps > 99) return false;
      // One row at one angle is a turntable.
      if (!(tiltStart >= -90 && tiltStart <= tiltEnd && tiltEnd <= 90)) return false;
      if (!(tiltInitial >= tiltStart && tiltInitial <= tiltEnd)) return false;
      // Unlike the tilt range, the pan range must not be empty: 0 to 360 passes, 90 to 90 does
      // not.
      if (!(panStart >= 0 && panStart < panEnd && panEnd <= 360)) return false;
      if (!(panInitial >= panStart && panInitial <= panEnd)) return false;
      // An object movie must also meet the panorama's conditions on points and pan steps.
      [[fallthrough]];
    case kPanoramic:
      return _PointsValid() && panSteps >= 1 && panSteps <= 99;
    case kWalkThrough:
    case kFlyBy:
    case kPaths:
      return ReadFieldOfView() && fieldOfView > 0 && fieldOfView < 180 && frames();
    case kStatic:
      return _PointsValid() && frames();
    default:
      // Image types, and any type not named above, need only a valid size.
      return true;
  }
}

void zolRenFileDlgC::_UpdateOkButton() { EnableControl(kIdOk, OkAllowed() ? 1 : 0); }

void zolRenFileDlgC::SizeTyped(std::int32_t id) {
  zolControl* control = FindControlById(id);
  if (settingText || !control) return;
  // The change notices of the dialog's own writes may come after later
  // writes: a text the dialog wrote is never taken as typed, or the two
  // sizes would drift by their rounding.
  char text[32] = {};
  control->GetText(text, sizeof text);
  // Example with a ratio of 1.5: typing the width 100 writes the height 66. Were the late notice
  // for that 66 taken as typed, it would set the width to 99 under the user's hands.
  if (writtenSize_[id == kWidth ? 0 : 1] == text) return;
  writtenSize_[id == kWidth ? 0 : 1].clear();
  std::uint32_t& value = id == kWidth ? width : height;
  // A text that is no number leaves 0, which empties the tied size and keeps OK disabled.
  value = 0;
  std::uint32_t typed = 0;
  if (control->GetULong(&typed, 1)) value = typed;
  if (id == kWidth)
    _HeightFromWidth(width);
  else
    _WidthFromHeight(height);
}

void zolRenFileDlgC::AspectToggled() {
  // The sign of the ratio is the switch and its size is kept, so ticking the box again brings back
  // the same ratio.
  aspect = keepAspect_->IsChecked() ? std::fabs(aspect) : -std::fabs(aspect);
  if (!(aspect > 0)) return;
  // The width leads when both sizes are set; the height is used only when there is no width.
  if (width)
    _HeightFromWidth(width);
  else if (height)
    _WidthFromHeight(height);
}

// Takes one changed field into its member. An unreadable angle of view, frame count or coordinate
// keeps its old value, because OkAllowed reads those fields again; step counts and pan or tilt
// angles are not reread and get an invalid value instead.
void zolRenFileDlgC::ValueTyped(std::int32_t id) {
  zolControl* control = FindControlById(id);
  if (!control) return;
  double value = 0;
  std::uint32_t steps = 0;
  switch (id) {
    case kFieldOfView:
      ReadFieldOfView();
      return;
    case kFrames:
      ReadFrames();
      return;
    case kEyeX: case kEyeY: case kEyeZ: case kTargetX: case kTargetY: case kTargetZ: {
      if (!GetControlValue(id, &value)) return;
      Pt3D& point = id <= kEyeZ ? eyePoint : targetPoint;
      // The fields of a point are two ids apart, so Y, two after X, gives 2 / 2 = 1 and Z gives 4
      // / 2 = 2.
      const int axis = ((id - (id <= kEyeZ ? kEyeX : kTargetX)) / 2);
      (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = value;
      return;
    }
    case kPanSteps:
    case kTiltSteps: {
      // A count past 16 bits is no count: it must not wrap to a small one.
      std::uint16_t& field = id == kPanSteps ? panSteps : tiltSteps;
      // Both 0 and 65535 lie outside the accepted 1 to 99, so an unreadable count blocks OK where
      // the type uses it.
      field = id == kPanSteps ? 0 : 65535;
      if (control->GetULong(&steps, 0) && steps <= 65535) field = static_cast<std::uint16_t>(steps);
      return;
    }
    default:
      break;
  }
  // Picks the member, then presets it with a value outside its range: -1 for pan (0 to 360) and
  // -100 for tilt (-90 to 90). An unreadable text thus cannot leave an old, valid angle behind;
  // the object movie check fails on it. The pan ids must stay below kTiltStart for this choice.
  double* angle = id == kPanStart     ? &panStart
                  : id == kPanEnd     ? &panEnd
                  : id == kPanInitial ? &panInitial
                  : id == kTiltStart  ? &tiltStart
                  : id == kTiltEnd    ? &tiltEnd
                                      : &tiltInitial;
  *angle = id < kTiltStart ? -1.0 : -100.0;
  if (ParseControlValue(id, &value) && std::isfinite(value)) *angle = value;
}

void zolRenFileDlgC::PressedOk() {
  // Read only now, since clicks on this box are not followed in DoDialog.
  objectMovieFlag = objectMovieBox_->IsChecked() ? 1 : 0;
  {
    // The inner block destroys the settings object before the dialog ends. Cancel never comes
    // here, so neither choice is kept then.
    IniFile ini(FILE_GetFilePath(2, 1));
    ini.SetBool(kRenFileDlgSettingsName, kOpenResultKey, openResult != 0);
    if (IsToolMovie(forcedType_)) ini.SetINT32(kRenFileDlgSettingsName, kMovieModeKey, renderMode);
  }
  EndDialog(1);
}

void zolRenFileDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  bool handled = true;
  if (controlId == kIdDialog && reason == DLG_OPENED) {
    OnDialogOpened();
  } else if (controlId == kModeList && reason == LIST_SELCHANGE) {
    char name[kTextMax + 1] = {};
    // The name goes back to an id through the render mode table, so list positions play no part;
    // an empty selection keeps the mode.
    if (modeList_->GetSelectedText(name, sizeof name) && name[0]) renderMode = RND2_GetRenderModeId(name);
  } else if (controlId == kTypeList && reason == LIST_SELCHANGE) {
    _UpdateForType(false);
  } else if ((controlId == kWidth || controlId == kHeight) && reason == EDIT_TEXTCHANGE) {
    SizeTyped(controlId);
  } else if (controlId == kKeepAspect && reason == CHK_CLICKED) {
    AspectToggled();
  } else if (reason == EDIT_TEXTCHANGE &&
             (controlId == kFieldOfView || (controlId >= kEyeX && controlId <= kTargetZ && controlId % 2 == 1) ||
              controlId == kFrames || controlId == kPanSteps || controlId == kPanStart ||
              controlId == kPanEnd || controlId == kPanInitial || controlId == kTiltSteps ||
              controlId == kTiltStart || controlId == kTiltEnd || controlId == kTiltInitial)) {
    ValueTyped(controlId);
  } else if (controlId == kSunSwitch && reason == CHK_CLICKED) {
    // Changes the model's sun light at once, not at OK, so a later Cancel does not take it back.
    if (SunLightSettings* sun = RENU_GetModelSunLight(1)) sun->is_on = sunBox_->IsChecked() ? 1 : 0;
  } else if (controlId == kSunSettings && reason == BTN_CLICKED) {
    RunSunLightSettingsDlgForRenderFile();
  } else if (controlId == kOpenResult && reason == CHK_CLICKED) {
    openResult = openResultBox_->IsChecked() ? 1 : 0;
  } else if (controlId == kIdOk && reason == BTN_CLICKED) {
    // A field changed after its last check is checked again.
    if (!OkAllowed()) {
      // Disables OK, and the click is marked as handled without closing the dialog.
      _UpdateOkButton();
      event->handled = 1;
      return;
    }
    PressedOk();
  } else {
    // Events not dealt with here, the Cancel button's among them, keep their handled mark as it
    // was.
    handled = false;
  }
  if (!handled) return;
  event->handled = 1;
  // Runs after every handled event, because a change of type, size or ratio can alter what OK
  // requires as much as a typed number can.
  _UpdateOkButton();
}
