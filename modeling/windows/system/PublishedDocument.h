#pragma once
// A drawing window's document made current for a while without the window
// being shown active: a repaint or a resize of a window other than the
// current one works on its own document, and the window that was current
// comes back at the end.
class Window;

class PublishedDocument {
 public:
  explicit PublishedDocument(Window* record);
  ~PublishedDocument();
  PublishedDocument(const PublishedDocument&) = delete;
  PublishedDocument& operator=(const PublishedDocument&) = delete;
  // Whether another window was current.
  bool Other() const { return other_; }

 private:
  short previous_ = -1;
  bool other_ = false;
};
