#pragma once
// The acquisition form's load sequence and the header fields with side effects.
namespace ravo {

struct Session;

void LoadAcquireForm(Session& s);           // the load sequence (also run again by F10)
void ClickHeaderField(Session& s, int i);   // txtStaInfo(i) clicked
void LeaveHeaderField(Session& s, int i);   // the focus leaves txtStaInfo(i)

}  // namespace ravo
