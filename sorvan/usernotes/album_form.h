// The photo album: the pictures of a year and course, or of the races that a window asked for, with their keywords;
// linking a picture file to a race, and deleting pictures.
#pragma once

#include "sorvan/store/album_index.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;
class QLabel;

namespace sorvan {

class TAlbumForm : public ToolWindow {
public:
    explicit TAlbumForm(const Services& services);

protected:
    // Without races, the year and course browsed before, or else the first course with pictures of the newest year.
    void Load(const WindowContent& content) override;

private:
    // The years that the album holds pictures of, to browse: while races were asked for, the box only shows theirs.
    void ListYears();
    void SetAlbumList();
    // The picture `chosen` stays chosen, where it was in view, while the list shows it.
    void ShowPictures(const Path& chosen);
    void ShowPreview();
    const AlbumPicture* Chosen() const;
    Path ChosenFile() const;
    void GB_LinkClick();
    void ListYearsAfterLink(TextView race_key);
    void GB_DeleteClick();
    void GB_KeywordClick();
    void ShowKeywords();

    Lines races_;  // those asked for; empty while browsing
    std::vector<AlbumPicture> all_;
    std::vector<const AlbumPicture*> shown_;
    Lines keywords_;

    QComboBox* BX_Year;
    QComboBox* BX_Jyou;
    QComboBox* BX_Keyword;
    StringGrid* SG_Album;
    QLabel* I_Preview;
};

}  // namespace sorvan
