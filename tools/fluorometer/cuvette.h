#pragma once
// What the simulated fluorometer has in its cuvette holder, and the readings that gives.
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace ravo::sim {

enum class Content { Empty, Blank, CoproLow, CoproHigh, SolidLow, SolidHigh, Sample, Offscale };

// The state names of the script format and the messages ("blank", "low", "sample", ...).
std::string_view ContentName(Content c);
std::optional<Content> ContentNamed(std::string_view name);
// The usual reading of each content; a sample's is for strength 1.
double TypicalLevel(Content c);
// A sample of strength 1 to 9 (the keys 1 to 9): 0.55 to 2.55.
double SampleLevel(int strength);

inline constexpr double kAcidRatio = 1.9;

class Cuvette {
 public:
  // `noise` is the standard deviation of each reading. Acidification settles over a fixed number
  // of readings, so a faster rate runs the same run in less time.
  Cuvette(double noise, unsigned seed);

  void load(Content c, double level);
  // Acid added: the reading falls quickly to its level divided by the acid ratio.
  void acidify(double ratio = kAcidRatio);

  Content content() const { return content_; }
  double level() const { return level_; }
  bool acidified() const { return acidified_; }

  // The next reading, one reading period after the last.
  double nextReading();

 private:
  Content content_ = Content::Empty;
  double level_;
  double start_ = 0;  // the level the acid drop starts from
  bool acidified_ = false;
  double readingsSinceAcid_ = 0;
  double noise_;
  std::mt19937 rng_;
  std::normal_distribution<double> gauss_{0.0, 1.0};
};

// One reading as the instrument sends it: the value in the seven characters after "=", the
// reading marker "RAW)", CR LF.
std::string ReadingLine(double value);

}  // namespace ravo::sim
