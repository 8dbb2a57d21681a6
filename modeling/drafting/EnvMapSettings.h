#pragma once
// The environment-map texture of the shaded display: an image file of the
// environment-map folder, a plain colour or zebra stripes of five widths in
// two directions, with the picture made from that choice. The global one
// lives in the display options ("Environment Map Settings" of
// "glDialogs.ini"); each drawing window keeps one in the model file.
#include <cstdint>
#include <memory>
#include <string>

#include "files/stream/ModelStream.h"

class IniFile;
class PictClass;

class EnvMapSettings {
 public:
  static constexpr int kImageFile = 0, kPlainColor = 1, kZebraStripes = 2;
  static constexpr int kVertical = 0, kHorizontal = 1;
  static constexpr const char* kDefaultZebra = "ZebraMediumV.bmp";
  static constexpr std::size_t kFileNameSize = 64;  // "fileNameStr" keeps 63 characters

  // The defaults, showing the medium vertical stripes when they are found.
  EnvMapSettings();
  // The defaults without looking for any picture.
  enum NoPictureTag { kNoPicture };
  explicit EnvMapSettings(NoPictureTag);
  // Copies every field and a duplicate of the picture (none when the
  // duplicate does not load).
  EnvMapSettings(const EnvMapSettings& other);
  EnvMapSettings& operator=(const EnvMapSettings& other);
  ~EnvMapSettings();

  void ReadIni(const IniFile& ini);
  void WriteIni(IniFile& ini) const;
  // The same on the program's "glDialogs.ini".
  void ReadIni();
  void WriteIni() const;

  void Save(ModelStream* stream, short mode) const;
  // 1 when read; 0 without stream or mode.
  short Load(ModelStream* stream, short mode);

  // Rebuilds the picture from the fields. When the choice gives none, the
  // medium vertical stripes are shown; the stored fields stay as they are,
  // since the window saves them.
  void LoadTexture();
  // The same, left until the picture or its file is first asked for: the
  // image file is not read before a shaded view needs it.
  void DeferTexture();

  // The zebra file of an orientation and thickness level; null outside
  // 0..1 and 0..4.
  static const char* ZebraFileName(int orientation, int thicknessLevel);

  PictClass* GetPicture() const;
  // Replaces the picture with one made from the file (empty: from no file).
  void SetPicture(std::unique_ptr<PictClass> picture, const std::string& file);
  // The file the picture was made from; empty for a plain colour or none.
  const std::string& GetPictureFile() const;

  // Set directly, it stands in for a deferred picture not yet made.
  mutable std::unique_ptr<PictClass> Picture;
  std::uint8_t UseObjectColor = 1;
  int ShaderType = kZebraStripes;
  int ColorValue = 0;
  int FileValue = 0;
  int ThicknessLevel = 2;
  int AttributeNum = 0;
  int StripesOrientation = kHorizontal;
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  std::string FileNameStr;

 private:
  void CopyPicture(const EnvMapSettings& other);
  void BuildTexture() const;
  void ResolveTexture() const;
  bool LoadFile(const std::string& name) const;
  mutable std::string pictureFile_;
  mutable bool texturePending_ = false;
};
