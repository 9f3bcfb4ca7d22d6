#pragma once
// A window header of the tiny tree.
struct frmmen {};
