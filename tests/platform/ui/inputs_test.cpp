#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>

#include "platform/ui/glyph_check_box.h"
#include "platform/ui/line_edit.h"
#include "platform/ui/note_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/up_down.h"

namespace sorvan {
namespace {

TEST(NumericEdit, TakesOnlyWhatFitsItsFormat) {
    const struct {
        NumberFormat Format;
        const char* Typed;
        std::optional<int> Value;
    } cases[] = {
        {{.Digits = 3}, "-1a2.345", 123},
        {{.Digits = 3, .Decimals = 2}, "99.5", 9950},
        {{.Digits = 3, .Decimals = 2}, ".057", 5},
        {{.Digits = 2, .Decimals = 1, .Signed = true}, "-0.5", -5},
        {{.Decimals = 1}, ".", std::nullopt},
        {{.Digits = 5}, "007", 7},
        {{.Digits = 3, .Decimals = 2}, "12", 1200},
        // Beyond what an int holds there is no value.
        {{.Digits = 9, .Decimals = 1}, "214748364", 2147483640},
        {{.Digits = 9, .Decimals = 1}, "214748365", std::nullopt},
    };
    for (const auto& [format, typed, value] : cases) {
        NumericEdit edit(format);
        QTest::keyClicks(&edit, typed);
        EXPECT_EQ(edit.Value(), value) << typed;
    }
}

TEST(NumericEdit, ReadsFullWidthDigitsAndWritesAllDecimals) {
    NumericEdit edit({.Digits = 3, .Decimals = 2});
    edit.insert("１２");
    EXPECT_EQ(edit.Value(), 1200);
    edit.SetValue(5);
    EXPECT_EQ(edit.text(), "0.05");
}

// Whether a key is the edit's own before it can be a shortcut is answered as a line edit answers it, for digits and
// backspace alone, with modifiers, and in an edit that can't be changed.
TEST(NumericEdit, ClaimsKeysFromShortcutsAsALineEditDoes) {
    const auto claimed = [](QLineEdit& edit, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers,
                        key == Qt::Key_Backspace ? "\b" : QString(QChar(key)));
        event.ignore();
        QApplication::sendEvent(&edit, &event);
        return event.isAccepted();
    };
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::KeypadModifier,
                                               Qt::ControlModifier, Qt::AltModifier};
    for (const bool read_only : {false, true}) {
        NumericEdit numeric;
        QLineEdit plain;
        numeric.setReadOnly(read_only);
        plain.setReadOnly(read_only);
        for (const int key : {int{Qt::Key_0}, int{Qt::Key_5}, int{Qt::Key_9}, int{Qt::Key_Backspace}, int{Qt::Key_Z}}) {
            for (const Qt::KeyboardModifiers with : modifiers) {
                EXPECT_EQ(claimed(numeric, key, with), claimed(plain, key, with))
                    << key << " " << with.toInt() << (read_only ? " read-only" : "");
            }
        }
        EXPECT_EQ(claimed(numeric, Qt::Key_5, Qt::NoModifier), !read_only);
        EXPECT_EQ(claimed(numeric, Qt::Key_Backspace, Qt::NoModifier), !read_only);
    }
}

// A number copied from a table or a page comes with blanks or a line break around it; those are dropped, while what is
// not a number of the edit's form, two lines among them, is refused whole.
TEST(NumericEdit, TakesAPastedNumberWithoutTheBlanksAroundIt) {
    const struct {
        NumberFormat Format;
        const char* Pasted;
        const char* Shown;
    } cases[] = {
        {{.Digits = 5}, "20\r\n", "20"},   {{.Digits = 5}, " 20 ", "20"},
        {{.Digits = 5}, "\t２０\n", "20"}, {{.Digits = 3, .Decimals = 2}, " 99.50\n", "99.50"},
        {{.Digits = 5}, "2 0", ""},        {{.Digits = 5}, "20\t30", ""},
        {{.Digits = 5}, "-20", ""},        {{.Digits = 5}, "20\r\n30", ""},
        {{.Digits = 5}, "2\n0\n", ""},
    };
    for (const auto& [format, pasted, shown] : cases) {
        NumericEdit edit(format);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        QTest::keySequence(&edit, QKeySequence::Paste);
        EXPECT_EQ(edit.text(), QString::fromUtf8(shown)) << pasted;
    }
    NumericEdit edit;
    QTest::keyClicks(&edit, "12");
    edit.setCursorPosition(1);
    QGuiApplication::clipboard()->setText("3\n");
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), "132");
    EXPECT_EQ(edit.cursorPosition(), 2);
}

// Arrows 16 by 20 pixels that step their edit by 100, from the lowest given up to 4000.
void StepByHundreds(UpDown& arrows, NumericEdit& edit, int lowest) {
    arrows.resize(16, 20);
    arrows.SetRange(lowest, 4000);
    arrows.SetIncrement(100);
    arrows.SetBuddy(&edit);
}

