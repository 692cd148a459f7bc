#include "sorvan/racecard/fusen_board.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>

#include <algorithm>

#include "platform/jpeg/jpeg_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/note_edit.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/card_view.h"
#include "sorvan/store/store_paths.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/picture_file.h"

namespace sorvan {

// A panel over the card that the user moves by dragging it and resizes by its lower right corner.
class OverlayFrame : public QFrame {
public:
    OverlayFrame(QWidget* parent, const char* name) : QFrame(parent) {
        setObjectName(name);
        setFrameShape(QFrame::NoFrame);
        setMouseTracking(true);
        hide();
    }

    std::function<void()> Pressed;
    std::function<void()> Dropped;  // moved or resized
    std::function<void()> DoubleClicked;
    std::function<void()> Clicked;  // let go without moving
    std::function<void(QPoint)> MenuAsked;
    QPixmap Picture;
    // A note shows its text itself while it isn't being written: an editor for each would slow the card down.
    QString Words;
    QFont WordsFont;
    QColor Ink;
    bool ShowsWords = false;

protected:
    static constexpr int kCorner = 12;
    // A panel is resized within these, and dragged no farther out than to leave this much of it on the page.
    static constexpr QSize kSmallest{40, 24};
    static constexpr int kLargestSide = 1200;
    static constexpr int kLeftInView = 16;

    bool IsCorner(QPoint point) const { return point.x() >= width() - kCorner && point.y() >= height() - kCorner; }

