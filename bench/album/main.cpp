// album-list: the pictures of a year at one course, 3,000 of them with their records, against listing their folder and
// reading its index once.
#include <benchmark/benchmark.h>

#include "bench/harness.h"
#include "sorvan/store/album_index.h"
#include "sorvan/store/store_paths.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr int kDays = 25;
constexpr int kRaces = 12;
constexpr int kPicturesEach = 10;

// Each race's pictures and records, written as the album writes them, without the pictures' contents.
void FillAlbum(const StorePaths& paths) {
    Lines index{Text()};
    for (int day = 1; day <= kDays; ++day) {
        for (int race = 1; race <= kRaces; ++race) {
            const Text race_key =
                Format("2024{:02}{:02}05010{}{:02}", 1 + day / 10, 1 + day % 10 * 2, day % 8 + 1, race);
            MakeFolders(*paths.AlbumFolder(race_key));
            for (int number = 0; number < kPicturesEach; ++number) {
                const Text key = race_key.View().Field(5, 4) + race_key.View().Field(15, 2) + Format("{:02}", number);
                index.front() += key + "*";
                index.push_back(key + "ｼﾞｬﾊﾟﾝ112400999A01"_t + Format("{:02}", number % 3 + 1) + "//直線で先頭"_t);
                SaveFile(*paths.AlbumPicture(race_key, number), "", SaveMode::Deferred);
            }
        }
    }
    SaveLines(*paths.AlbumIndex("2024010105010101"), index);
    SyncSavedFiles();
}

Comparison MeasureList() {
    const TempFolder program;
    Folders folders = Folders::ForProgram(program.Root());
    folders.UserFolder = program / "User";
    const StorePaths paths(folders);
    FillAlbum(paths);
    const std::vector<AlbumPicture> pictures = ListAlbumFolder(paths, "2024", "05");
    if (pictures.size() != kDays * kRaces * kPicturesEach ||
        std::ranges::any_of(pictures, [](const AlbumPicture& picture) { return picture.Keywords.size() != 2; })) {
        throw std::runtime_error("the album isn't listed with its records");
    }
    const Path folder = *paths.AlbumFolder("2024010105010101");
    const Path index = *paths.AlbumIndex("2024010105010101");
    return Compare({[&] { benchmark::DoNotOptimize(ListAlbumFolder(paths, "2024", "05")); }}, {[&] {
                       benchmark::DoNotOptimize(GetFileList(folder, "*.jpg"));
                       benchmark::DoNotOptimize(ReadLines(index));
                   }},
                   11);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    return sorvan::RunBenchmarks(argc, argv, {{"album-list", 5, sorvan::MeasureList}});
}
