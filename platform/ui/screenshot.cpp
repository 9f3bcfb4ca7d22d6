#include "platform/ui/screenshot.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "platform/rt/error.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {

bool screenshot(const std::string& form_name, const std::string& png_path, std::string& error) {
    if (!form_registered(form_name)) {
        error = "no window named " + form_name + "; the windows are:";
        for (const auto& name : registered_forms()) error.append(" ").append(name);
        return false;
    }
    set_test_mode(true);
    // a common shop screen, whatever the offscreen platform reports
    set_screen_size(1366, 768);
    try {
        Form& f = form_by_name(form_name);
        // a window may close itself while it loads or shows (nothing to
        // show it with): it is then deleted at the next pass of events, so
        // it is looked at only while it is still loaded
        const auto loaded = [w = &f] {
            const std::vector<Form*> all = loaded_forms();
            return std::find(all.begin(), all.end(), w) != all.end();
        };
        if (loaded() && !f.Visible()) f.Show();
        if (loaded()) QApplication::processEvents();
        if (!loaded()) {
            error = "the window " + form_name + " closed itself while loading";
            return false;
        }
        QPixmap pic = f.window()->grab();
        if (!pic.save(QString::fromStdString(png_path), "PNG")) {
            error = "cannot write " + png_path;
            return false;
        }
    } catch (const rt::Error& e) {
        error = e.description;
        return false;
    } catch (const ProgramEnded&) {
        error = "the window ended the program while loading";
        return false;
    }
    return true;
}

}  // namespace ui
