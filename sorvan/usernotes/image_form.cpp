#include "sorvan/usernotes/image_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/text/race_name.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/usernotes/note_list.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

Text ErrorText(const JpegPicture& picture) {
    switch (picture.Error) {
        case JpegError::TooLarge: return "画像が大きすぎるため、表示できません。"_t;
        case JpegError::Failed: return "画像を表示するためのメモリが足りません。"_t;
        default: return "画像ファイルが壊れているため、表示できません。"_t;
    }
}

// An album picture is named by its race key and number, in a folder of its year and course.
std::optional<AlbumPicture> FindAlbumPicture(const StorePaths& paths, const Path& file) {
    const Text name = ToText(file.filename());
    // As the album lists them: a copy from Windows may spell the extension in capitals.
    if (name.Length() != kRaceKeyLength + 6 || CompareIgnoringCase(name.Right(4), ".jpg") != 0) return std::nullopt;
    const Text race_key = name.Left(kRaceKeyLength);
    const CheckedPath folder = paths.AlbumFolder(race_key);
    if (!folder || *folder != file.parent_path()) return std::nullopt;
    for (AlbumPicture& picture : ListAlbumPictures(paths, {race_key})) {
        if (picture.File == file) return std::move(picture);
    }
    return std::nullopt;
}

}  // namespace

TImageForm::TImageForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Image),
      I_Image(new QLabel),
      P_Keyword(new QWidget),
      LB_Keyword(new QListWidget),
      E_Comment(new LineEdit),
      GB_Save(MakeSpeedButton("GB_Save", "保存"_t)),
      SB_Seiseki(MakeSpeedButton("SB_Seiseki", "成績"_t, "seiseki")),
      SB_Denma(MakeSpeedButton("SB_Denma", "出馬表"_t, "denma")),
      L_Race(new QLabel) {
    setObjectName("ImageForm");
    setWindowTitle(ToQString("画像"_t));
    setWindowIcon(GetIcon("album"));
    QWidget* strip = MakeMenuStrip("GP_ImageMenu", 30);
    auto* row = static_cast<QBoxLayout*>(strip->layout());
    row->addWidget(SB_Seiseki);
    row->addWidget(SB_Denma);
    row->addSpacing(8);
    row->addWidget(L_Race);
    L_Race->setObjectName("L_Race");
    L_Race->setTextFormat(Qt::PlainText);  // the race's name comes from the data or the album's index
    I_Image->setObjectName("I_Image");
    I_Image->setAlignment(Qt::AlignCenter);
    I_Image->setMinimumSize(160, 120);
    I_Image->setStyleSheet("background: #202020; color: white;");

    P_Keyword->setObjectName("P_Keyword");
    P_Keyword->setFixedWidth(200);
    auto* side = new QVBoxLayout(P_Keyword);
    side->setContentsMargins(6, 6, 6, 6);
    side->addWidget(new QLabel(ToQString("キーワード"_t)));
    LB_Keyword->setObjectName("LB_Keyword");
    side->addWidget(LB_Keyword, 1);
    side->addWidget(new QLabel(ToQString("コメント"_t)));
    E_Comment->setObjectName("E_Comment");
    side->addWidget(E_Comment);
    side->addWidget(GB_Save);

    auto* body = new QWidget;
    QBoxLayout* columns = MakeTightLayout(*body, QBoxLayout::LeftToRight);
    columns->addWidget(I_Image, 1);
    columns->addWidget(P_Keyword);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(body, 1);
    Enlarge({.FontPrefixes = "L_ LB_ E_", .SizePrefixes = "GP_", .Keep = {"P_Keyword", "I_Image"}});
    resize(800, 560);

    const AppState& state = services.State;
    connect(GB_Save, &QAbstractButton::clicked, this, UnlessBusy(state, [this] { GB_SaveClick(); }));
    connect(SB_Seiseki, &QAbstractButton::clicked, this, UnlessBusy(state, [this] {
                if (picture_) services_.Windows.OpenWindow({SubWindowKind::Seiseki, picture_->RaceKey});
            }));
    connect(SB_Denma, &QAbstractButton::clicked, this, UnlessBusy(state, [this] {
                if (picture_) services_.Windows.OpenRaceCard({.RaceKey = picture_->RaceKey});
            }));
}

