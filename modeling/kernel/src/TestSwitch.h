#pragma once
// A switch a test turns on for as long as it holds it (the switches stay
// off otherwise).

namespace kern::detail {

class SwitchOn {
 public:
  explicit SwitchOn(bool& flag) : flag_(flag) { flag_ = true; }
  ~SwitchOn() { flag_ = false; }
  SwitchOn(const SwitchOn&) = delete;
  SwitchOn& operator=(const SwitchOn&) = delete;

 private:
  bool& flag_;
};

}  // namespace kern::detail
