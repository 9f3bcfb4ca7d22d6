/*
 * Expands TAVRIN_FORM_DEFINE for frmlow, with low.h its one direct include.
 */
#include "form/low/low.h"
TAVRIN_FORM_DEFINE(frmlow)
