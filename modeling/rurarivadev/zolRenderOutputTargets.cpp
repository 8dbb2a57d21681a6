// Where a world's picture goes: the drawing window, a dialog's control, an
// image, the output file or the movie frame image; each makes its kit
// driver current, marks the kit journal and lets ExecuteRender draw.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/MenuState.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/zolRenderWorld.h"

std::int16_t gRenderWindowRefreshed = 0;

namespace {

constexpr char kRenderOutputTargetsSource[] = "modeling/rurarivadev/render2";
constexpr short kRenderOutputTargetsRenderMenu = 139;
constexpr std::size_t kOwnTextSize = 65;

// The hooks start out null and stay so until SetRenderOutputHooks is called, so each use tests its
// pointer first.
RenderOutputHooks gRenderOutputTargetsHooks;

void Journal(const char* text) {
  // Without an open journal the text is dropped, and rendering does not depend on it.
  if (LiFile journal = RND2_Journal()) {
    LiFileFlush(journal);
    LiFileWriteText(journal, text);
  }
}

// The BEGIN and END marks of one output around every way out.
class JournalMarks {
 public:
  explicit JournalMarks(const char* name) : name_(name) { Journal(("\n# BEGIN: " + name_ + "()\n").c_str()); }
  ~JournalMarks() {
    Journal(("\n# END: " + name_ + "()\n").c_str());
    if (LiFile journal = RND2_Journal()) LiFileFlush(journal);
  }
  // A copy would write the END mark a second time when it is destroyed.
  JournalMarks(const JournalMarks&) = delete;
  JournalMarks& operator=(const JournalMarks&) = delete;

