#include "sorvan/usernotes/album_form.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/usernotes/note_list.h"
#include "sorvan/windows/album_entry.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/picture_file.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr int kCourseFolders = 11;
constexpr QSize kPreview{320, 240};

// The course box's index for a race: the ten courses by their codes, any other place as the last, その他.
int CourseIndex(const RaceKeyView& key) {
    return std::clamp(key.JyouCode().ToInt(kCourseFolders), 1, kCourseFolders) - 1;
}

// The folder of the course box's entry: "01"-"10" for the ten courses, "11" for the rest.
Text CourseFolder(int index) {
    return Format("{:02}", index + 1);
}

enum Column { kDate, kJyou, kRace, kName, kKyori, kNumber, kKeywords, kComment };

// Keywords by their numbers, joined; a number whose keyword has gone shows nothing.
Text KeywordText(const Lines& keywords, const std::vector<int>& numbers) {
    Text text;
    for (const int number : numbers) {
        if (number < 1 || number > std::ssize(keywords) || keywords[static_cast<std::size_t>(number - 1)].IsEmpty())
            continue;
        if (!text.IsEmpty()) text += " ";
        text += keywords[static_cast<std::size_t>(number - 1)];
    }
    return text;
}

Lines Row(const AlbumPicture& picture, const Lines& keywords) {
    const RaceKeyView key(picture.RaceKey);
    return {SlashedDate(key),
            Text(GetJyouName(key.JyouCode())),
            Format("{:2}R", key.RaceNum().ToInt()),
            picture.RaceLabel.TrimRight(),
            picture.Kyori > 0 ? Format("{}{}", GetTrackName(picture.TrackCode), picture.Kyori) : Text(),
            Format("{:02}", picture.Number),
            KeywordText(keywords, picture.Keywords),
            picture.Comment};
}

// The editor of the album's keywords, a row for each number. Its OK saves the list: one that can't be saved stays as
// it was typed.
class KeywordDialog : public QDialog {
public:
    KeywordDialog(QWidget* parent, const Lines& keywords, std::function<bool(const Lines&)> save)
        : QDialog(parent), table_(new QTableWidget(kAlbumKeywordCount, 1)), save_(std::move(save)) {
        setObjectName("KeywordDialog");
        setWindowTitle(ToQString("キーワード編集"_t));
        table_->setObjectName("SG_Keywords");
        table_->setItemDelegate(new LineEditDelegate(table_));
        table_->horizontalHeader()->hide();
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
        for (int row = 0; row < kAlbumKeywordCount; ++row) {
            const Text keyword = row < std::ssize(keywords) ? keywords[static_cast<std::size_t>(row)] : Text();
            table_->setItem(row, 0, new QTableWidgetItem(ToQString(keyword)));
        }
        auto* hint = new QLabel(ToQString("キーワードを消すと、その番号は空きになります。"_t));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(hint);
        layout->addWidget(table_);
        layout->addWidget(buttons);
        resize(360, 460);
    }
    void accept() override {
        if (save_(Typed())) QDialog::accept();
    }

private:
    // Without the empty rows after the last keyword.
    Lines Typed() const {
        Lines typed;
        for (int row = 0; row < kAlbumKeywordCount; ++row) typed.push_back(ToText(table_->item(row, 0)->text()).Trim());
        while (!typed.empty() && typed.back().IsEmpty()) typed.pop_back();
        return typed;
    }

    QTableWidget* table_;
    std::function<bool(const Lines&)> save_;
};

}  // namespace

