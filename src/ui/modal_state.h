#pragma once
// How many modal boxes are open. While one is, the reading pass, the serial watch and the log tick
// wait: the box runs a nested event loop and the core must not be entered again underneath it.
#include <functional>

namespace ravo {

class ModalState {
 public:
  bool open() const { return depth_ > 0; }
  int depth() const { return depth_; }
  // Called whenever the depth changes (the window host re-evaluates what may run).
  std::function<void()> changed;

  void begin() {
    ++depth_;
    if (changed) changed();
  }
  void end() {
    --depth_;
    if (changed) changed();
  }

 private:
  int depth_ = 0;
};

// Marks a modal box open for its lifetime.
class ModalScope {
 public:
  explicit ModalScope(ModalState& state) : state_(state) { state_.begin(); }
  ~ModalScope() { state_.end(); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  ModalState& state_;
};

}  // namespace ravo
