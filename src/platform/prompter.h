#pragma once
// Modal questions and messages: prompt, title, buttons and icon in, the answer out.
#include <string>

namespace ravo {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Exclamation, Question, Information };
enum class Answer { Ok, Cancel, Yes, No };

// The title of a box that has none of its own.
inline constexpr const char* kProgramTitle = "Ravo";

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer ask(const std::string& prompt, const std::string& title, Buttons buttons,
                     Icon icon) = 0;
  // A message with an OK button only.
  void tell(const std::string& prompt, const std::string& title = kProgramTitle,
            Icon icon = Icon::None) {
    ask(prompt, title, Buttons::Ok, icon);
  }
};

}  // namespace ravo
