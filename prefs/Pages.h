#pragma once
// The six pages of the sheet, in tab order.
#include "prefs/PrefsState.h"

namespace plk {

extern const PageProcedures kDisplayPage;
extern const PageProcedures kAlbumArtPage;
extern const PageProcedures kStartupPage;
extern const PageProcedures kMiscPage;
extern const PageProcedures kHotkeysPage;
extern const PageProcedures kLayoutPage;

}  // namespace plk