TEST(UpDown, StepsFromWhatWasTypedWithinItsRange) {
    NumericEdit edit;
    UpDown arrows;
    StepByHundreds(arrows, edit, 800);
    EXPECT_EQ(edit.Value(), 800);

    edit.setText("3950");
    const QSignalSpy edited(&edit, &QLineEdit::textEdited);
    const QSignalSpy clicked(&arrows, &UpDown::Clicked);
    const QSignalSpy released(&arrows, &UpDown::Released);
    QTest::mouseClick(&arrows, Qt::LeftButton, {}, {8, 3});
    EXPECT_EQ(edit.Value(), 4000);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(arrows.Position(), 3900);
    EXPECT_EQ(clicked.size(), 2);
    EXPECT_EQ(released.size(), 2);
    EXPECT_EQ(edited.size(), 0);
}

// An arrow held down steps again and again until it is let go.
TEST(UpDown, AnArrowHeldDownRepeatsItsStepUntilLetGo) {
    NumericEdit edit;
    UpDown arrows;
    StepByHundreds(arrows, edit, 0);
    edit.setText("2000");
    QTest::mousePress(&arrows, Qt::LeftButton, {}, {8, 15});
    EXPECT_EQ(arrows.Position(), 1900);
    const QDeadlineTimer limit(5000);
    while (arrows.Position() > 1600 && !limit.hasExpired()) QTest::qWait(10);
    EXPECT_LE(arrows.Position(), 1600);
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, {8, 15});
    const int let_go = arrows.Position();
    QTest::qWait(500);
    EXPECT_EQ(arrows.Position(), let_go);
    EXPECT_EQ(edit.Value(), let_go);
}

// A stake typed beyond the range would be shown while the largest was bet.
TEST(UpDown, ItsEditTakesNoNumberAboveTheRange) {
    const struct {
        NumberFormat Format;
        int Max;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {{.Digits = 5}, 32767, "40000", "4000"},
        {{.Digits = 5}, 32767, "32767", "32767"},
        {{.Digits = 3, .Decimals = 2}, 12000, "130.5", "13.5"},
    };
    for (const auto& [format, max, typed, shown] : cases) {
        NumericEdit edit(format);
        UpDown arrows;
        arrows.SetRange(0, max);
        arrows.SetBuddy(&edit);
        edit.clear();
        QTest::keyClicks(&edit, typed);
        EXPECT_EQ(edit.text(), shown) << typed;
        EXPECT_EQ(edit.Value(), arrows.Position()) << typed;
    }
    NumericEdit edit;
    UpDown arrows;
    arrows.SetBuddy(&edit);
    arrows.SetRange(0, 150);
    edit.setText("12");
    edit.selectAll();
    edit.insert("９９９");
    EXPECT_EQ(edit.text(), "12");
}

// What the file would not keep as typed is refused whole, so that nothing is saved changed or cut; a character that
// CP932 keeps under another's code shows as that one at once, as it will read back.
TEST(LineEdit, TakesOnlyWhatCP932KeepsWithinItsBytes) {
    const struct {
        int MaxBytes;
        const char* Pasted;
        const char* Kept;
    } cases[] = {
        {0, "〜太郎?*,\t", "～太郎?*,\t"},
        {0, "¥1−2—‖¬¢£‾", "\\1－2―∥￢￠￡~"},
        {0, "1行\r\n2行", "1行2行"},
        {0, "José", ""},
        {0, "花😀", ""},
        {0, "か\u3099", "が"},  // composed
        // CP932 has these as they are, not as Unicode composes them
        {0, "\uFA1B\uF929", "\uFA1B\uF929"},
        {0, "\uFA15\u212B", "\uFA15\u212B"},
        {14, "あいうえおかき", "あいうえおかき"},
        {14, "あいうえおかきく", ""},
        {20, "ﾀﾞｰﾋﾞｰ12345678901", "ﾀﾞｰﾋﾞｰ12345678901"},
    };
    for (const auto& [max_bytes, pasted, kept] : cases) {
        LineEdit edit;
        edit.SetMaxBytes(max_bytes);
        edit.insert(QString::fromUtf8(pasted));
        EXPECT_EQ(edit.text(), QString::fromUtf8(kept)) << pasted;
    }
    LineEdit edit;
    edit.SetMaxBytes(4);
    for (const QChar typed : QString::fromUtf8("あいう")) edit.insert(typed);
    EXPECT_EQ(edit.text(), QString::fromUtf8("あい"));
    LineEdit typed;
    const auto type = [&typed](const char* text) {
        QTest::sendKeyEvent(QTest::Click, &typed, Qt::Key_unknown, QString::fromUtf8(text), {});
    };
    for (const char* text : {"3", "〜", "4"}) type(text);
    typed.setCursorPosition(1);
    type("¥");
    EXPECT_EQ(typed.text(), QString::fromUtf8("3\\～4"));
    EXPECT_EQ(typed.cursorPosition(), 2);
}