void TImageForm::Load(const WindowContent& content) {
    const Path file = services_.Store.Paths().UserPicture(content.LinkData);
    // Shown again, as after the album's keywords were edited, the picture keeps what was chosen and typed for it.
    if (picture_ && IsChanged() && picture_->File == file) return ShowKeywords(ChosenKeywords());
    if (!SaveIfWanted()) return;
    image_ = {};
    I_Image->clear();  // a picture that can't be read leaves nothing of the one shown before
    picture_.reset();
    stamp_ = GetFileStamp(file);
    ReportFileErrors([&] {
        const JpegPicture read = ReadJpegFile(file);
        if (read.Error != JpegError::None) {
            // A picture deleted since it was listed is missing, not damaged.
            I_Image->setText(ToQString(FileExists(file) ? ErrorText(read) : Text("画像ファイルが見つかりません。"_t)));
        } else {
            image_ = read.Image;
        }
        picture_ = FindAlbumPicture(services_.Store.Paths(), file);
    });
    setWindowTitle(ToQString(Format("画像 - {}", ToText(file.filename()))));
    ShowImage();

    P_Keyword->setVisible(picture_.has_value());
    SB_Seiseki->setEnabled(picture_.has_value() && services_.Windows.CanOpen(SubWindowKind::Seiseki));
    SB_Denma->setEnabled(picture_.has_value() && RaceKeyView(picture_->RaceKey).IsChuo());
    L_Race->clear();
    LB_Keyword->clear();
    if (!picture_) return;
    const Text race_line = services_.Store.GetRecord("RA", picture_->RaceKey);
    const RaceKeyView key(picture_->RaceKey);
    L_Race->setText(ToQString(Format(
        "{}/{}/{} {}", key.Year(), key.Month().ToInt(), key.Day().ToInt(),
        race_line.IsEmpty() ? picture_->RaceLabel.TrimRight() : GetRaceNameShort(race_line, {.WithGrade = true}))));
    ShowKeywords(picture_->Keywords);
    E_Comment->setText(ToQString(picture_->Comment));
}

// The album's keywords by their numbers, with those chosen checked.
void TImageForm::ShowKeywords(const std::vector<int>& chosen_numbers) {
    const QSignalBlocker quiet(LB_Keyword);
    LB_Keyword->clear();
    Lines keywords;
    ReportFileErrors([&] { keywords = ReadAlbumKeywords(services_.Store.Paths()); });
    int last = static_cast<int>(keywords.size());
    for (const int number : chosen_numbers) last = std::max(last, number);
    for (int number = 1; number <= last; ++number) {
        const Text keyword = number <= std::ssize(keywords) ? keywords[static_cast<std::size_t>(number - 1)] : Text();
        const bool chosen = std::ranges::find(chosen_numbers, number) != chosen_numbers.end();
        // A number whose keyword has gone is offered only while the picture still holds it.
        if (keyword.IsEmpty() && !chosen) continue;
        auto* item = new QListWidgetItem(
            ToQString(keyword.IsEmpty() ? Format("{:02}（削除されたキーワード）", number) : keyword), LB_Keyword);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, number);
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<int> TImageForm::ChosenKeywords() const {
    std::vector<int> numbers;
    for (int row = 0; row < LB_Keyword->count(); ++row) {
        const QListWidgetItem* item = LB_Keyword->item(row);
        if (item->checkState() == Qt::Checked) numbers.push_back(item->data(Qt::UserRole).toInt());
    }
    return numbers;
}

void TImageForm::ShowImage() {
    if (image_.isNull()) return;
    I_Image->setPixmap(
        QPixmap::fromImage(ScaledPicture(image_, I_Image->size(), I_Image->devicePixelRatioF(), Qt::KeepAspectRatio)));
}

void TImageForm::resizeEvent(QResizeEvent* event) {
    ToolWindow::resizeEvent(event);
    ShowImage();
}

bool TImageForm::GB_SaveClick() {
    if (!picture_) return true;
    if (!HoldsPicture()) {
        ShowMessage("画像が削除されたか、差し替えられたため、キーワードとコメントを保存できません。"_t);
        return false;
    }
    const BusyScope busy(services_.State);
    AlbumPicture changed = *picture_;
    changed.Keywords = ChosenKeywords();
    changed.Comment = ToText(E_Comment->text());
    Text refusal;
    if (!ReportFileErrors([&] { refusal = SetAlbumKeywords(services_.Store.Paths(), changed); })) return false;
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    picture_ = std::move(changed);
    services_.Windows.RequestReload(SubWindowKind::Album);
    return true;
}

// A picture deleted from the album has left its number to the next one linked to the race, which must take nothing
// of what was chosen here.
bool TImageForm::HoldsPicture() const {
    return picture_ && stamp_ && GetFileStamp(picture_->File) == stamp_;
}

// Keywords checked and unchecked again, or a comment typed and given back, are no change.
bool TImageForm::IsChanged() const {
    if (!HoldsPicture()) return false;
    std::vector<int> stored = picture_->Keywords;
    std::erase_if(stored, [](int number) { return number < 1; });  // never offered
    std::ranges::sort(stored);
    stored.erase(std::ranges::unique(stored).begin(), stored.end());
    return ChosenKeywords() != stored || ToText(E_Comment->text()) != picture_->Comment;
}

bool TImageForm::SaveIfWanted(bool closing) {
    const auto& ask = closing ? SaveIfWantedOnClosing : sorvan::SaveIfWanted;
    return ask(services_.State.Settings, IsChanged(), "キーワードとコメントを保存しますか？"_t,
               [this] { return GB_SaveClick(); });
}

void TImageForm::closeEvent(QCloseEvent* event) {
    if (!SaveIfWanted(true)) return event->ignore();  // what was chosen stays
    ToolWindow::closeEvent(event);
}

}  // namespace sorvan
