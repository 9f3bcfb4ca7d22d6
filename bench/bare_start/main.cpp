// The start case's measure: a bare Qt Widgets program showing one label,
// started as the benchmark starts the program. It prints "login <peak kB> 0"
// when its label is on the screen and ends, as `tavrin --until-login` does
// at its login window.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long peak_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

class EndAtShow : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!done_ && e->type() == QEvent::Show && o->objectName() == "label") {
            done_ = true;
            std::printf("login %ld 0\n", peak_kb());
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QApplication::exit(0); });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EndAtShow end;
    app.installEventFilter(&end);
    QLabel label("tavrin");
    label.setObjectName("label");
    label.show();
    return app.exec();
}
