// tessera_manpage: writes tessera.6 from the option table that --help prints, so the two never differ.

#include <iostream>

#include "app/core/Cli.h"

#ifndef TESSERA_RELEASE_DATE
#define TESSERA_RELEASE_DATE ""
#endif

int main() {
    std::cout << tessera::ManPageText(TESSERA_VERSION_STRING, TESSERA_RELEASE_DATE);
    return 0;
}
