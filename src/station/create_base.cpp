#include "station/create_base.h"

// Stub: the creation form is being built.
namespace ravo {
void LoadCreateBaseForm(Session&) {}
void CreateBaseFile(Session&) {}
void QuitCreateBase(Session&) {}
}  // namespace ravo
