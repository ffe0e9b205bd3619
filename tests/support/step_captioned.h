#pragma once
// Tests name a step as the analyst reads it on the main button; this puts the run at that step.
#include <stdexcept>
#include <string>

#include "model/session.h"

namespace ravo {

// The step whose caption (with the run's copro identifiers) is `caption`; a caption of no step
// throws, which fails the test.
inline void SetStepCaptioned(Session& s, const std::string& caption) {
  for (const StepInfo& i : kSteps) {
    if (StepCaption(i.step, s.run.coproLowId, s.run.coproHighId) == caption)
      return SetStep(s, i.step);
  }
  throw std::invalid_argument("no step is captioned \"" + caption + "\"");
}

}  // namespace ravo
