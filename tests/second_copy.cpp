#include "DModuleWin.h"

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>

// Another copy of the program for the tests of a second start: starts the
// data module on the data file XDG_DATA_HOME leads to, prints whether it
// opened it, and keeps it open until its standard input closes. Messages
// go to the standard error.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TDModule module;
    std::puts(module.IsConnected() ? "open" : "refused");
    std::fflush(stdout);
    std::string line;
    while (module.IsConnected() && std::getline(std::cin, line)) {
    }
    return 0;
}