TAlbumForm::TAlbumForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Album),
      BX_Year(MakePicker("BX_Year", 6)),
      BX_Jyou(MakePicker("BX_Jyou", 8)),
      BX_Keyword(MakePicker("BX_Keyword", 16)),
      SG_Album(new StringGrid),
      I_Preview(new QLabel) {
    setObjectName("AlbumForm");
    setWindowTitle(ToQString("アルバム"_t));
    setWindowIcon(GetIcon("album"));
    QWidget* strip = MakeMenuStrip("GP_AlbumMenu", 30);
    auto* row = static_cast<QBoxLayout*>(strip->layout());
    for (QWidget* box : std::initializer_list<QWidget*>{BX_Year, BX_Jyou, BX_Keyword}) row->addWidget(box);
    row->addSpacing(8);
    for (auto [name, caption, handler] : {std::tuple{"GB_Link", "画像リンク"_t, &TAlbumForm::GB_LinkClick},
                                          std::tuple{"GB_Delete", "削除"_t, &TAlbumForm::GB_DeleteClick},
                                          std::tuple{"GB_Keyword", "キーワード編集"_t, &TAlbumForm::GB_KeywordClick}}) {
        QToolButton* button = MakeSpeedButton(name, caption);
        row->addWidget(button);
        connect(button, &QAbstractButton::clicked, this,
                UnlessBusy(services.State, [this, handler] { (this->*handler)(); }));
    }
    for (int course = 0; course < kCourseFolders; ++course) {
        BX_Jyou->addItem(course < kCourseFolders - 1 ? ToQString(GetJyouName(CourseFolder(course)))
                                                     : ToQString("その他"_t));
    }
    SetUpList(*SG_Album, "SG_Album",
              {"日付"_t, "場"_t, "R"_t, "ﾚｰｽ名"_t, "距離"_t, "No"_t, "キーワード"_t, "コメント"_t}, services);
    SetColumnBytes(*SG_Album, services, {11, 5, 4, 8, 7, 3, 24, 30}, 6);
    UseListLook(*SG_Album, services);
    FillWithLastColumn(*SG_Album, SG_Album->fontMetrics().horizontalAdvance('0') * 30 + 6);
    I_Preview->setObjectName("I_Preview");
    I_Preview->setFixedSize(kPreview);
    I_Preview->setAlignment(Qt::AlignCenter);
    I_Preview->setStyleSheet("background: #f4f4f4; border: 1px solid #c0c0c0;");

    auto* body = new QWidget;
    QBoxLayout* columns = MakeTightLayout(*body, QBoxLayout::LeftToRight);
    columns->addWidget(SG_Album, 1);
    auto* side = new QVBoxLayout;
    side->setContentsMargins(6, 6, 6, 6);
    side->addWidget(I_Preview);
    side->addStretch();
    columns->addLayout(side);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(body, 1);
    Enlarge({.FontPrefixes = "BX_ SG_", .SizePrefixes = "BX_ GP_", .Keep = {"I_Preview"}});
    resize(1000, 520);

    const AppState& state = services.State;
    ConnectChoice(*BX_Year, state, [this] { SetAlbumList(); });
    ConnectChoice(*BX_Jyou, state, [this] { SetAlbumList(); });
    ConnectChoice(*BX_Keyword, state, [this] { ShowPictures(ChosenFile()); });
    connect(SG_Album, &StringGrid::Clicked, this, [this](GridCell) { ShowPreview(); });
    const auto open_chosen = [this](GridCell cell) {
        const AlbumPicture* picture = Chosen();
        if (services_.State.IsBusy() || !SG_Album->IsData(cell) || picture == nullptr) return;
        services_.Windows.OpenWindow({SubWindowKind::Image, services_.Store.Paths().UserPictureKey(picture->File)});
    };
    connect(SG_Album, &StringGrid::DoubleClicked, this,
            [open_chosen](const GridMouse& mouse) { open_chosen(mouse.Cell); });
    // Enter opens the chosen picture as a double click does, so that one is opened without the mouse.
    SG_Album->SetKeyHook([this, open_chosen](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        open_chosen(SG_Album->Current());
        return true;
    });
}

