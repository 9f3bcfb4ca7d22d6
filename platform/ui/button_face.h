#pragma once
// The face of a picture button: its design's panel, glyph and lettering
// drawn again at the button's own size, so that the caption is read whole at
// the button's font size and the glyph takes the room the caption leaves.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/ui/picture.h"

class QPainter;
class QWidget;

namespace ui {

struct ButtonFace {
    QRectF glyph;        // empty: no glyph is shown
    QRectF text;         // the caption's lines are centred in it
    QStringList lines;   // the caption, broken at its blanks where it wraps
    QFont font;          // the lines' font
    bool whole = true;   // false: even alone the caption needed a smaller font
};

// Lays out a face in `room`: the caption's words on as few lines as fit, in
// `font`, and the glyph (when `glyph`) as large as the room they leave, at
// the left of the caption or above it, whichever lets it be larger; where it
// would be too small to read it is left out. A caption wider or taller than
// the room at `font` is set in a smaller font (whole = false).
ButtonFace button_face(const QRectF& room, const QString& caption, bool glyph, const QFont& font);

// Paints the design's panel into `room` and its glyph and the caption (the
// design's own lettering when the caption is empty) laid out by
// button_face; lettering of the design that would need a smaller font is
// left out when there is a glyph. A disabled face is drawn faded. Returns
// the face drawn.
ButtonFace paint_button_face(QPainter& p, const QRectF& room, const PictureDesign& design,
                             const QString& caption, const QFont& font, bool enabled);

// The face a command button painted last; none for a button whose picture
// has no design (or none at all), or that was not painted yet.
const ButtonFace* painted_face(const QWidget* button);

// A picture button painted whole over one colour keeps its pixels: painted
// again the same over the same colour, it is copied from them. This lets
// every kept face go (a test draws the buttons anew).
void forget_kept_faces();

}  // namespace ui
