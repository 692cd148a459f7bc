// ravelo_pictures FOLDER: draws the pictures of the replay program's track and runners into FOLDER.
#include <QDir>

#include <exception>
#include <iostream>

#include "tools/ravelo_pictures/pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ravelo_pictures FOLDER\n";
        return 2;
    }
    try {
        QDir().mkpath(argv[1]);
        ravelo::pictures::DrawTrackPictures(argv[1]);
        ravelo::pictures::DrawRunnerPictures(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
