// A picture button's face: where the glyph and the caption go in the room
// the button has, and that the caption is always drawn whole.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/ui/button_face.h"
#include "support/ui_harness.h"

namespace {

// Runs ui::button_face over a table of rooms and captions and checks the returned font, lines and
// rectangles against each other and the room, then tries one caption that cannot fit at full size.
enum class Glyph { None, Left, Above };

struct Case {
    const char* what;
    double w, h;
    const char* caption;
    bool glyph;
    int lines;         // lines the caption takes
    // None covers both a button without a glyph and one whose glyph is dropped for lack of room,
    // as in the 41 by 36 row.
    Glyph where;       // where the glyph goes
};

// The line counts in the table depend on this font's widths, and both tests compare with its size
// of 9.
QFont button_font() {
    QFont f("DejaVu Sans");
    f.setPointSizeF(9);
    f.setBold(true);
    return f;
}

TEST(ButtonFace, TheCaptionIsWholeAtTheButtonsFontAndTheGlyphTakesWhatIsLeft) {
    const Case cases[] = {
        {"a wide button: glyph left of one line", 89, 44, "Print", true, 1, Glyph::Left},
        {"a two-word caption on a wide button stays on one line", 200, 44, "Next Month", true, 1, Glyph::Left},
        {"a narrow tall button: the words stacked under the glyph", 41, 70, "Next Year", true, 2, Glyph::Above},
        {"a narrow low button: the words on two lines, no room for a glyph", 41, 36, "Prev Year", true, 2, Glyph::None},
        {"no glyph in the design", 89, 44, "Save & Print", false, 1, Glyph::None},
        {"three words on a small square", 60, 60, "Save & Print", true, 2, Glyph::Above},
        {"a glyph alone", 40, 40, "", true, 0, Glyph::Above},
    };
    const QFont font = button_font();
    const QFontMetricsF fm(font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The room starts at (3, 2), not at the origin, so a face laid out from (0, 0) fails the
        // containment checks.
        const QRectF room(3, 2, c.w, c.h);
        const ui::ButtonFace face = ui::button_face(room, c.caption, c.glyph, font);
        EXPECT_TRUE(face.whole);
        EXPECT_EQ(face.font.pointSizeF(), 9);
        // Joining the lines with blanks must give the caption back, so it may break only at a
        // blank and lose no word.
        EXPECT_EQ(face.lines.join(' '), QString(c.caption));
        EXPECT_EQ(face.lines.size(), c.lines);
        for (const QString& l : face.lines) EXPECT_LE(fm.horizontalAdvance(l), face.text.width());
        EXPECT_LE(fm.lineSpacing() * face.lines.size(), face.text.height());
        // A caption without lines may have a null text rectangle, which QRectF::contains never
        // accepts.
        if (c.lines > 0) {
            EXPECT_TRUE(room.contains(face.text));
        }
        switch (c.where) {
        case Glyph::None: EXPECT_TRUE(face.glyph.isEmpty()); break;
        case Glyph::Left:
            EXPECT_LE(face.glyph.right(), face.text.left());
            EXPECT_EQ(face.glyph.height(), c.h);
            break;
        case Glyph::Above:
            EXPECT_GE(face.glyph.width(), 12);
            EXPECT_TRUE(room.contains(face.glyph));
            if (c.lines > 0) {
                EXPECT_LE(face.glyph.bottom(), face.text.top());
            }
            break;
        }
    }
}

TEST(ButtonFace, ACaptionWiderThanTheButtonIsSetSmallerAndSaysSo) {
    // "Customer" has no blank to break at, so only a smaller font can fit it into 46.
    const QRectF room(0, 0, 46, 20);
    const ui::ButtonFace face = ui::button_face(room, "Customer", true, button_font());
    EXPECT_FALSE(face.whole);
    EXPECT_LT(face.font.pointSizeF(), 9);
    // Measured in the returned font, since the width at size 9 no longer applies.
    EXPECT_LE(QFontMetricsF(face.font).horizontalAdvance("Customer"), face.text.width());
}

}  // namespace