    void mousePressEvent(QMouseEvent* event) override {
        raise();
        if (Pressed) Pressed();
        if (event->button() == Qt::RightButton) {
            if (MenuAsked) MenuAsked(event->globalPosition().toPoint());
            return;
        }
        if (event->button() != Qt::LeftButton) return;
        drag_ = Drag{IsCorner(event->position().toPoint()), event->globalPosition().toPoint(), geometry(), false};
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!drag_) {
            setCursor(IsCorner(event->position().toPoint()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
            return;
        }
        const QPoint moved = event->globalPosition().toPoint() - drag_->Start;
        QRect bounds = drag_->Geometry;
        if (drag_->Resizing) {
            bounds.setSize({std::clamp(bounds.width() + moved.x(), kSmallest.width(), kLargestSide),
                            std::clamp(bounds.height() + moved.y(), kSmallest.height(), kLargestSide)});
        } else {
            const QSize room = parentWidget()->size();
            bounds.moveTopLeft({std::clamp(bounds.left() + moved.x(), 0, std::max(0, room.width() - kLeftInView)),
                                std::clamp(bounds.top() + moved.y(), 0, std::max(0, room.height() - kLeftInView))});
        }
        drag_->Changed = drag_->Changed || bounds != geometry();
        setGeometry(bounds);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        const std::optional<Drag> drag = std::exchange(drag_, std::nullopt);
        if (drag && drag->Changed && Dropped) Dropped();
        if (drag && !drag->Changed && Clicked) Clicked();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        drag_.reset();
        if (DoubleClicked) DoubleClicked();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!Picture.isNull()) {
            const qreal density = devicePixelRatioF();
            if (scaled_.size() != (QSizeF(size()) * density).toSize() || scaled_from_ != Picture.cacheKey()) {
                scaled_ = QPixmap::fromImage(ScaledPicture(Picture.toImage(), size(), density, Qt::IgnoreAspectRatio));
                scaled_from_ = Picture.cacheKey();
            }
            painter.drawPixmap(0, 0, scaled_);
        } else {
            painter.setPen(QColor(200, 180, 80));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (ShowsWords) {
            painter.setFont(WordsFont);
            painter.setPen(Ink);
            painter.drawText(rect().adjusted(6, 10, -4, -6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Words);
        }
        painter.setPen(QColor(128, 128, 128));
        for (int i = 3; i < kCorner; i += 3) painter.drawLine(width() - i, height() - 2, width() - 2, height() - i);
    }

private:
    struct Drag {
        bool Resizing;
        QPoint Start;
        QRect Geometry;
        bool Changed;
    };
    std::optional<Drag> drag_;
    QPixmap scaled_;
    qint64 scaled_from_ = 0;  // the picture that scaled_ was made of
};

namespace {

constexpr int kStrip = 9;  // the note's handle along its top
constexpr QSize kNoteSize{170, 90};
constexpr QSize kLargestPicture{320, 240};
constexpr QPoint kStagger{16, 16};
const QColor kNoteColor(255, 248, 192);
const QColor kBrokenPictureColor(232, 232, 232);

// Where a note's editor stands in its panel: below the handle, within a margin.
QRect EditorRect(const OverlayBox& box) {
    return {2, kStrip, box.Width - 4, box.Height - kStrip - 6};
}

QSize PictureSize(const QImage& image) {
    return image.size().scaled(kLargestPicture, Qt::KeepAspectRatio).boundedTo(image.size()).expandedTo({24, 24});
}

}  // namespace

FusenBoard::FusenBoard(const Services& services, CardView& page) : QObject(&page), services_(services), page_(page) {
    for (int i = 0; i < kFusenCount; ++i) MakeNote(i);
    for (int i = 0; i < kAlbumCount; ++i) MakePicture(i);
    page_.setAcceptDrops(true);
    page_.installEventFilter(this);
    auto* paste = new QShortcut(QKeySequence::Paste, &page_);
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, UnlessBusy(services_.State, [this] { PasteFromClipboard(); }));
}

FusenBoard::~FusenBoard() = default;

void FusenBoard::MakeNote(int index) {
    NoteSlot& slot = FusenPanel.at(static_cast<std::size_t>(index));
    slot.Panel = new OverlayFrame(&page_, "GP_Fusen");
    // Palettes rather than style sheets: a card with all its notes opens noticeably faster.
    QPalette colors = slot.Panel->palette();
    colors.setColor(QPalette::Window, kNoteColor);
    colors.setColor(QPalette::Base, kNoteColor);
    slot.Panel->setPalette(colors);
    slot.Panel->setAutoFillBackground(true);
    slot.Edit = new NoteEdit(slot.Panel);
    slot.Edit->setObjectName("E_Fusen");
    slot.Edit->setFrameShape(QFrame::NoFrame);
    slot.Edit->setPalette(colors);
    slot.Edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slot.Edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slot.Edit->installEventFilter(this);
    slot.Panel->Pressed = [this, index] { SetCurrent(index, std::nullopt); };
    slot.Panel->Dropped = [this, &slot] { Dropped(*slot.Panel, slot.Box); };
    slot.Panel->DoubleClicked = [this, index] { StartEditing(index); };
    slot.Panel->Clicked = [this, index] { StartEditing(index); };
    slot.Edit->hide();
    slot.Panel->MenuAsked = [this](QPoint at) { emit MenuRequested(at); };
    connect(slot.Edit, &QPlainTextEdit::textChanged, this, [this, &slot] {
        if (slot.Used && !slot.Edit->signalsBlocked()) FusenChanged = true;
    });
}

void FusenBoard::MakePicture(int index) {
    PictureSlot& slot = AlbumPanel.at(static_cast<std::size_t>(index));
    slot.Panel = new OverlayFrame(&page_, "I_AlbumImage");
    slot.Panel->setFrameShape(QFrame::NoFrame);
    QPalette colors = slot.Panel->palette();
    colors.setColor(QPalette::Window, kBrokenPictureColor);
    slot.Panel->setPalette(colors);
    slot.Panel->WordsFont = page_.font();
    slot.Panel->Ink = Qt::black;
    slot.Panel->Pressed = [this, index] { SetCurrent(std::nullopt, index); };
    slot.Panel->Dropped = [this, &slot] { Dropped(*slot.Panel, slot.Box); };
    slot.Panel->DoubleClicked = [this, index] { OpenPicture(index); };
    slot.Panel->MenuAsked = [this](QPoint at) { emit MenuRequested(at); };
}

bool FusenBoard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &page_ && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (urls.empty() || !urls.front().isLocalFile() || services_.State.IsBusy()) return false;
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            // A file that is there but can't be read, or a folder, is said as any file error is.
            ReportFileErrors([&] {
                const std::optional<QImage> image = ReadPictureFile(urls.front().toLocalFile());
                if (!image) {
                    ShowMessage("画像ファイルを読み込めません。"_t);
                } else {
                    PasteImage(*image, drop->position().toPoint());
                }
            });
        }
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int i = 0; i < kFusenCount; ++i) {
            if (watched != FusenPanel.at(static_cast<std::size_t>(i)).Edit) continue;
            if (event->type() == QEvent::FocusIn) SetCurrent(i, std::nullopt);
            if (event->type() == QEvent::FocusOut) FinishEditing(i);
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        page_.FocusCard();
        return true;
    }
    return false;
}