// A cell of a table, as an album's names are edited, takes only what the file keeps, as the line edit does.
TEST(LineEdit, ACellOfATableIsEditedInOne) {
    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem("a"));
    table.setItemDelegate(new LineEditDelegate(&table));
    table.show();
    table.editItem(table.item(0, 0));
    auto* edit = table.findChild<LineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->hasFrame());
    edit->clear();
    edit->insert(QString::fromUtf8("José"));
    EXPECT_EQ(edit->text(), "");
    edit->insert(QString::fromUtf8("花〜"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::qWait(0);  // the table takes the text after the key
    EXPECT_EQ(table.item(0, 0)->text(), QString::fromUtf8("花～"));
}

// Typed or composed, a character that reads back as another goes in as that one, and can be undone with the rest.
TEST(LineEdit, KeepsItsUndoStepsWhenATypedCharacterReadsBackAsAnother) {
    LineEdit edit;
    for (const char* text : {"a", "〜", "¥"}) {
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUtf8(text), {});
    }
    QInputMethodEvent composed(QString::fromUtf8("か"), {});
    composed.setCommitString(QString::fromUtf8("−"));
    QCoreApplication::sendEvent(&edit, &composed);
    EXPECT_EQ(edit.text(), QString::fromUtf8("a～\\－"));
    ASSERT_TRUE(edit.isUndoAvailable());
    edit.undo();
    EXPECT_EQ(edit.text(), "");
}

// Pasted by the keys or the edit's menu, a character that reads back as another goes in as that one too, and the paste
// is undone as a step of its own.
TEST(LineEdit, KeepsItsUndoStepsWhenAPastedCharacterReadsBackAsAnother) {
    const auto by_menu = [](LineEdit& edit) {
        QContextMenuEvent click(QContextMenuEvent::Keyboard, {1, 1}, edit.mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(&edit, &click);
        auto* const menu = edit.findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::ranges::find_if(
            actions, [](QAction* action) { return action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"); });
        ASSERT_NE(paste, actions.end());
        (*paste)->trigger();
        menu->close();
    };
    const auto by_keys = [](LineEdit& edit) { QTest::keySequence(&edit, QKeySequence::Paste); };
    for (const auto& paste : {std::function<void(LineEdit&)>(by_keys), std::function<void(LineEdit&)>(by_menu)}) {
        LineEdit edit;
        QTest::keyClicks(&edit, "a");
        QGuiApplication::clipboard()->setText(QString::fromUtf8("1〜3¥"));
        paste(edit);
        EXPECT_EQ(edit.text(), QString::fromUtf8("a1～3\\"));
        ASSERT_TRUE(edit.isUndoAvailable());
        edit.undo();
        EXPECT_EQ(edit.text(), "a");
    }
}

TEST(NoteEdit, RefusesTypedPastedOrComposedTextThatCP932Lacks) {
    NoteEdit edit;
    QTest::keyClicks(&edit, "1\t*,");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUtf8("😀"), {});
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUtf8("本"), {});
    QApplication::clipboard()->setText(QString::fromUtf8("命♥"));
    edit.paste();
    QApplication::clipboard()->setText(QString::fromUtf8("\n穴か\u3099"));
    edit.paste();
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("é"));
    QCoreApplication::sendEvent(&edit, &composed);
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("1\t*,\n本\n穴が"));
}

// A character that CP932 keeps under another's code shows as that one, as the saved note will read back.
TEST(NoteEdit, ShowsWhatCP932GivesBack) {
    NoteEdit edit;
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUtf8("〜"), {});
    QApplication::clipboard()->setText(QString::fromUtf8("¥−"));
    edit.paste();
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("‖"));
    QCoreApplication::sendEvent(&edit, &composed);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUtf8("\uFA1B"), {});
    QApplication::clipboard()->setText(QString::fromUtf8("\uFA15"));
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("～\\－∥\uFA1B\uFA15"));
}

TEST(GlyphCheckBox, AClickOnTheCaptionTicksIt) {
    GlyphCheckBox box("中止"_t);
    box.adjustSize();
    const QImage before = box.grab().toImage();
    QTest::mouseClick(&box, Qt::LeftButton, {}, {box.width() - 3, box.height() / 2});
    EXPECT_TRUE(box.isChecked());
    EXPECT_NE(box.grab().toImage(), before);
}

TEST(DropDownList, RowsDoNotTouchEachOther) {
    QComboBox box;
    box.addItems({"芝", "ダート", "障害"});
    box.showPopup();
    const int text_height = box.view()->fontMetrics().height();
    EXPECT_GE(box.view()->sizeHintForRow(0), text_height + 6);
    EXPECT_GE(
        box.view()->visualRect(box.model()->index(1, 0)).top() - box.view()->visualRect(box.model()->index(0, 0)).top(),
        text_height + 6);
    box.hidePopup();
}

}  // namespace
}  // namespace sorvan
