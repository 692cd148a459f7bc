#include "sorvan/usernotes/comment_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "common/records/race_line.h"
#include "common/text/race_name.h"
#include "platform/ui/qt_text.h"
#include "sorvan/usernotes/note_list.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {

TCommentForm::TCommentForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Comment),
      SG_Comment(new NoteList(services, "SG_Comment", "コメント"_t, this)),
      GB_CommentSave(MakeSpeedButton("GB_CommentSave", "保存"_t)),
      BX_Template(MakePicker("BX_Template", 30)),
      L_Race(new QLabel) {
    setObjectName("CommentForm");
    setWindowTitle(ToQString("コメント"_t));
    setWindowIcon(GetIcon("comment"));
    QWidget* strip = MakeMenuStrip("GP_CommentMenu", 30);
    strip->layout()->addWidget(GB_CommentSave);
    strip->layout()->addWidget(BX_Template);
    static_cast<QBoxLayout*>(strip->layout())->addSpacing(12);
    strip->layout()->addWidget(L_Race);
    L_Race->setObjectName("L_Race");
    L_Race->setTextFormat(Qt::PlainText);  // the race's name comes from the data
    SG_Comment->UseTemplateBox(*BX_Template);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(&SG_Comment->Grid(), 1);
    Enlarge({.FontPrefixes = "BX_ SG_ L_", .SizePrefixes = "BX_ GP_"});
    resize(640, 480);

    connect(GB_CommentSave, &QAbstractButton::clicked, this,
            UnlessBusy(services.State, [this] { GB_CommentSaveClick(); }));
    connect(SG_Comment, &NoteList::Changed, this, &TCommentForm::ShowChanged);
}

void TCommentForm::Load(const WindowContent& content) {
    if (!SaveIfWanted()) return;  // what was typed stays
    const RaceLine race(content.LinkData);
    L_Race->setText(ToQString(Format("{}/{}/{} {}", race.Key().Year(), race.Key().Month(), race.Key().Day(),
                                     GetRaceNameShort(race.Line(), {.WithGrade = true}))));
    setWindowTitle(ToQString(Format("コメント - {}", GetRaceNameShort(race.Line(), {}))));
    SG_Comment->ShowRows(ListRunnerNotes(services_.Store, NoteKind::Comment, content.RaceData));
    SG_Comment->OfferTemplates(*BX_Template);
    ShowChanged();
}

bool TCommentForm::GB_CommentSaveClick() {
    const BusyScope busy(services_.State);
    SG_Comment->Grid().CloseEditor();
    const bool saved = ReportFileErrors([&] {
        SG_Comment->AskBeforeOverwriting(NoteKind::Comment);
        SaveNotes(services_.Store.Paths(), NoteKind::Comment, SG_Comment->Notes());
    });
    if (!saved) return false;
    SG_Comment->MarkSaved();
    ShowChanged();
    return true;
}

bool TCommentForm::SaveIfWanted(bool closing) {
    SG_Comment->Grid().CloseEditor();
    const auto& ask = closing ? SaveIfWantedOnClosing : sorvan::SaveIfWanted;
    return ask(services_.State.Settings, SG_Comment->IsChanged(), "コメントを保存しますか？"_t,
               [this] { return GB_CommentSaveClick(); });
}

void TCommentForm::ShowChanged() {
    GB_CommentSave->setEnabled(SG_Comment->IsChanged());
}

void TCommentForm::closeEvent(QCloseEvent* event) {
    if (!SaveIfWanted(true)) return event->ignore();  // what was typed stays
    ToolWindow::closeEvent(event);
}

}  // namespace sorvan
