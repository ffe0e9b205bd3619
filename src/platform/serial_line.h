#pragma once
// The fluorometer's serial line.
#include <cstddef>
#include <string>

namespace ravo {

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Opens port number `port` with a line settings text such as "9600,n,8,1". On failure returns
  // false and sets `error` to a sentence for the analyst.
  virtual bool open(int port, const std::string& settings, std::string& error) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // What waits in the input buffer, at most `maxBytes` of it (empty when nothing waits); the rest
  // stays for the next read. A hang-up closes the line; `lost()` then tells it until the line is
  // opened again.
  virtual std::string read(size_t maxBytes) = 0;
  virtual bool lost() const = 0;
};

}  // namespace ravo