void FusenBoard::Clear() {
    for (NoteSlot& slot : FusenPanel) {
        slot.Used = false;
        slot.Panel->hide();
        slot.Edit->hide();
        slot.Note.Clear();
    }
    for (PictureSlot& slot : AlbumPanel) {
        slot.Used = false;
        slot.Jpeg.clear();
        slot.Panel->Picture = {};
        slot.Panel->ShowsWords = false;
        slot.Panel->hide();
    }
    FusenChanged = false;
    SetCurrent(std::nullopt, std::nullopt);
}

void FusenBoard::LoadFusen(TextView race_key, TextView layout_name, bool kotei) {
    Clear();
    race_key_ = race_key;
    layout_name_ = layout_name;
    kotei_ = kotei;
    fixed_extent_ = 0;  // the card's fixed lines are measured again for this race and layout
    kept_file_.Clear();
    const CheckedPath file = StorePaths(services_.State.Roots).FusenNotes(race_key, layout_name);
    FusenSet set;
    try {
        set = LoadFusenFiles(services_.State.Roots, race_key, layout_name);
    } catch (const FileError&) {
        kept_file_ = ToText(file.value_or(Path()));
        throw;
    }
    if (set.Damaged) {
        kept_file_ = ToText(*file);
        return ShowMessage(Format("付箋データの内容が正しくありません。\n{}", kept_file_));
    }
    for (int i = 0; FusenNote & note : set.Notes) {
        if (!kotei) note.Box.Anchor = Converted(note.Box.Anchor, false);
        UseNote(i++, note);
    }
    for (int i = 0; FusenPicture & picture : set.Pictures) {
        if (!kotei) picture.Box.Anchor = Converted(picture.Box.Anchor, false);
        const std::optional<QPixmap> pixmap = Decoded(picture.Jpeg);
        UsePicture(i++, picture.Box, std::move(picture.Jpeg), pixmap);
    }
    FusenChanged = false;
    SetFusenPos();
}

void FusenBoard::UseNote(int index, const FusenNote& note) {
    NoteSlot& slot = FusenPanel.at(static_cast<std::size_t>(index));
    slot.Used = true;
    slot.Box = note.Box;
    slot.Note = note.Note;
    const StartValues& start = services_.State.AtStart;
    const int style = start.FusenFontStyle;
    QFont font = ToQFont({start.FusenFontName, std::max(1, start.FusenFontSize), (style & kFusenBold) != 0});
    font.setItalic((style & kFusenItalic) != 0);
    font.setUnderline((style & kFusenUnderline) != 0);
    font.setStrikeOut((style & kFusenStrikeOut) != 0);
    slot.Panel->WordsFont = font;
    slot.Panel->Ink = ToQColor(start.FusenFontColor);
    slot.Panel->Words = ToQString(note.Note);
    slot.Panel->ShowsWords = true;
    slot.Edit->hide();
    slot.Panel->resize(note.Box.Width, note.Box.Height);
}

