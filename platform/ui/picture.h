#pragma once
// Pictures we draw ourselves: buttons and picture boxes take them from an
// image list by key (ui::ImageList) or from a design.
#include <memory>
#include <string>

#include "platform/ui/types.h"

class QImage;

namespace ui {

// The small emblem drawn at the left of a picture.
enum class Glyph {
    None, Exit, Search, Print, Save, SavePrint, Cancel, Person, Supplier, Box,
    Cart, Return, Next, Previous, NextFast, PreviousFast, Calendar, Clock, Preview,
    Hold, Range, Document, Money, Gear,
};

// How a picture looks: a rounded panel in `back` with a glyph and lettering.
struct PictureDesign {
    std::string text;           // lettering ("" for none)
    Glyph glyph = Glyph::None;
    int back = RGB(230, 236, 245);
    int fore = RGB(20, 40, 90);
    int accent = RGB(40, 110, 200);  // glyph colour
    bool operator==(const PictureDesign&) const = default;
};

class Picture {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<const QImage> img, std::shared_ptr<const PictureDesign> design = {})
        : img_(std::move(img)), design_(std::move(design)) {}
    bool empty() const { return !img_; }
    // The design the picture was drawn from (none for a picture drawn
    // otherwise): a button draws it again at its own size.
    const PictureDesign* design() const { return design_.get(); }
    int width_px() const;
    int height_px() const;
    const QImage* image() const { return img_.get(); }
private:
    std::shared_ptr<const QImage> img_;
    std::shared_ptr<const PictureDesign> design_;
};

// Draws a design at a size in pixels (a design drawn at a size before is
// the picture drawn then: a window opened again takes its pictures as
// they are).
Picture draw_picture(const PictureDesign& design, int width_px, int height_px);
// The generic design for a key: lettering from the key ("printb" -> "Print"),
// a glyph guessed from the words in it.
PictureDesign design_for_key(const std::string& key);

}  // namespace ui
