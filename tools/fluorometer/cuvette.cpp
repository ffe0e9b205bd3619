#include "cuvette.h"

#include <algorithm>
#include <cmath>

#include "text/format.h"
#include "text/strings.h"

namespace ravo::sim {
namespace {

struct Named {
  Content content;
  std::string_view name;
  double level;
};

constexpr Named kContents[] = {
    {Content::Empty, "empty", 0.0020},      {Content::Blank, "blank", 0.0040},
    {Content::CoproLow, "low", 1.5300},     {Content::CoproHigh, "high", 5.0300},
    {Content::SolidLow, "solid-low", 0.8551}, {Content::SolidHigh, "solid-high", 4.2508},
    {Content::Sample, "sample", 0.8000},    {Content::Offscale, "offscale", 52.0000},
};

// Acidification settles with this time constant, in reading periods: about ten readings to the
// new level, so the window spread jumps well past 0.06 for any sample above about 0.5.
constexpr double kAcidReadings = 2.0;

}  // namespace

std::string_view ContentName(Content c) {
  for (const Named& n : kContents)
    if (n.content == c) return n.name;
  return "?";
}

std::optional<Content> ContentNamed(std::string_view name) {
  for (const Named& n : kContents)
    if (n.name == name) return n.content;
  if (name == "solidlow") return Content::SolidLow;
  if (name == "solidhigh") return Content::SolidHigh;
  return std::nullopt;
}

double TypicalLevel(Content c) {
  for (const Named& n : kContents)
    if (n.content == c) return n.level;
  return 0;
}

// Up to about 2.5: above that the single-precision spread of the window statistics alone comes
// near the usual SD criterion of 0.0010, and Autoread would seldom accept the sample.
double SampleLevel(int strength) { return 0.30 + 0.25 * std::clamp(strength, 1, 9); }

Cuvette::Cuvette(double noise, unsigned seed)
    : level_(TypicalLevel(Content::Empty)), noise_(noise), rng_(seed) {}

void Cuvette::load(Content c, double level) {
  content_ = c;
  level_ = level;
  acidified_ = false;
}

void Cuvette::acidify(double ratio) {
  if (ratio <= 0) ratio = kAcidRatio;
  // Acid on acid starts from where the last drop has got to.
  start_ = acidified_ ? level_ + (start_ - level_) * std::exp(-readingsSinceAcid_ / kAcidReadings)
                      : level_;
  level_ = level_ / ratio;
  acidified_ = true;
  readingsSinceAcid_ = 0;
}

double Cuvette::nextReading() {
  double v = level_;
  if (acidified_) {
    v = level_ + (start_ - level_) * std::exp(-readingsSinceAcid_ / kAcidReadings);
    ++readingsSinceAcid_;
  }
  v += noise_ * gauss_(rng_);
  // The instrument never shows a reading of zero or below for a real cuvette.
  return std::max(v, 0.0001);
}

std::string ReadingLine(double value) {
  return "F=" + Padded(FixedPoint(value, 4), 7, "L", "S") + " (RAW)\r\n";
}

}  // namespace ravo::sim
