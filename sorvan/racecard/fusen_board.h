// The user's sticky notes and pasted pictures on the card: pools of 20 notes and 10 pictures over the card's page,
// each anchored to its place of the card. They are kept for each race and layout.
#pragma once

#include <QObject>
#include <QPixmap>

#include <array>
#include <deque>
#include <optional>

#include "sorvan/racecard/logic/fusen_file.h"
#include "sorvan/windows/services.h"

class QPlainTextEdit;

namespace sorvan {

class CardView;
class OverlayFrame;

// What the card's menu offers of the notes.
struct FusenMenuState {
    bool NoteCurrent = false;
    bool PictureCurrent = false;
    bool AnyPicture = false;
};

class FusenBoard : public QObject {
    Q_OBJECT

public:
    FusenBoard(const Services& services, CardView& page);
    ~FusenBoard() override;

    // Replaces what the board holds with the notes stored for the race and layout. A file that can't be read, or isn't
    // whole, is said and left as it is: the race takes no notes under that layout then. Throws FileError.
    void LoadFusen(TextView race_key, TextView layout_name, bool kotei);
    // Only when something has changed. Throws FileError.
    void SaveFusen();
    // Takes all overlays off, unsaved.
    void Clear();
    // After the card has scrolled or been laid out anew.
    void SetFusenPos();
    // The fixed lines have been switched; the anchors follow.
    void KoteiSwitched(bool kotei);

    // At a point of the page. Both say so when the pool is used up.
    void AddFusen(QPoint page_point);
    void AddFusen();  // where the card begins
    void PasteImage(const QImage& image, QPoint page_point);
    void PasteFromClipboard();
    void DeleteFusen();
    void DeleteImage();

    FusenMenuState MenuState() const;
    void ForgetCurrent();
    int UsedNotes() const;
    int UsedPictures() const;
    const Text& LayoutName() const { return layout_name_; }
    // What a note in use says; while it is being written, what its editor holds.
    Text NoteText(int index) const;

signals:
    void CurrentChanged();
    // A note or a picture wants the card's menu.
    void MenuRequested(QPoint global_position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct NoteSlot {
        OverlayFrame* Panel = nullptr;
        QPlainTextEdit* Edit = nullptr;  // shown while the note is being written
        bool Used = false;
        OverlayBox Box;
        Text Note;
    };
    struct PictureSlot {
        OverlayFrame* Panel = nullptr;
        bool Used = false;
        OverlayBox Box;
        std::string Jpeg;
    };

    void MakeNote(int index);
    void MakePicture(int index);
    void Place(OverlayFrame& panel, const OverlayBox& box);
    void Place(OverlayFrame& panel, const OverlayBox& box, const OverlayPage& view);
    OverlayBox BoxAt(QPoint page_point, QSize size) const;
    void Dropped(OverlayFrame& panel, OverlayBox& box);
    void SetCurrent(std::optional<int> note, std::optional<int> picture);
    void UseNote(int index, const FusenNote& note);
    void StartEditing(int index);
    void FinishEditing(int index);
    // A picture that can't be shown keeps its bytes and says so, until the user deletes it.
    void UsePicture(int index, OverlayBox box, std::string jpeg, const std::optional<QPixmap>& picture);
    // False, after saying so, while the stored notes are kept from being saved over.
    bool MayChange() const;
    // The picture of a JPEG, decoded again only when it isn't among those shown lately; nullopt when it is damaged.
    std::optional<QPixmap> Decoded(const std::string& jpeg);
    // Takes fixed_extent_ from the card while its fixed lines are on and it has some.
    void MeasureFixedLines();
    // The anchor for the card with its fixed lines on, or off.
    OverlayAnchor Converted(OverlayAnchor anchor, bool kotei) const;
    FusenSet Collect() const;
    QPoint StartingPoint() const;
    void OpenPicture(int index);

    const Services services_;
    CardView& page_;
    std::array<NoteSlot, kFusenCount> FusenPanel;
    std::array<PictureSlot, kAlbumCount> AlbumPanel;
    Text race_key_;
    Text layout_name_;
    Text kept_file_;  // the notes file that couldn't be read, or wasn't whole; empty when there is none
    bool kotei_ = true;
    int fixed_extent_ = 0;     // of the fixed lines when they were last shown for the race and layout
    bool FusenVisible = true;  // the overlays of each kind can be switched off together
    bool AlbumVisible = true;
    bool FusenChanged = false;
    std::optional<int> FusenCurrent;
    std::optional<int> AlbumCurrent;

    // The pictures decoded lately, the newest first, so that going back to a race shows its pictures at once. Two
    // races' worth; a picture is known by its bytes, so a changed file is decoded anew.
    struct DecodedPicture {
        std::string Jpeg;
        QPixmap Picture;
    };
    static constexpr std::size_t kDecodedKept = 2 * kAlbumCount;
    std::deque<DecodedPicture> decoded_;
};

}  // namespace sorvan