void TAlbumForm::Load(const WindowContent& content) {
    // Browsing goes on where it was when the album is shown again, as after a picture's window saved.
    const bool browsing = races_.empty() && BX_Year->count() > 0;
    const QString browsed_year = BX_Year->currentText();
    const int browsed_course = BX_Jyou->currentIndex();
    races_ = content.RaceData;
    const StorePaths& paths = services_.Store.Paths();
    ReportFileErrors([&] { keywords_ = ReadAlbumKeywords(paths); });
    ShowKeywords();
    ListYears();
    BX_Jyou->setEnabled(races_.empty());
    if (!races_.empty()) {
        const RaceKeyView first(races_.front());
        // The box, greyed, names the race's year even where the album has no picture of it yet.
        const QString year = ToQString(first.Year());
        if (BX_Year->findText(year) < 0) BX_Year->addItem(year);
        BX_Year->setCurrentText(year);
        BX_Jyou->setCurrentIndex(CourseIndex(first));
    } else if (browsing && BX_Year->findText(browsed_year) >= 0) {
        BX_Year->setCurrentIndex(BX_Year->findText(browsed_year));
        BX_Jyou->setCurrentIndex(browsed_course);
    } else if (BX_Year->count() > 0) {
        // The first course of the newest year that has pictures.
        ReportFileErrors([&] {
            for (int course = 0; course < kCourseFolders; ++course) {
                if (ListAlbumFolder(paths, ToText(BX_Year->currentText()), CourseFolder(course)).empty()) continue;
                BX_Jyou->setCurrentIndex(course);
                break;
            }
        });
    }
    SetAlbumList();
}

void TAlbumForm::ListYears() {
    BX_Year->clear();
    for (const Text& year : ListAlbumYears(services_.Store.Paths())) BX_Year->addItem(ToQString(year));
    BX_Year->setEnabled(races_.empty() && BX_Year->count() > 0);
}

void TAlbumForm::ShowKeywords() {
    const QVariant chosen = BX_Keyword->currentData();
    BX_Keyword->clear();
    BX_Keyword->addItem(ToQString("全てのキーワード"_t), 0);
    for (int number = 1; const Text& keyword : keywords_) {
        if (!keyword.IsEmpty()) BX_Keyword->addItem(ToQString(keyword), number);
        ++number;
    }
    BX_Keyword->setCurrentIndex(std::max(BX_Keyword->findData(chosen), 0));
}

void TAlbumForm::SetAlbumList() {
    const BusyScope busy(services_.State);
    const Path chosen = ChosenFile();  // before the list that it points into goes
    const StorePaths& paths = services_.Store.Paths();
    // Pictures that can't be listed now leave none of the choice before.
    shown_.clear();
    all_.clear();
    ReportFileErrors([&] {
        if (!races_.empty()) {
            all_ = ListAlbumPictures(paths, races_);
        } else {
            const Text course = CourseFolder(BX_Jyou->currentIndex());
            all_ = BX_Year->count() == 0 ? std::vector<AlbumPicture>()
                                         : ListAlbumFolder(paths, ToText(BX_Year->currentText()), course);
        }
    });
    ShowPictures(chosen);
}

void TAlbumForm::ShowPictures(const Path& chosen) {
    const int top = SG_Album->TopRow();
    const int keyword = BX_Keyword->currentData().toInt();
    shown_.clear();
    for (const AlbumPicture& picture : all_) {
        if (keyword <= 0 || std::ranges::find(picture.Keywords, keyword) != picture.Keywords.end())
            shown_.push_back(&picture);
    }
    std::vector<Lines> rows;
    for (const AlbumPicture* picture : shown_) rows.push_back(Row(*picture, keywords_));
    ShowListRows(*SG_Album, std::move(rows));
    if (shown_.empty()) SG_Album->SetCell(kKeywords, 1, "画像はありません"_t);  // in a column that holds it whole
    findChild<QToolButton*>("GB_Delete")->setEnabled(!shown_.empty());
    const auto kept = std::ranges::find_if(
        shown_, [&chosen](const AlbumPicture* picture) { return !chosen.empty() && picture->File == chosen; });
    if (kept == shown_.end()) {
        SG_Album->SetRow(1);
    } else {
        SG_Album->KeepTopRow(top);
        SG_Album->SetRow(static_cast<int>(kept - shown_.begin()) + 1);
    }
    ShowPreview();
}

