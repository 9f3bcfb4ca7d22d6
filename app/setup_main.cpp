// tavrin-setup: creates the shop database and registers its data source.
#include <iostream>
#include <string>
#include <vector>

#include "platform/db/shop.h"
#include "platform/rt/sanitizers.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return db::setup_command(args, std::cout, std::cerr);
}
