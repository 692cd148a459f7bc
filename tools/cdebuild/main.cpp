// cdebuild FOLDER SOURCE...: turns layout sources into .cde files, and lists them in CDEList.dat in the given order.
#include <iostream>
#include <span>

#include "common/racecard/cde_file.h"
#include "tools/cdebuild/layout_source.h"

int main(int argc, char* argv[]) {
    using namespace sorvan;
    if (argc < 3) {
        std::cerr << "usage: cdebuild FOLDER SOURCE...\n";
        return 2;
    }
    try {
        const Path folder = argv[1];
        Lines list;
        for (const char* source : std::span(argv + 2, argv + argc)) {
            const CdeLayout layout = ReadLayoutSource(source);
            list.push_back(layout.LayoutHeader.Name + ".cde");
            SaveLayoutFile(folder / ToPath(list.back()), layout);
        }
        SaveLines(folder / "CDEList.dat", list);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