const AlbumPicture* TAlbumForm::Chosen() const {
    const std::size_t index = static_cast<std::size_t>(SG_Album->Row() - 1);
    return index < shown_.size() ? shown_[index] : nullptr;
}

Path TAlbumForm::ChosenFile() const {
    const AlbumPicture* picture = Chosen();
    return picture != nullptr ? picture->File : Path();
}

void TAlbumForm::ShowPreview() {
    const AlbumPicture* picture = Chosen();
    I_Preview->clear();
    if (picture == nullptr) return;
    const JpegPicture read = [&] {
        try {
            return ReadJpegFile(picture->File);
        } catch (const FileError& error) {
            return JpegPicture{.Error = JpegError::Damaged, .Detail = error.what()};
        }
    }();
    if (read.Error != JpegError::None) return I_Preview->setText(ToQString("画像を読み込めません。"_t));
    I_Preview->setPixmap(QPixmap::fromImage(
        ScaledPicture(read.Image, kPreview - QSize(4, 4), I_Preview->devicePixelRatioF(), Qt::KeepAspectRatio)));
}

void TAlbumForm::GB_LinkClick() {
    AppState& state = services_.State;
    const Text race_line = state.AlbumRaceKey.IsEmpty() ? Text() : services_.Store.GetRecord("RA", state.AlbumRaceKey);
    if (race_line.IsEmpty()) return ShowMessage("画像をリンクするレースの成績ウインドウを開いて下さい。"_t);
    const QString file = QFileDialog::getOpenFileName(this, ToQString("画像リンク"_t), {},
                                                      ToQString("画像 (*.jpg *.jpeg *.png *.bmp)"_t));
    if (file.isEmpty()) return;
    std::optional<QImage> image;
    // A file that is there but can't be read is named, as any file error is.
    if (!ReportFileErrors([&] { image = ReadPictureFile(file); })) return;
    if (!image) return ShowMessage("画像ファイルを読み込めません。"_t);
    const bool linked = AddToAlbum(state, services_.Store.Paths(), race_line, *image);
    if (linked && races_.empty()) ListYearsAfterLink(RaceLine(race_line).RaceKey());
    SetAlbumList();
}

// While browsing, the year box follows the album: a picture of a new year brings that year in, and an album that had
// no year to show turns to the picture's year and course, so that the picture just linked is listed.
void TAlbumForm::ListYearsAfterLink(TextView race_key) {
    const RaceKeyView key(race_key);
    const bool had_none = BX_Year->count() == 0;
    const QString shown = had_none ? ToQString(key.Year()) : BX_Year->currentText();
    ListYears();
    BX_Year->setCurrentIndex(std::max(BX_Year->findText(shown), 0));
    if (had_none) BX_Jyou->setCurrentIndex(CourseIndex(key));
}

void TAlbumForm::GB_DeleteClick() {
    const AlbumPicture* picture = Chosen();
    if (picture == nullptr || !AskYesNo("選択した画像を削除しますか？"_t, Answer::No)) return;
    if (!RemoveFile(picture->File)) ShowMessage(Format("画像を削除できません。\n{}", ToText(picture->File)));
    SetAlbumList();
}

// The keywords keep their numbers, which the pictures hold: one that is emptied leaves its number unused.
void TAlbumForm::GB_KeywordClick() {
    // Read afresh: a list that couldn't be read when the window opened would be written over with blanks.
    if (!ReportFileErrors([&] { keywords_ = ReadAlbumKeywords(services_.Store.Paths()); })) return;
    KeywordDialog dialog(this, keywords_, [this](const Lines& typed) {
        return ReportFileErrors([&] { SaveAlbumKeywords(services_.Store.Paths(), typed); });
    });
    if (dialog.exec() != QDialog::Accepted) return;
    keywords_ = ReadAlbumKeywords(services_.Store.Paths());
    ShowKeywords();
    ShowPictures(ChosenFile());
    services_.Windows.RequestReload(SubWindowKind::Image);
}

}  // namespace sorvan
