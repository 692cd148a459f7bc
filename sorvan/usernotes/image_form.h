// The picture window: one picture at the size of the window; an album picture with its keywords and comment, and the
// way to its race.
#pragma once

#include <QImage>

#include "platform/files.h"
#include "sorvan/store/album_index.h"
#include "sorvan/windows/tool_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace sorvan {

class TImageForm : public ToolWindow {
public:
    explicit TImageForm(const Services& services);

protected:
    // The picture's place within the user's folder, as UserPictureKey names it: an album picture, or a pasted one of
    // the card's sticky notes.
    void Load(const WindowContent& content) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowImage();
    void ShowKeywords(const std::vector<int>& chosen_numbers);
    std::vector<int> ChosenKeywords() const;
    bool IsChanged() const;
    bool HoldsPicture() const;
    bool GB_SaveClick();
    // Asks first, unless the user saves without asking. False when what was chosen couldn't be saved.
    // Closing, a failed save without asking leads to the question.
    bool SaveIfWanted(bool closing = false);

    QImage image_;
    std::optional<AlbumPicture> picture_;  // when it is one of the album's
    std::optional<FileStamp> stamp_;       // of the picture's file as it was shown

    QLabel* I_Image;
    QWidget* P_Keyword;
    QListWidget* LB_Keyword;
    QLineEdit* E_Comment;
    QToolButton* GB_Save;
    QToolButton* SB_Seiseki;
    QToolButton* SB_Denma;
    QLabel* L_Race;
};

}  // namespace sorvan
