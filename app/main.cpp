// The program: starts the run time, opens the data source and shows the
// first window.
#include <QApplication>
#include <QLabel>

#include "form/core/Module1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tavrin");
    install_error_reporter();
    QLabel placeholder(db_connect() ? "tavrin: database open" : "tavrin: no database");
    placeholder.resize(400, 120);
    placeholder.show();
    return app.exec();
}
