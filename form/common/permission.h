#pragma once
// What a window says when the user's rights, read as he pressed a button,
// do not allow what the button does: one box, "No Permission" under the
// title "Message" with the exclamation mark, the same in every window.
// Buttons greyed at a window's opening are a convenience only; the check
// that counts is the one made at the press, so a right taken away meanwhile
// (at another till) refuses, and one given meanwhile is not refused.

// Shows the box.
void no_permission();

// `allowed` unchanged; when it is false the box is shown first. For
//   if (!permitted(rights_now().save)) return;
bool permitted(bool allowed);
