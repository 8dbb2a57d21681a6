#pragma once
// The sound entity (kind 29): a marker in the drawing that names a sound
// file and carries a picture. It is shown as a 20 x 20 pixel symbol at its
// first point; sounds come only from model files, and playing one does
// nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/FileSpec.h"
#include "cad_entities/core/EntData.h"

class SoundClass : public EntData {
 public:
  static constexpr std::int16_t kRecordVersion = 1;
  static constexpr int kSymbolPixels = 20;
  // The symbol pictures: one for subtypes 1 and 3, one for the others.
  static constexpr int kPictureSpeaker = 152;
  static constexpr int kPictureNote = 150;

  // The picture as the bytes of a BMP file, kept as read so that it is
  // written back unchanged.
  using PictureBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

  // The fields the undo snapshot carries. Copies and undo states share the
  // picture, which goes with the last of them.
  struct OwnFields {
    FileSpec SoundFile;
    std::int32_t SoundFileWord = 0;  // the file record's fourth attribute word, kept as read
    std::uint8_t SoundFlag = 0;
    PictureBytes Picture;
    std::int32_t PictureSize = 0;
  };

  SoundClass();
  SoundClass(PictureBytes picture, std::int32_t size);
  explicit SoundClass(const FileSpec& file);

  OwnFields Own;

  bool HasPoint() const { return Pts && NumDefPts >= 1; }
  int SymbolPicture() const;
  void Play() const {}

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;

  // Puts the own fields back into a sound; 0 when the entity is none.
  static int RestoreSnapshot(EntData* entity, const OwnFields& fields);
};