 private:
  std::string name_;
};

// Items 11 and 12 are switched together, since both act on the last picture.
void EnableImageItems(bool on) {
  MenuEnableItem(kRenderOutputTargetsRenderMenu, 11, on);
  MenuEnableItem(kRenderOutputTargetsRenderMenu, 12, on);
}

// Display and Save Last Image are offered while there is a last picture:
// a preview or a movie rendered meanwhile does not take it away.
void EnableImageItemsFor(const std::unique_ptr<PictClass>& last) { EnableImageItems(last != nullptr); }

LiValue Int(std::int32_t n) {
  LiValue v;
  v.type = LI_TYPE_INT32;
  v.i32 = n;
  return v;
}

void KitControl(std::int32_t code, const LiValue& value) { LiControlSet(code, &value); }

// Both the kit's and the driver's copy of a control.
void SetBoth(LiDriver driver, std::int32_t code, const LiValue& value) {
  LiControlSet(code, &value);
  LiDriverSetControl(driver, code, &value);
}

// Null means that the driver was not found or could not be made current; the outputs then give up
// with 0 before drawing.
LiDriver MakeCurrent(const char* name) {
  const LiDriver driver = LiDriverFindFromName(name);
  if (!driver || LiDriverSet(driver) != LI_OK) return nullptr;
  return driver;
}

// The window driver on a window, its picture of width by height from the
// offset on.
LiDriver WindowDriver(std::intptr_t window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) {
  const LiDriver driver = MakeCurrent("lidrvwin");
  if (!driver) return nullptr;
  const LiValue handle = LiMakePointer(reinterpret_cast<void*>(window));
  LiDriverSetControl(driver, LI_CONTROL_WINDOW, &handle);
  LiDriverReset(driver);
  // The switch and the offsets go to both the kit and the driver, while the size below is set on
  // the driver alone.
  SetBoth(driver, LI_CONTROL_DIRECT, LiMakeSwitch(false));
  SetBoth(driver, LI_CONTROL_X_OFFSET, Int(x));
  SetBoth(driver, LI_CONTROL_Y_OFFSET, Int(y));
  // Unstretched: a picture drawn into a rectangle before left its size.
  const LiValue w = Int(width), h = Int(height);
  LiDriverSetControl(driver, LI_CONTROL_WIDTH, &w);
  LiDriverSetControl(driver, LI_CONTROL_HEIGHT, &h);
  return driver;
}

// A kit image of 24 bits with its data, destroyed with the holder.
struct KitImage {
  LiImage image = LiImageCreate();
  KitImage(std::int32_t width, std::int32_t height) {
    // An image that cannot be sized or given its data is destroyed at once and the pointer set to
    // null. Users of the holder therefore have one test to make, and the destructor does not
    // destroy it again.
    if (image && (LiImageSetSize(image, width, height, 24) != LI_OK || LiImageAllocateData(image) != LI_OK)) {
      LiImageDestroy(image);
      image = nullptr;
    }
  }
  ~KitImage() {
    if (image) LiImageDestroy(image);
  }
  KitImage(const KitImage&) = delete;
  KitImage& operator=(const KitImage&) = delete;
};

const char* CopyText(const std::string& text, char* buffer, std::size_t size) {
  // The size must be at least 1, because size - 1 would wrap round for 0; the callers check this
  // or substitute their own buffer. "scene" with size 4 becomes "sce".
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

// Without a usable buffer the text goes into the caller's own array, which must hold kOwnTextSize
// bytes and so keeps up to 64 characters. If the kit has no string for the code, the buffer is
// returned with the contents it had.
const char* GetKitText(std::int32_t code, char* buffer, std::size_t size, char* own) {
  if (!buffer || size == 0) {
    buffer = own;
    size = kOwnTextSize;
  }
  LiValue value;
  if (LiControlGet(code, &value) == LI_OK && value.type == LI_TYPE_STRING && value.s)
    return CopyText(value.s, buffer, size);
  return buffer;
}

std::int16_t SetKitText(std::int32_t code, const char* text) {
  if (!text) return 0;
  LiValue value;
  value.type = LI_TYPE_STRING;
  value.s = text;
  return LiControlSet(code, &value) == LI_OK ? 1 : 0;
}

}  // namespace

void SetRenderOutputHooks(const RenderOutputHooks& hooks) { gRenderOutputTargetsHooks = hooks; }

LiImage& RND2_MovieFrameImage() {
  // One image for the whole program, null until a movie frame is made. It is returned by reference
  // so that RenderMovieFrame can replace it and the movie writer can clear it.
  static LiImage image = nullptr;
  return image;
}

std::int16_t zolRenderWorld::SetImageFileName(const char* name) {
  if (!name) return 0;
  outputFile_.assign(name, std::min(std::strlen(name), RenderOutputSettings::kFileNameMax));
  return 1;
}

const char* zolRenderWorld::GetImageFileName(char* buffer, std::size_t size) const {
  if (!buffer || size == 0) return outputFile_.c_str();
  return CopyText(outputFile_, buffer, size);
}

std::int16_t zolRenderWorld::SetImageText(const char* text) { return SetKitText(kControlImageText, text); }
std::int16_t zolRenderWorld::SetImageCredit(const char* text) { return SetKitText(kControlImageCredit, text); }

const char* zolRenderWorld::GetImageText(char* buffer, std::size_t size) const {
  // The array is shared by all worlds, and the next call without a buffer overwrites it.
  // GetImageCredit has its own array, so a text and a credit can be held at the same time.
  static char own[kOwnTextSize] = {};
  return GetKitText(kControlImageText, buffer, size, own);
}

const char* zolRenderWorld::GetImageCredit(char* buffer, std::size_t size) const {
  static char own[kOwnTextSize] = {};
  return GetKitText(kControlImageCredit, buffer, size, own);
}

void zolRenderWorld::SetCrop(const RenderCropRect* insets) {
  Crop = insets ? 1 : 0;
  if (!insets) return;
  // The array order is left, right, top, bottom, unlike the rectangle's left, top, right, bottom:
  // a rectangle of 1, 2, 3, 4 is stored as 1, 3, 2, 4. GetCrop must read it back in the same
  // order.
  CropInsets[0] = insets->left;
  CropInsets[1] = insets->right;
  CropInsets[2] = insets->top;
  CropInsets[3] = insets->bottom;
}

bool zolRenderWorld::GetCrop(RenderCropRect* insets) const {
  if (insets) {
    insets->left = static_cast<std::int16_t>(CropInsets[0]);
    insets->right = static_cast<std::int16_t>(CropInsets[1]);
    insets->top = static_cast<std::int16_t>(CropInsets[2]);
    insets->bottom = static_cast<std::int16_t>(CropInsets[3]);
  }
  return Crop != 0;
}

std::int16_t zolRenderWorld::RenderToWin() {
  const JournalMarks marks("RenderToWin");
  std::intptr_t window = 0;
  std::int32_t width = 0, height = 0;
  // A missing hook, no current window and an empty view all end here, before any driver or setting
  // has been changed.
  if (!gRenderOutputTargetsHooks.currentWindow || !gRenderOutputTargetsHooks.currentWindow(&window, &width, &height) ||
      width <= 0 || height <= 0)
    return 0;
  if (!WindowDriver(window, 0, 0, width, height)) return 0;
  // The output type is 0 while the picture is drawn and is put back before returning. The early
  // exits above come before the change, so they have nothing to restore.
  const std::int16_t savedType = outputType_;
  outputType_ = 0;
  std::int16_t result = 0;
  // With progress shown, the kit draws straight into the window and no picture is kept. Otherwise
  // the render goes into an image, which becomes the last picture and is then given to the window
  // through the hook.
  if (gRenderShowProgress) {
    result = ExecuteRender(nullptr, height, width, 1, 1, nullptr);
  } else {
    RenderImage image(width, height, 24);
    result = RenderToImage(image, nullptr);
    if (image.IsValid()) {
      // Every pixel is the scene's: a background of the key colour is no
      // hole in the picture.
      lastPicture_ = std::make_unique<PictClass>(image, false);
      if (gRenderOutputTargetsHooks.showPicture) gRenderOutputTargetsHooks.showPicture(*lastPicture_);
    }
  }
  EnableImageItems(true);
  outputType_ = savedType;
  return result;
}

std::int16_t zolRenderWorld::RenderToDlg(std::intptr_t control, const RenderCropRect& rect) {
  const JournalMarks marks("RenderToDlg");
  // Both edges belong to the rectangle, hence the + 1: left 10 and right 109 make a width of 100.
  const std::int32_t width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
  const LiDriver driver = WindowDriver(control, rect.left, rect.top, width, height);
  if (!driver) return 0;
  EnableImageItemsFor(lastPicture_);
  if (width <= 0 || height <= 0) return 0;
  const std::int16_t savedType = outputType_;
  outputType_ = 0;
  KitImage image(width, height);
  std::int16_t result = 0;
  if (image.image) {
    result = ExecuteRender(image.image, height, width, 1, 0, nullptr);
    // The window driver is made current again before the copy, whichever driver ExecuteRender left
    // current. A failed copy turns the result into 0 even if the render itself succeeded.
    LiDriverSet(driver);
    if (LiDriverCopyImage(driver, image.image) != LI_OK) result = 0;
  }
  outputType_ = savedType;
  return result;
}

// The size comes from the image and not from OutputWidth and OutputHeight, so callers choose it
// when they create the image. The last picture is left alone here; RenderToWin and
// RenderToPictureFile make it from the image themselves.
std::int16_t zolRenderWorld::RenderToImage(RenderImage& image, LiShader style) {
  const JournalMarks marks("RenderToImage");
  if (!image.GetImage()) {
    Journal("\n# ERROR: NIL == GetSysImagePtr()\n");
    return 0;
  }
  const LiDriver driver = MakeCurrent("lidrvimg");
  if (!driver) return 0;
  KitControl(LI_CONTROL_IMAGE, LiMakePointer(image.GetImage()));
  SetBoth(driver, LI_CONTROL_IMAGE_ALPHA, LiMakeSwitch(true));
  // The offsets go back to 0 because WindowDriver may have left a dialog rectangle's position in
  // the kit's copy.
  KitControl(LI_CONTROL_X_OFFSET, Int(0));
  KitControl(LI_CONTROL_Y_OFFSET, Int(0));
  EnableImageItemsFor(lastPicture_);
  const std::int16_t savedType = outputType_;
  outputType_ = 0;
  const std::int16_t result = ExecuteRender(image.GetImage(), image.GetHeight(), image.GetWidth(), 1, 0, style);
  LiDriverSet(driver);
  outputType_ = savedType;
  return result;
}

std::int16_t zolRenderWorld::RenderToFile() {
  if (outputFile_.empty()) return 0;
  // The driver is chosen from the type before the type is checked; an unlisted type gets the BMP
  // driver here, and RenderToImage replaces it on the way through RenderToPictureFile.
  const LiDriver driver = MakeCurrent(RenderOutputDriverName(outputType_));
  if (!driver) return 0;
  // Types 28 and 29 are in the driver table too, so they must be caught before the general image
  // path. They go to ExecuteRender without a file being opened or an image made here.
  if (outputType_ == 28 || outputType_ == 29) {
    EnableImageItemsFor(lastPicture_);
    return ExecuteRender(nullptr, OutputHeight, OutputWidth, 1, 0, nullptr);
  }
  if (!IsRenderOutputImageType(outputType_)) return RenderToPictureFile();
  // The file is opened before the render, so a path that cannot be written is reported without
  // first spending the render time.
  LiFile file = LiFileOpen(outputFile_.c_str(), LI_FILE_WRITE);
  if (!file) {
    const std::string text = "The image file \"" + outputFile_ + "\" cannot be written.";
    MSGLOG_Warning(text.c_str(), kRenderOutputTargetsSource, __LINE__);
    return 0;
  }
  const LiValue target = LiMakePointer(file);
  LiDriverSetControl(driver, LI_CONTROL_FILE, &target);
  EnableImageItemsFor(lastPicture_);
  std::int16_t result = 0;
  {
    // The inner block destroys the image before the file is closed. The driver writes to the file
    // during the copy, so the file has to stay open until the block ends.
    RenderImage image(OutputWidth, OutputHeight, 24);
    if (image.IsValid()) {
      result = ExecuteRender(image.GetImage(), OutputHeight, OutputWidth, 1, 0, nullptr);
      if (result && LiDriverCopyImage(driver, image.GetImage()) != LI_OK) {
        const std::string text = "The image file \"" + outputFile_ + "\" could not be written whole.";
        MSGLOG_Warning(text.c_str(), kRenderOutputTargetsSource, __LINE__);
        result = 0;
      }
      // The picture written is the last one: it can be shown in the window
      // and saved in another type.
      if (result) {
        // The picture is replaced only after a complete write, so a failed render or copy leaves
        // the earlier one available to the menu items.
        lastPicture_ = std::make_unique<PictClass>(image, false);
        EnableImageItems(true);
      }
    }
  }
  LiFileClose(file);
  return result;
}

std::int16_t zolRenderWorld::RenderToPictureFile() {
  RenderImage image(OutputWidth, OutputHeight, 24);
  if (!image.IsValid() || !RenderToImage(image, nullptr)) return 0;
  // The picture is stored before it is saved, so it can still be shown or saved elsewhere if
  // writing this file fails.
  lastPicture_ = std::make_unique<PictClass>(image, false);
  EnableImageItems(true);
  std::string failure;
  if (lastPicture_->SaveToFile(outputFile_.c_str(), &failure)) return 1;
  MSGLOG_Warning(
      ("The image file \"" + outputFile_ + "\" cannot be written" + (failure.empty() ? "" : ": " + failure) + ".")
          .c_str(),
      kRenderOutputTargetsSource, __LINE__);
  return 0;
}

std::int16_t zolRenderWorld::RenderMovieFrame() {
  const JournalMarks marks("RenderMovieFrame");
  const LiDriver driver = MakeCurrent("lidrvimg");
  if (!driver) return 0;
  LiImage& frame = RND2_MovieFrameImage();
  KitControl(LI_CONTROL_IMAGE, LiMakePointer(frame));
  SetBoth(driver, LI_CONTROL_IMAGE_ALPHA, LiMakeSwitch(true));
  EnableImageItemsFor(lastPicture_);
  const std::int16_t savedType = outputType_;
  outputType_ = 0;
  const SunLightSettings* sun = RENU_GetModelSunLight(0);
  // The other outputs pass 1 for this argument. A movie frame passes it only when the model's sun
  // is on and follows the time line, and 0 otherwise, including when there is no sun.
  const std::int16_t rebuild = sun && sun->is_on && sun->use_time_line ? 1 : 0;
  std::int16_t result = 0;
  {
    KitImage image(OutputWidth, OutputHeight);
    if (image.image) {
      result = ExecuteRender(image.image, OutputHeight, OutputWidth, rebuild, 0, nullptr);
      // The previous frame is destroyed first, so at most one is held. The new one must be a
      // duplicate because the holder destroys its image at the end of this block. If the image
      // could not be made, the previous frame stays.
      if (frame) LiImageDestroy(frame);
      frame = LiImageDup(image.image);
    }
  }
  outputType_ = savedType;
  return result;
}

std::int16_t zolRenderWorld::RefreshWindow() {
  // The flag is cleared first and set only by the redraw of the last picture, so a refresh done by
  // the driver answers 1 with the flag still 0.
  gRenderWindowRefreshed = 0;
  if (LiDriverRefresh(LiDriverGet()) == LI_OK) return 1;
  if (!lastPicture_ || !gRenderOutputTargetsHooks.redrawPicture) return 0;
  gRenderWindowRefreshed = gRenderOutputTargetsHooks.redrawPicture(*lastPicture_) ? 1 : 0;
  return gRenderWindowRefreshed;
}

std::int16_t zolRenderWorld::ShowLastPicture() {
  gRenderWindowRefreshed = 0;
  if (LiDriverRefresh(LiDriverGet()) == LI_OK) return 1;
  // Without a picture or a show hook, RefreshWindow decides the result and sets the flag again
  // itself.
  if (!lastPicture_ || !gRenderOutputTargetsHooks.showPicture) return RefreshWindow();
  gRenderOutputTargetsHooks.showPicture(*lastPicture_);
  gRenderWindowRefreshed = 1;
  return 1;
}

std::int16_t zolRenderWorld::StartIIR(std::int32_t key) {
  // Answers 0 when the session for this key is already running; 1 means that a new one was
  // started. A different key ends the old session first.
  if (iirObject_ && iirKey_ == key) return 0;
  StopIIR();
  LiIIRObject object = LiIIRObjectCreate();
  if (!object) return 0;
  // The members are set only after the kit has accepted the object, so a failure leaves no session
  // behind.
  if (LiIIRObjectSet(object) != LI_OK) {
    LiIIRObjectDestroy(object);
    return 0;
  }
  iirObject_ = object;
  iirKey_ = key;
  return 1;
}

void zolRenderWorld::StopIIR() {
  if (!iirObject_) return;
  // The kit is detached from the object before it is destroyed, so it is not left pointing at a
  // dead one. Calling StopIIR without a session does nothing.
  LiIIRObjectSet(nullptr);
  LiIIRObjectDestroy(iirObject_);
  iirObject_ = nullptr;
}

void zolRenderWorld::ExecuteIIRStep() {
  // Repainting is suppressed just for this step, and the flag is set to 0 afterwards, not to its
  // earlier value.
  if (globals) globals->RepaintSuppressed = 1;
  LiRenderStyleExecute(style_);
  if (globals) globals->RepaintSuppressed = 0;
}
