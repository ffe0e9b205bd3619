#pragma once
// A serial line fed by the test: feed() queues text that the next read() returns. open() can
// be made to fail; its arguments are recorded. hangUp() simulates a lost line (a pulled adapter).
#include <string>
#include <vector>

#include "platform/serial_line.h"

namespace ravo::test {

class FedSerialLine : public SerialLine {
 public:
  struct OpenCall {
    int port;
    std::string settings;
  };

  // Set to make open() fail with this sentence for the analyst.
  std::string openError;
  std::vector<OpenCall> opens;
  int closes = 0;
  int reads = 0;

  void feed(const std::string& text) { waiting_ += text; }
  // The line is lost: it closes, lost() is true until it is opened again, queued text is gone.
  void hangUp() {
    open_ = false;
    lost_ = true;
    waiting_.clear();
  }
  const std::string& waiting() const { return waiting_; }

  bool open(int port, const std::string& settings, std::string& error) override {
    opens.push_back({port, settings});
    if (!openError.empty()) {
      error = openError;
      return false;
    }
    open_ = true;
    lost_ = false;
    return true;
  }
  void close() override {
    ++closes;
    open_ = false;
  }
  bool isOpen() const override { return open_; }
  std::string read(size_t maxBytes) override {
    ++reads;
    if (!open_) return {};
    std::string out = waiting_.substr(0, maxBytes);
    waiting_.erase(0, out.size());
    return out;
  }
  bool lost() const override { return lost_; }

 private:
  std::string waiting_;
  bool open_ = false;
  bool lost_ = false;
};

}  // namespace ravo::test
