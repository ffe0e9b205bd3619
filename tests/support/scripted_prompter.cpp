/*
 * Plays the queued questions back to the code under test. Each question is logged first and then
 * compared with the front of the queue: a match takes that step off and returns its answer, while
 * anything else records a test failure and still returns an answer, so the run can go on. Steps
 * left over are reported by verify, which the destructor also runs.
 */
#include "scripted_prompter.h"

#include <gtest/gtest.h>

namespace ravo::test {
namespace {

const char* Name(Buttons b) {
  switch (b) {
    case Buttons::Ok: return "Ok";
    case Buttons::OkCancel: return "OkCancel";
    case Buttons::YesNo: return "YesNo";
    case Buttons::YesNoCancel: return "YesNoCancel";
  }
  return "?";
}

const char* Name(Icon i) {
  switch (i) {
    case Icon::None: return "None";
    case Icon::Critical: return "Critical";
    case Icon::Exclamation: return "Exclamation";
    case Icon::Question: return "Question";
    case Icon::Information: return "Information";
  }
  return "?";
}

// The answer of a box nobody expected: the one that does the least.
Answer Refusal(Buttons b) {
  switch (b) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
  }
}

}  // namespace

std::string Describe(const Question& q) {
  return "\"" + q.prompt + "\" titled \"" + q.title + "\" [" + Name(q.buttons) + ", " +
         Name(q.icon) + "]";
}

ScriptedPrompter::~ScriptedPrompter() { verify(); }

ScriptedPrompter& ScriptedPrompter::expect(std::string prompt, std::string title, Buttons buttons,
                                           Icon icon, Answer answer) {
  script_.push_back({{std::move(prompt), std::move(title), buttons, icon}, answer});
  return *this;
}

Answer ScriptedPrompter::ask(const std::string& prompt, const std::string& title,
                             Buttons buttons, Icon icon) {
  const Question q{prompt, title, buttons, icon};
  asked_.push_back(q);
  // The script is neither consulted nor used up in this mode, so steps already queued stay pending
  // and verify still reports them.
  if (allowAny_) return buttons == Buttons::Ok ? Answer::Ok : *allowAny_;
  if (script_.empty()) {
    ADD_FAILURE() << "Unexpected question " << Describe(q);
    return Refusal(buttons);
  }
  const Step next = script_.front();
  // A mismatch leaves the step at the front, so a later matching question can still use it; if
  // none comes, verify reports it as well.
  if (!(next.question == q)) {
    ADD_FAILURE() << "Asked " << Describe(q) << "\n  but expected " << Describe(next.question);
    return Refusal(buttons);
  }
  script_.pop_front();
  return next.answer;
}

std::vector<std::string> ScriptedPrompter::prompts() const {
  std::vector<std::string> out;
  for (const auto& q : asked_) out.push_back(q.prompt);
  return out;
}

void ScriptedPrompter::verify() {
  for (const auto& step : script_) ADD_FAILURE() << "Never asked " << Describe(step.question);
  // Emptied so that the destructor's call does not report the same steps a second time.
  script_.clear();
}

}  // namespace ravo::test
