#pragma once
// The What's Next chooser's handlers.
#include "console/keys.h"

namespace ravo {

struct Session;

void LoadWhatsNext(Session& s);
void WhatsNextOk(Session& s);
void WhatsNextDoubleClick(Session& s, int k);
void WhatsNextCancel(Session& s);
void WhatsNextPrinterSelect(Session& s);
void WhatsNextKey(Session& s, Key key);  // F5 and F7 while the chooser has the focus

}  // namespace ravo
