#pragma once
// A Prompter that plays a script: each expected question (prompt, title, buttons, icon) with the
// answer to give. A question that is not the next expected one fails the test and is answered
// Cancel (No for Yes/No); questions expected but never asked fail the test at verify() or at
// destruction. allowAny() answers every question with a default instead, for tests that do not
// care which messages are shown.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace ravo::test {

struct Question {
  std::string prompt, title;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  bool operator==(const Question&) const = default;
};

std::string Describe(const Question& q);

class ScriptedPrompter : public Prompter {
 public:
  ~ScriptedPrompter() override;

  ScriptedPrompter& expect(std::string prompt, std::string title, Buttons buttons, Icon icon,
                           Answer answer);
  // An OK-only message with the program's title.
  ScriptedPrompter& expectTell(std::string prompt, std::string title = kProgramTitle,
                               Icon icon = Icon::None) {
    return expect(std::move(prompt), std::move(title), Buttons::Ok, icon, Answer::Ok);
  }
  // Answer every question with `answer` (OK for an OK-only box), without failing.
  void allowAny(Answer answer = Answer::Ok) { allowAny_ = answer; }

  Answer ask(const std::string& prompt, const std::string& title, Buttons buttons,
             Icon icon) override;

  // Every question asked, in order.
  const std::vector<Question>& asked() const { return asked_; }
  // The prompts asked, for quick checks.
  std::vector<std::string> prompts() const;
  size_t pending() const { return script_.size(); }
  // Fails the test for every expected question that was not asked, and forgets them.
  void verify();

 private:
  struct Step {
    Question question;
    Answer answer;
  };
  std::deque<Step> script_;
  std::vector<Question> asked_;
  std::optional<Answer> allowAny_;
};

}  // namespace ravo::test