void FusenBoard::StartEditing(int index) {
    NoteSlot& slot = FusenPanel.at(static_cast<std::size_t>(index));
    if (services_.State.IsBusy() || !slot.Used || slot.Edit->isVisible()) return;
    if (slot.Edit->font() != slot.Panel->WordsFont) slot.Edit->setFont(slot.Panel->WordsFont);
    QPalette colors = slot.Edit->palette();
    colors.setColor(QPalette::Text, slot.Panel->Ink);
    slot.Edit->setPalette(colors);
    {
        const QSignalBlocker quiet(slot.Edit);
        slot.Edit->setPlainText(ToQString(slot.Note));
    }
    slot.Edit->setGeometry(EditorRect(slot.Box));
    slot.Panel->ShowsWords = false;
    slot.Edit->show();
    slot.Edit->moveCursor(QTextCursor::End);
    slot.Edit->setFocus();
    SetCurrent(index, std::nullopt);
}

void FusenBoard::FinishEditing(int index) {
    NoteSlot& slot = FusenPanel.at(static_cast<std::size_t>(index));
    if (!slot.Edit->isVisible()) return;
    slot.Note = ToText(slot.Edit->toPlainText());
    slot.Panel->Words = slot.Edit->toPlainText();
    slot.Panel->ShowsWords = true;
    slot.Edit->hide();
    slot.Panel->update();
}

Text FusenBoard::NoteText(int index) const {
    const NoteSlot& slot = FusenPanel.at(static_cast<std::size_t>(index));
    return slot.Edit->isVisible() ? ToText(slot.Edit->toPlainText()) : slot.Note;
}

void FusenBoard::UsePicture(int index, OverlayBox box, std::string jpeg, const std::optional<QPixmap>& picture) {
    PictureSlot& slot = AlbumPanel.at(static_cast<std::size_t>(index));
    slot.Used = true;
    slot.Box = box;
    slot.Jpeg = std::move(jpeg);
    slot.Panel->Picture = picture.value_or(QPixmap());
    slot.Panel->ShowsWords = !picture;
    slot.Panel->Words = picture ? QString() : ToQString("画像を表示できません。"_t);
    slot.Panel->setAutoFillBackground(!picture);
    slot.Panel->resize(box.Width, box.Height);
}

bool FusenBoard::MayChange() const {
    if (!kept_file_.IsEmpty()) {
        ShowMessage(
            Format("付箋データを読み込めなかったため、このレースには付箋メモや画像を貼れません。\n{}", kept_file_));
        return false;
    }
    if (!race_key_.IsEmpty() && !StorePaths(services_.State.Roots).FusenNotes(race_key_, layout_name_)) {
        ShowMessage(Format("このレイアウトの名前では、付箋メモを保存できません。\n{}", layout_name_));
        return false;
    }
    return true;
}

std::optional<QPixmap> FusenBoard::Decoded(const std::string& jpeg) {
    const auto known = std::ranges::find(decoded_, jpeg, &DecodedPicture::Jpeg);
    if (known != decoded_.end()) {
        DecodedPicture found = std::move(*known);
        decoded_.erase(known);
        decoded_.push_front(std::move(found));
        return decoded_.front().Picture;
    }
    const JpegDecoded decoded = DecodeJpeg(jpeg, JpegDecoding::Quick);
    if (decoded.Error != JpegError::None) return std::nullopt;
    decoded_.push_front({jpeg, QPixmap::fromImage(ToQImage(decoded.Image))});
    if (decoded_.size() > kDecodedKept) decoded_.pop_back();
    return decoded_.front().Picture;
}

// A card without fixed lines has no fixed part that an anchor could move into or out of.
OverlayAnchor FusenBoard::Converted(OverlayAnchor anchor, bool kotei) const {
    if (fixed_extent_ == 0) return anchor;
    return ConvertKoteiArea(anchor, kotei, page_.Card().Geometry.Tate, fixed_extent_);
}

FusenSet FusenBoard::Collect() const {
    const auto stored = [&](OverlayBox box) {
        if (!kotei_) box.Anchor = Converted(box.Anchor, true);
        return box;
    };
    FusenSet set;
    for (int index = 0; const NoteSlot& slot : FusenPanel) {
        if (slot.Used) set.Notes.push_back({stored(slot.Box), NoteText(index)});
        ++index;
    }
    for (const PictureSlot& slot : AlbumPanel) {
        if (slot.Used) set.Pictures.push_back({stored(slot.Box), slot.Jpeg});
    }
    return set;
}

