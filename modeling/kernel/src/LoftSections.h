#pragma once
// A lofted blend region takes 33 sections a span; this scope asks for
// another count while it lasts (to see the region converge as sections are
// added, or a count where the booleans and the merging of faces after them
// behave otherwise).
namespace kern::detail {

class LoftSectionsScope {
 public:
  explicit LoftSectionsScope(int sections);
  ~LoftSectionsScope();
  LoftSectionsScope(const LoftSectionsScope&) = delete;
  LoftSectionsScope& operator=(const LoftSectionsScope&) = delete;

 private:
  int saved_;
};

}  // namespace kern::detail
