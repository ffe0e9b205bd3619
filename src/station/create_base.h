#pragma once
// The base-file creation form's handlers.
namespace ravo {

struct Session;

void LoadCreateBaseForm(Session& s);
void CreateBaseFile(Session& s);  // "Create File"
void QuitCreateBase(Session& s);  // "Quit"

}  // namespace ravo