void FusenBoard::SaveFusen() {
    if (!FusenChanged || race_key_.IsEmpty() || !kept_file_.IsEmpty()) return;
    SaveFusenFiles(services_.State.Roots, race_key_, layout_name_, Collect());
    FusenChanged = false;
}

void FusenBoard::MeasureFixedLines() {
    const CardGeometry& geometry = page_.Card().Geometry;
    if (kotei_ && geometry.FixedLines > 0) fixed_extent_ = geometry.FixedExtent();
}

void FusenBoard::SetFusenPos() {
    MeasureFixedLines();
    const OverlayPage view = page_.OverlayView();
    for (NoteSlot& slot : FusenPanel) {
        if (slot.Used) FusenVisible ? Place(*slot.Panel, slot.Box, view) : slot.Panel->hide();
    }
    for (PictureSlot& slot : AlbumPanel) {
        if (slot.Used) AlbumVisible ? Place(*slot.Panel, slot.Box, view) : slot.Panel->hide();
    }
}

void FusenBoard::Place(OverlayFrame& panel, const OverlayBox& box) {
    Place(panel, box, page_.OverlayView());
}

// Moving a panel to where it is already would still repaint it.
void FusenBoard::Place(OverlayFrame& panel, const OverlayBox& box, const OverlayPage& view) {
    const PlacedPoint placed = GetDenmaArea(view, box.Anchor);
    if (!placed.Shown || !page_.HasCard()) return panel.hide();
    const QPoint target(placed.Point.X, placed.Point.Y);
    if (panel.pos() != target) panel.move(target);
    if (panel.isHidden()) panel.show();  // made after the grids, so above them
}

OverlayBox FusenBoard::BoxAt(QPoint page_point, QSize size) const {
    return {GetDenmaArea(page_.OverlayView(), {page_point.x(), page_point.y()}), size.width(), size.height()};
}

void FusenBoard::Dropped(OverlayFrame& panel, OverlayBox& box) {
    box = BoxAt(panel.pos(), panel.size());
    for (NoteSlot& slot : FusenPanel) {
        if (slot.Panel == &panel) slot.Edit->setGeometry(EditorRect(box));
    }
    FusenChanged = true;
    Place(panel, box);
}

QPoint FusenBoard::StartingPoint() const {
    const OverlayPage view = page_.OverlayView();
    const int top = view.Info.Visible ? view.Info.Height : 0;
    return QPoint(8, top + 8) + kStagger * ((UsedNotes() + UsedPictures()) % 8);
}

void FusenBoard::AddFusen() {
    AddFusen(StartingPoint());
}

void FusenBoard::AddFusen(QPoint page_point) {
    if (!MayChange()) return;
    const auto free = std::ranges::find_if(FusenPanel, [](const NoteSlot& slot) { return !slot.Used; });
    if (free == FusenPanel.end()) return ShowMessage("付箋メモは、これ以上貼ることができません。"_t);
    const int index = static_cast<int>(free - FusenPanel.begin());
    UseNote(index, {BoxAt(page_point, kNoteSize), {}});
    FusenChanged = true;
    Place(*free->Panel, free->Box);
    free->Panel->raise();
    StartEditing(index);
}

void FusenBoard::PasteImage(const QImage& image, QPoint page_point) {
    if (!MayChange()) return;
    const auto free = std::ranges::find_if(AlbumPanel, [](const PictureSlot& slot) { return !slot.Used; });
    if (free == AlbumPanel.end()) return ShowMessage("画像は、これ以上貼ることができません。"_t);
    if (image.width() > kJpegMaxSide || image.height() > kJpegMaxSide)
        return ShowMessage("画像が大きすぎるため、貼ることができません。"_t);
    const JpegEncoded encoded = EncodeJpeg(ToRgbImage(image), services_.State.Settings.JpegQuality);
    if (encoded.Error != JpegError::None) return ShowMessage("画像を貼ることができません。"_t);
    const int index = static_cast<int>(free - AlbumPanel.begin());
    UsePicture(index, BoxAt(page_point, PictureSize(image)), encoded.Bytes, QPixmap::fromImage(image));
    FusenChanged = true;
    Place(*free->Panel, free->Box);
    free->Panel->raise();
    SetCurrent(std::nullopt, index);
}

