#include "platform/process.h"
#include "sorvanprint/program.h"

int main(int argc, char** argv) {
    return sorvanprint::RunSorvanPrint(argc, argv, sorvan::ExecutableFolder());
}
