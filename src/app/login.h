#pragma once
// The operator login: it opens the station to be read and hands over to the acquisition form.
namespace ravo {

struct Program;

void LoadLogin(Program& p);
void LoginOk(Program& p);
void LoginQuit(Program& p);

}  // namespace ravo
