/*
 * Works out this till's name, which is empty when the host name is needed but cannot be read.
 */
#include "form/core/till.h"

#include <unistd.h>

#include <cstdlib>

std::string till_name() {
    std::string name;
    if (const char* set = std::getenv("TAVRIN_TILL")) name = set;
    if (name.find_first_not_of(" \t") == std::string::npos) {
        // The last byte stays zero, so a cut-off name still ends.
        char host[256] = {0};
        name = gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string();
    }
    if (name.size() > 100) name.resize(100);
    return name;
}
