#include "platform/process.h"
#include "sorvan/shell/program.h"

int main(int argc, char** argv) {
    return sorvan::RunSorvan(argc, argv, sorvan::ExecutableFolder());
}
