#pragma once
// One registry per kind of kit object: handles are numbers never given out
// twice, so a handle whose object is gone is recognised and refused. A
// scene hands over a primitive per face, each looked up once for every
// setting it gets: the lookups stay constant in time however many there are.
#include <cstdint>
#include <memory>
#include <unordered_map>

template <typename Tag, typename Object>
class LiRegistry {
 public:
  Tag* Add(std::unique_ptr<Object> object) {
    const std::uintptr_t id = next_++;
    objects_.emplace(id, std::move(object));
    return reinterpret_cast<Tag*>(id);
  }
  Object* Find(const Tag* handle) const {
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second.get();
  }
  bool Remove(const Tag* handle) { return objects_.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1; }
  std::size_t Size() const { return objects_.size(); }

 private:
  std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> objects_;
  std::uintptr_t next_ = 1;
};

// The counts the live-object total adds up, one per source file's registries.
std::int32_t LiShaderObjectCount();
std::int32_t LiImageObjectCount();
std::int32_t LiSunSkyObjectCount();
