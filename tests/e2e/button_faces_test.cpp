// Every window of the program, opened on a 1366 x 768 screen after the
// login: each picture button's caption is drawn whole, at its font size,
// inside the button, once; no two buttons of a window cover each other; no
// picture lies over a title or shop-name bar; every list header shows its
// whole text over its column.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QFontMetricsF>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QTreeView>
#include <QWidget>

#include "e2e/day_shop.h"
#include "platform/ui/button_face.h"
#include "platform/ui/number_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture.h"

using namespace testing_support;

namespace {

class ButtonFaces : public e2e::ShopDay {
protected:
    void every_window(const std::function<void(ui::Form&)>& look);
    std::string shop_name;  // stored as the shop's name after the login
};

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
        // a screen reader says what the face says
        EXPECT_EQ(w->accessibleDescription(), caption);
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

// Opens every registered window in turn after the login, hands each one
// shown to `look`, and closes it again; every window is looked at.
void ButtonFaces::every_window(const std::function<void(ui::Form&)>& look) {
    start_program("Admin", admin_password_);
    // the documents' first numbers, without which the purchase windows
    // close, and a supplier, without which they ask for one first
    database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                "[Purcheses Return]) VALUES ('00001', '00001', '00001', '00001')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mill')");
    if (!shop_name.empty()) name_shop(shop_name);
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
        look(*f);
        ++looked_at;
        if (name != "frmmen") f->Unload();
        settle();
    }
    EXPECT_EQ(looked_at, int(ui::registered_forms().size()));
    boxes().clear();
}

TEST_F(ButtonFaces, EveryWindowShowsWholeCaptionsAndNoButtonOverAnother) { every_window(check_buttons); }

// A title or shop-name bar: a caption of 14 pt or more on a band of its own
// colour.
bool is_bar(const ui::Form& f, const ui::Control* c) {
    const auto* l = dynamic_cast<const ui::Label*>(c);
    return l && l->widget()->isVisible() && l->BackStyleOpaque() && l->BackColor() >= 0 && l->FontSize() >= 14 &&
           l->BackColor() != f.BackColor();
}

bool shows_picture(const ui::Control* c) {
    if (!c->widget() || !c->widget()->isVisible()) return false;
    if (const auto* i = dynamic_cast<const ui::Image*>(c)) return !i->picture().empty();
    if (const auto* b = dynamic_cast<const ui::CommandButton*>(c)) return !b->picture().empty();
    return false;
}

TEST_F(ButtonFaces, NoPictureOrOtherBarLiesOverATitleBar) {
    shop_name = "Corner Shop";
    int bars = 0;
    every_window([&](ui::Form& f) {
        for (const ui::Control* bar : f.controls()) {
            if (!is_bar(f, bar)) continue;
            ++bars;
            for (const ui::Control* c : f.controls()) {
                // two bars of different colours side by side meet at most on
                // the pixel their common edge rounds to (bands of one colour
                // read as one)
                if (c != bar && is_bar(f, c) && c->BackColor() != bar->BackColor()) {
                    const QRect common = in_window(bar->widget()) & in_window(c->widget());
                    EXPECT_TRUE(common.width() <= 1 || common.height() <= 1)
                        << f.Name() << ": " << c->Name() << " and " << bar->Name() << " overlap";
                }
                if (!shows_picture(c)) continue;
                const QRect both = in_window(bar->widget()) & in_window(c->widget());
                EXPECT_TRUE(both.isEmpty()) << f.Name() << ": " << c->Name() << " lies over " << bar->Name();
            }
        }
    });
    // the main window's and the report windows' bars were among them
    EXPECT_GT(bars, 20);
}

// Each shown column's header, on the lines it is shown on, fits the column
// between the header's margins, and the header is tall enough for them.
TEST_F(ButtonFaces, EveryListHeaderShowsItsWholeText) {
    int headers = 0;
    every_window([&](ui::Form& f) {
        for (const ui::Control* c : f.controls()) {
            const auto* lv = dynamic_cast<const ui::ListView*>(c);
            if (!lv || !lv->widget()->isVisible()) continue;
            const QHeaderView* h = static_cast<QTreeView*>(lv->widget())->header();
            if (h->isHidden()) continue;
            const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            const QFontMetricsF fm(h->font());
            for (int col = 0; col < h->count(); ++col) {
                if (h->isSectionHidden(col) || h->sectionSize(col) == 0) continue;
                const QString text = QString::fromStdString(lv->ColumnText(col + 1));
                if (text.trimmed().isEmpty()) continue;
                SCOPED_TRACE(f.Name() + "." + lv->Name() + " \"" + text.toStdString() + "\"");
                ++headers;
                const QStringList lines = h->model()->headerData(col, Qt::Horizontal).toString().split('\n');
                EXPECT_EQ(lines.join(' ').simplified(), text.simplified());
                for (const QString& line : lines)
                    EXPECT_LE(fm.horizontalAdvance(line), h->sectionSize(col) - 2 * margin) << line.toStdString();
                EXPECT_LE(fm.lineSpacing() * lines.size(), h->height() - 2 * margin + 1);
            }
        }
    });
    EXPECT_GT(headers, 100);
}

// Every number box shown that takes figures (a locked one shows what the
// window writes) shows the largest figure it takes whole, in its font,
// between its margins: a price box 999,999,999.99.
TEST_F(ButtonFaces, EveryNumberBoxShowsItsLargestFigureWhole) {
    int looked_at = 0;
    every_window([&](ui::Form& f) {
        for (const ui::Control* c : f.controls()) {
            const std::string largest = ui::largest_figure(*c);
            if (largest.empty() || !c->widget()->isVisible()) continue;
            if (auto* t = dynamic_cast<const ui::TextBox*>(c); t && t->Locked()) continue;
            QLineEdit* le = qobject_cast<QLineEdit*>(c->widget());
            if (!le)
                if (auto* cb = qobject_cast<QComboBox*>(c->widget())) le = cb->lineEdit();
            ASSERT_NE(le, nullptr) << f.Name() << "." << c->Name();
            ++looked_at;
            // the room QLineEdit lays its text out in: its contents less its
            // text margins and the two pixels it keeps on each side
            QStyleOptionFrame opt;
            opt.initFrom(le);
            opt.rect = le->rect();
            opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
            const QRect room = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le)
                                   .marginsRemoved(le->textMargins());
            const qreal wide = QFontMetricsF(le->font()).horizontalAdvance(QString::fromStdString(largest));
            EXPECT_LE(wide, room.width() - 4) << f.Name() << "." << c->Name() << " \"" << largest << "\" is "
                                              << wide << " px in " << room.width() - 4;
        }
    });
    EXPECT_GT(looked_at, 30);
}

}  // namespace
