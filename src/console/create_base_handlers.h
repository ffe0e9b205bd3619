#pragma once
// The base-file creation form's handlers; the base file itself is station/base_file.h's.
namespace ravo {

struct Session;

void LoadCreateBaseForm(Session& s);
void CreateBaseFile(Session& s);  // "Create File"
void QuitCreateBase(Session& s);  // "Quit"

}  // namespace ravo
