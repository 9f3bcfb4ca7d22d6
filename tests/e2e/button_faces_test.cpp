// Every window of the program, opened on a 1366 x 768 screen after the
// login: each picture button's caption is drawn whole, at its font size,
// inside the button, once; no two buttons of a window cover each other.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include "e2e/day_shop.h"
#include "platform/ui/button_face.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture.h"

using namespace testing_support;

namespace {

class ButtonFaces : public e2e::ShopDay {};

QRect in_window(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

void check_buttons(ui::Form& f) {
    std::vector<ui::CommandButton*> shown;
    for (ui::Control* c : f.controls())
        if (auto* b = dynamic_cast<ui::CommandButton*>(c); b && b->widget()->isVisible()) shown.push_back(b);
    for (ui::CommandButton* b : shown) {
        SCOPED_TRACE(f.Name() + "." + b->Name());
        QWidget* w = b->widget();
        w->grab();  // paints it
        const ui::ButtonFace* face = ui::painted_face(w);
        const ui::PictureDesign* design = b->picture().design();
        ASSERT_EQ(face != nullptr, design != nullptr);
        if (!face) continue;
        const QString caption = QString::fromStdString(b->Caption().empty() ? design->text : b->Caption());
        // a picture's lettering too long for a small button gives way to its glyph
        if (b->Caption().empty() && face->lines.isEmpty() && !face->glyph.isEmpty()) continue;
        EXPECT_EQ(face->lines.join(' '), caption.simplified());
        EXPECT_TRUE(face->whole) << "drawn at " << face->font.pointSizeF() << " pt";
        const QFont designed = b->Caption().empty() ? QApplication::font(w) : w->font();
        EXPECT_GE(face->font.pointSizeF(), designed.pointSizeF());
        const QRectF inside = w->rect();
        EXPECT_TRUE(inside.contains(face->text));
        const QFontMetricsF fm(face->font);
        for (const QString& line : face->lines) EXPECT_LE(fm.horizontalAdvance(line), face->text.width()) << line.toStdString();
        EXPECT_LE(fm.lineSpacing() * face->lines.size(), face->text.height());
        if (!face->glyph.isEmpty()) {
            EXPECT_TRUE(inside.contains(face->glyph));
            EXPECT_FALSE(face->glyph.intersects(face->text));
        }
    }
    // buttons placed edge to edge in twips may share the pixel the edge
    // rounds to
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QRect both = in_window(shown[i]->widget()) & in_window(shown[j]->widget());
            EXPECT_TRUE(both.width() <= 1 || both.height() <= 1)
                << f.Name() << ": " << shown[i]->Name() << " and " << shown[j]->Name() << " overlap";
        }
}

TEST_F(ButtonFaces, EveryWindowShowsWholeCaptionsAndNoButtonOverAnother) {
    start_program("Admin", admin_password_);
    // the documents' first numbers, without which the purchase windows
    // close, and a supplier, without which they ask for one first
    conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                "[Purcheses Return]) VALUES ('00001', '00001', '00001', '00001')");
    conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mill')");
    int looked_at = 0;
    for (const std::string& name : ui::registered_forms()) {
        SCOPED_TRACE(name);
        // the cash window asks for the customer window as it opens
        if (name == "frmmoney") when_modal_close("frmcustem");
        ui::Form* f = &ui::form_by_name(name);
        if (!f->Visible()) f->Show();
        settle();
        // a window that closes itself as it opens has nothing to show
        const auto loaded = ui::loaded_forms();
        if (std::find(loaded.begin(), loaded.end(), f) == loaded.end() || !f->Visible()) continue;
        check_buttons(*f);
        ++looked_at;
        if (name != "frmmen") f->Unload();
        settle();
    }
    EXPECT_EQ(looked_at, int(ui::registered_forms().size()));
    boxes().clear();
}

}  // namespace
