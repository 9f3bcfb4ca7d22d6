#pragma once
// Window dimming around the lookup dialogs: the caller turns translucent and
// the main window's overlay `tpicha` covers the main window; a restore
// button undoes both.
//
//   dim_main(); set_alpha(*this, win_alpha);     // before the modal dialog
//   undim_main(); set_alpha(*this, win_alpha);   // in the restore button
#include <cstdint>

namespace ui { class Form; }

// The opacity callers pass to set_alpha: 100 dimmed, 255 normal (0 before
// the first dimming).
extern std::int16_t win_alpha;

// Makes the window layered and sets its opacity (0..255). A value outside
// that range shows "<description> Source : <source>" and returns normally.
void set_alpha(ui::Form& window, std::int16_t& alpha);
// win_alpha := 100; the overlay is shown over the whole main window.
void dim_main();
// win_alpha := 255; the overlay collapses to 0 x 0 (it stays visible).
void undim_main();
// win_alpha := 100 only.
void dim_alpha();
