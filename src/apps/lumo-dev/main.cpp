// lumo-dev: the developers' and designers' tool.
#include "devtools/LumoDev.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lumo::RunLumoDev(args, std::cout, std::cerr);
}
