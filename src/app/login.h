#pragma once
// The operator login: it opens the station to be read and hands over to the acquisition form.
namespace ravo {

struct Program;

void LoadLogin(Program& p);
// Loads and shows the login when the acquisition form's load sequence asked for it (at "Run
// Samples" and after F10's reset); run after every event.
void AnswerLoginRequest(Program& p);
void LoginOk(Program& p);
void LoginQuit(Program& p);

}  // namespace ravo