void FusenBoard::PasteFromClipboard() {
    if (race_key_.IsEmpty()) return;
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) return ShowMessage("クリップボードに画像がありません。"_t);
    const QPoint cursor = page_.mapFromGlobal(QCursor::pos());
    PasteImage(image, page_.rect().contains(cursor) ? cursor : StartingPoint());
}

void FusenBoard::DeleteFusen() {
    if (!FusenCurrent) return;
    NoteSlot& slot = FusenPanel.at(static_cast<std::size_t>(*FusenCurrent));
    slot.Used = false;
    slot.Panel->hide();
    FusenChanged = true;
    SetCurrent(std::nullopt, AlbumCurrent);
}

void FusenBoard::DeleteImage() {
    if (!AlbumCurrent) {
        if (UsedPictures() == 0 || !AskYesNo("貼り付けた画像を、すべて削除しますか？"_t, Answer::No)) return;
        for (int i = 0; i < kAlbumCount; ++i) {
            if (AlbumPanel.at(static_cast<std::size_t>(i)).Used) {
                AlbumCurrent = i;
                DeleteImage();
            }
        }
        return;
    }
    PictureSlot& slot = AlbumPanel.at(static_cast<std::size_t>(*AlbumCurrent));
    slot.Used = false;
    slot.Jpeg.clear();
    slot.Panel->Picture = {};
    slot.Panel->hide();
    FusenChanged = true;
    SetCurrent(FusenCurrent, std::nullopt);
}

void FusenBoard::OpenPicture(int index) {
    if (services_.State.IsBusy() || !services_.Windows.CanOpen(SubWindowKind::Image)) return;
    if (!ReportFileErrors([this] { SaveFusen(); })) return;
    const StorePaths paths(services_.State.Roots);
    const CheckedPath file = paths.FusenPicture(race_key_, layout_name_, [&] {
        int order = 0;
        for (int i = 0; i < index; ++i) order += AlbumPanel.at(static_cast<std::size_t>(i)).Used ? 1 : 0;
        return order;
    }());
    if (file && FileExists(*file)) services_.Windows.OpenWindow({SubWindowKind::Image, paths.UserPictureKey(*file)});
}

void FusenBoard::SetCurrent(std::optional<int> note, std::optional<int> picture) {
    FusenCurrent = note;
    AlbumCurrent = picture;
    emit CurrentChanged();
}

void FusenBoard::ForgetCurrent() {
    if (FusenCurrent || AlbumCurrent) SetCurrent(std::nullopt, std::nullopt);
}

FusenMenuState FusenBoard::MenuState() const {
    return {FusenCurrent.has_value(), AlbumCurrent.has_value(), UsedPictures() > 0};
}

int FusenBoard::UsedNotes() const {
    return static_cast<int>(std::ranges::count_if(FusenPanel, &NoteSlot::Used));
}

int FusenBoard::UsedPictures() const {
    return static_cast<int>(std::ranges::count_if(AlbumPanel, &PictureSlot::Used));
}

void FusenBoard::KoteiSwitched(bool kotei) {
    if (kotei == kotei_) return;
    kotei_ = kotei;
    MeasureFixedLines();
    for (NoteSlot& slot : FusenPanel) {
        if (slot.Used) slot.Box.Anchor = Converted(slot.Box.Anchor, kotei);
    }
    for (PictureSlot& slot : AlbumPanel) {
        if (slot.Used) slot.Box.Anchor = Converted(slot.Box.Anchor, kotei);
    }
    SetFusenPos();
}

}  // namespace sorvan
