#pragma once
// What a window says when the user's rights, read as he pressed a button,
// do not allow what the button does: one box, "No Permission" under the
// title "Message" with the exclamation mark, the same in every window.
// Buttons greyed at a window's opening are a convenience only; the check
// that counts is the one made at the press, so a right taken away meanwhile
// (at another till) refuses, and one given meanwhile is not refused.
// The buttons follow the rights in force at each activation of a window,
// and while it is open once another till saved (follow_other_tills).

// Shows the box.
void no_permission();

// `allowed` unchanged; when it is false the box is shown first. For
//   if (!permitted(rights_now().save)) return;
bool permitted(bool allowed);

// The rights' clock of the program's windows: once a second the toolkit
// asks whether another program on the shop saved since (the connection's
// data version moved; a closed connection says nothing moved), and if so
// the active window follows the rights in force again (its Form_Activated),
// so a right given back at another till enables its button without the
// user leaving the window. The program installs it at its start.
void follow_other_tills();
