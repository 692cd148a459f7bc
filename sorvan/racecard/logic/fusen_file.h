// The sticky notes and pasted pictures of a race under one layout, as the user's Fusen folder keeps them: a text
// file of the notes and the pictures' places, and a JPEG file for each picture.
//
//     FUSEN 1
//     N area x y width height       a note, followed by its text, each line marked with ">"
//     >first line
//     P area x y width height       a picture, whose file is numbered by its order among the pictures
#pragma once

#include <string>
#include <vector>

#include "sorvan/racecard/logic/overlay_place.h"
#include "sorvan/state/folders.h"

namespace sorvan {

inline constexpr int kFusenCount = 20;
inline constexpr int kAlbumCount = 10;

struct OverlayBox {
    OverlayAnchor Anchor;  // of the top left corner, with the fixed lines on
    int Width = 0;
    int Height = 0;
    bool operator==(const OverlayBox&) const = default;
};

struct FusenNote {
    OverlayBox Box;
    Text Note;  // lines end in LF
    bool operator==(const FusenNote&) const = default;
};

struct FusenPicture {
    OverlayBox Box;
    std::string Jpeg;
    bool operator==(const FusenPicture&) const = default;
};

struct FusenSet {
    std::vector<FusenNote> Notes;
    std::vector<FusenPicture> Pictures;
    // The file held more than this, or something else: it must not be saved over.
    bool Damaged = false;
    bool IsEmpty() const { return Notes.empty() && Pictures.empty(); }
};

Lines EncodeFusen(const FusenSet& set);
// What isn't whole is passed over and marks the set damaged, and no more than the pools hold is taken. The pictures
// have no bytes yet.
FusenSet DecodeFusen(const Lines& lines);

// Nothing is stored for a layout whose name can't be part of a file's name: saving anything under it fails. Throw
// FileError.
FusenSet LoadFusenFiles(const Folders& roots, TextView race_key, TextView layout_name);
// The pictures and the text that lists them all or none, then the files of pictures that have gone. An empty set
// leaves no files behind. A save that was killed is finished or undone by the next load or save, each whole.
void SaveFusenFiles(const Folders& roots, TextView race_key, TextView layout_name, const FusenSet& set);

}  // namespace sorvan
