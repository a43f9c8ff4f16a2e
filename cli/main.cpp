#include "VelunCli.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunVelunCli(argc, argv, std::cin, std::cout, std::cerr);
}
