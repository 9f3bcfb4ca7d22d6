// Links with the report engine and the layers below it only, no window: the
// platform libraries must not reach up into the windows. Building this
// program is the check; running it lays out a report from a template given
// on the command line.
#include <cstdio>

#include "platform/report/engine.h"

int main(int argc, char** argv) {
    if (argc < 2) return 0;
    report::ReportEngine engine;
    engine.report_file = argv[1];
    try {
        (void)engine.build();
    } catch (...) {
        return 1;
    }
    std::puts("built");
    return 0;
}
