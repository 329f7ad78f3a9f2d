/*
 * Drives the styled text editor from opening to closing. A test puts the text for one mode into
 * its module global or file, opens the window through open, edits txtLeft, and then checks what OK
 * stores or Cancel leaves alone; the mode chooses between class heading, report, topic and
 * overview texts. A long RTF opening shows its beginning first and gets the whole once that is
 * read, so several tests act in between. Questions and file dialogs are scripted before the step
 * that raises them, and the EdTextLoad tests call LoadText on a bare text area without the window.
 */
#include "../studentreport/reportfixture.h"
#include "support/a11ycheck.h"
#include "support/darkcheck.h"
#include "classfolder/frmsr1.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportloader.h"
#include "text/frmsr12_edtext.h"
#include "platform/graphics.h"
#include "edtext_fixture.h"
#include "text/rtfform.h"
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QDropEvent>
#include <QMimeData>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace studentreport;

namespace {

const QString ExitQuestion = QStringLiteral("Are you sure you want to Exit without saving changes?");
const QString NoEarlierTerm = QStringLiteral("              ... Previous term left blank or not available");

TEST_F(EdTextTest, RtfThatDoesNotConvertCleanlyIsShownWithAWarning)
{
    // A font table that never closes: the reader stops there.
    qormod::Sfoot = QStringLiteral("{\\rtf1\\ansi Kept{\\fonttbl{\\f0 Arial;}");
    // Scripted before open, because opening is what reads the text and raises the message.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Edit Report Closing Comments: ParseRTF.  There has been "
                                       "an error converting RTF characters in the opening or closing comment.\r"
                                       "It is recommended that you check these comments."),
                        true);
    frmSR12_EdText* w = open(5);
    EXPECT_TRUE(w->txtLeft->toPlainText().startsWith(QStringLiteral("Kept")));
    // Opening alone must not rewrite the stored text, broken as it is.
    EXPECT_EQ(qormod::Sfoot, QStringLiteral("{\\rtf1\\ansi Kept{\\fonttbl{\\f0 Arial;}"));
}

TEST_F(EdTextTest, UnderADarkThemeTheTextAndTheEarlierTermsRead)
{
    const qortest::DarkDesktop dark;
    qormod::Sfoot = QStringLiteral("Keeps a tidy notebook.");
    frmSR12_EdText* w = open(5);
    w->show();
    QTest::keyClicks(w->txtLeft, QStringLiteral(" And reads every night."));
    for (int tab = 0; tab < w->SSTab1->count(); ++tab) {
        SCOPED_TRACE(tab);
        // A tab's page is laid out and shown when it becomes the current one, so it is checked
        // after that.
        w->SSTab1->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        qortest::ExpectReadable(w);
    }
}

TEST_F(EdTextTest, TheTextAreasTakeTheRoomTheWindowGainsAndKeepAMargin)
{
    f.write(QStringLiteral("Heading.txt"), QByteArray("2\r\"Grade 5\rRoom 12\"\r"));
    frmSR12_EdText* w = open(1);
    w->show();
    QCoreApplication::processEvents();
    const QSize text = w->txtLeft->size();
    EXPECT_GE(text.width(), 670);
    EXPECT_GE(text.height(), 250);
    w->resize(w->size() + QSize(200, 120));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txtLeft->size(), text + QSize(200, 120));
    qortest::SaveScreenshot(w, QStringLiteral("frmSR12-larger"));
    QWidget* areas[] = {w->txtLeft, w->tab1Text, w->tab2Text};
    for (int tab = 0; tab < 3; ++tab) {
        w->SSTab1->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        // Four pixels are left free on each side of the page.
        EXPECT_EQ(areas[tab]->geometry(), areas[tab]->parentWidget()->rect().adjusted(4, 4, -4, -4)) << tab;
    }
}

TEST_F(EdTextTest, ClassHeadingIsReadAndWrittenBare)
{
    f.write(QStringLiteral("Heading.txt"), QByteArray("2\r\"Grade 5\rRoom 12\"\r"));
    frmSR12_EdText* w = open(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Class Heading Text for Class: Room12"));
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Grade 5\nRoom 12"));
    // The caret stands at the end: 7 + 1 + 7 characters make 15.
    EXPECT_EQ(w->txtLeft->textCursor().position(), 15);
    EXPECT_TRUE(w->cmdLoadText->isHidden());
    EXPECT_TRUE(w->cmdSaveText->isHidden());
    EXPECT_TRUE(w->cmdStyle(0)->isHidden());
    EXPECT_FALSE(w->lblnotes->isHidden());
    w->cmdOK_Action();
    // Quoted when read, bare when written; the format 2 on the first line is kept.
    EXPECT_EQ(f.read(QStringLiteral("Heading.txt")), QByteArray("2\rGrade 5\rRoom 12\r"));
    // SetUp made it true; storing with OK is what turns it false, and CancelStoresNothing shows it
    // left alone.
    EXPECT_FALSE(qormod::ExitSafe);
    EXPECT_FALSE(frmSR12_EdText::exists());
}

TEST_F(EdTextTest, MissingClassHeadingOpensEmptyWithoutMessage)
{
    // The editor must not depend on the file: with it gone no message is scripted and the text
    // starts empty.
    platform::FolderItem(f.file(QStringLiteral("Heading.txt"))).Delete();
    frmSR12_EdText* w = open(1);
    EXPECT_TRUE(w->txtLeft->toPlainText().isEmpty());
    EXPECT_TRUE(w->cmdLoadText->isHidden());
    type(w, QStringLiteral("Say \"hi\""));
    w->cmdOK_Action();
    // With no file to give a format, 0 is written. The quotes become the single bytes 93 and 94;
    // the h after \x93 is no hexadecimal digit, so the escape ends there.
    EXPECT_EQ(f.read(QStringLiteral("Heading.txt")), QByteArray("0\rSay \x93hi\x94\r"));
}

TEST_F(EdTextTest, OverviewHeadingIsCreatedAndWrittenQuoted)
{
    qormod::OverPath = f.sandbox.programPath() + QStringLiteral("/Overviews");
    qormod::OFolder = QStringLiteral("Year 5");
    QDir().mkpath(qormod::OverPath + QStringLiteral("/Year 5"));
    frmSR12_EdText* w = open(6);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Overview Heading: Year 5"));
    // Opening alone has already written the file, with an empty quoted heading.
    EXPECT_EQ(f.sandbox.read(QStringLiteral("Overviews/Year 5/Heading.sov")), QByteArray("0\r\"\"\r"));
    EXPECT_TRUE(w->txtLeft->toPlainText().isEmpty());
    type(w, QStringLiteral("Grade 5"));
    w->cmdOK_Action();
    // The overview's heading keeps its quotes, where the class heading is written bare.
    EXPECT_EQ(f.sandbox.read(QStringLiteral("Overviews/Year 5/Heading.sov")), QByteArray("0\r\"Grade 5\"\r"));
}

TEST_F(EdTextTest, ReportOpeningStoresRtfWithCurlyQuotes)
{
    qormod::Shead = QStringLiteral("{\\rtf1\\ansi {\\b Bold} \\ldblquote x}");
    frmSR12_EdText* w = open(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Report Opening Comments"));
    // In the editor the quote is a straight one; on OK it becomes curly, and as it follows a blank
    // it opens.
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Bold \"x"));
    QTextCursor c(w->txtLeft->document());
    // charFormat tells the format of the character before the position, so 1 asks about the B.
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(w->cmdLoadText->isHidden());
    w->cmdOK_Action();
    EXPECT_TRUE(qormod::Shead.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(plainOf(qormod::Shead), QStringLiteral("Bold “x"));
    QTextDocument doc;
    RtfForm::Read(qormod::Shead.toLatin1(), doc);
    QTextCursor d(&doc);
    d.setPosition(1);
    EXPECT_EQ(d.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(qormod::ExitSafe);
}

// A long opening opens at its start, where the teacher reads it from: the first frame shows the
// top of the text with the caret before its first letter, and the paragraphs far below are not
// laid out before it (the caret at the end made the window lay out the whole text first).
TEST_F(EdTextTest, LongOpeningOpensAtItsStartWithoutLayingOutTheRest)
{
    QTextDocument source;
    QTextCursor write(&source);
    for (int i = 0; i < 400; ++i) {
        // A new document already has its first paragraph, so none is inserted before number 0.
        if (i > 0)
            write.insertBlock();
        write.insertText(QStringLiteral("Paragraph %1 of a long opening, with words enough to wrap. ").arg(i));
    }
    // Latin-1 turns each byte into one character, so nothing of the RTF is changed on the way.
    qormod::Shead = QString::fromLatin1(RtfForm::Write(source));
    frmSR12_EdText* w = open(2);
    struct FirstFrame : QObject {
        QTextEdit* area = nullptr;
        bool painted = false;
        // The -1 values cannot pass for a result, since the test expects 0 three times.
        int lastBlockLines = -1;
        int caret = -1;
        int scrolled = -1;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Just the first paint counts: by a later one the rest may be laid out.
            if (event->type() == QEvent::Paint && !painted) {
                painted = true;
                // A paragraph that has not been laid out has no lines, so 0 means it was left for
                // later.
                lastBlockLines = area->document()->lastBlock().layout()->lineCount();
                caret = area->textCursor().position();
                scrolled = area->verticalScrollBar()->value();
            }
            return false;
        }
    } frame;
    frame.area = w->txtLeft;
    // A scroll area paints in its viewport, so the filter sits there, and before show so as not to
    // miss the first paint.
    w->txtLeft->viewport()->installEventFilter(&frame);
    w->show();
    ASSERT_TRUE(qortest::WaitUntil([&] { return frame.painted; }));
    EXPECT_EQ(frame.caret, 0);
    EXPECT_EQ(frame.scrolled, 0);
    EXPECT_EQ(frame.lastBlockLines, 0);
    EXPECT_EQ(w->txtLeft->toPlainText(), source.toPlainText());
}

// An opening far longer than a report's, as the editor writes one: paragraphs with a bold word,
// every fifth centred.
QString LongOpening()
{
    // fs counts half points, so fs24 is 12 points. Paragraphs 0, 5, 10 and so on are centred by
    // \qc, and \plain starts each run afresh, which keeps the bold to the one word.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < 4000; ++i)
        rtf += "\\pard" + QByteArray(i % 5 == 0 ? "\\qc" : "\\ql") + " {\\plain\\f0\\fs24 Paragraph "
            + QByteArray::number(i) + " of a long opening, with a }{\\plain\\f0\\fs24\\b bold}{\\plain\\f0\\fs24  word.}\\par\n";
    // The closing brace is the last character; the test of a text that does not convert chops it
    // off to go on inside the group.
    return QString::fromLatin1(rtf + "}");
}

// A long opening paints its beginning first, the caret before its first letter, and then, with
// nothing done, holds the whole text as the editor reads it, spaced and styled alike, with
// nothing to ask about on Cancel.
TEST_F(EdTextTest, LongOpeningPaintsItsBeginningThenHoldsTheWhole)
{
    qormod::Shead = LongOpening();
    frmSR12_EdText* w = open(2);
    // The same text read into a text area like the editor's, before its window shows.
    QTextEdit alone;
    // LoadText spaces lines by the faces in the text, and the default font is compared below, so
    // both areas need the same one.
    alone.setFont(w->txtLeft->font());
    ASSERT_EQ(frmSR12_EdText::LoadText(&alone, qormod::Shead), QString());
    struct FirstFrame : QObject {
        QTextEdit* area = nullptr;
        bool painted = false;
        QString firstLine;
        int caret = -1;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !painted) {
                painted = true;
                // Read at the moment of painting: the first paragraph must already be the right
                // one, though the rest need not be in.
                firstLine = area->document()->firstBlock().text();
                caret = area->textCursor().position();
            }
            return false;
        }
    } frame;
    frame.area = w->txtLeft;
    w->txtLeft->viewport()->installEventFilter(&frame);
    w->show();
    ASSERT_TRUE(qortest::WaitUntil([&] { return frame.painted; }));
    EXPECT_EQ(frame.firstLine, alone.document()->firstBlock().text());
    EXPECT_EQ(frame.caret, 0);
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->txtLeft->toPlainText() == alone.toPlainText(); }));
    // Written back as RTF, the two must agree in styles and alignment as well as in words.
    EXPECT_EQ(RtfForm::Write(*w->txtLeft->document()), RtfForm::Write(*alone.document()));
    // The last paragraph's own properties are compared directly, since the text that comes in late
    // ends there.
    EXPECT_EQ(w->txtLeft->document()->lastBlock().blockFormat().properties(),
              alone.document()->lastBlock().blockFormat().properties());
    EXPECT_EQ(w->txtLeft->textCursor().position(), 0);
    EXPECT_EQ(w->txtLeft->document()->documentMargin(), alone.document()->documentMargin());
    EXPECT_EQ(w->txtLeft->document()->defaultFont(), alone.document()->defaultFont());
    EXPECT_EQ(w->txtLeft->document()->defaultTextOption().tabStopDistance(),
              RtfForm::DefaultTabPoints * RtfForm::PixelsPerPoint());
    // No question is scripted: bringing in the whole must not count as a change.
    w->cmdCancel->click();
    EXPECT_FALSE(frmSR12_EdText::exists());
}

// Whatever the teacher does first on a long opening, at once, acts on the whole of it, read yet
// or not: a key typed goes before it and Undo takes the key back, OK stores the whole, Escape
// finds nothing changed.
struct FirstAction {
    const char* name;
    void (*act)(frmSR12_EdText& w, const QString& plain);
};
// GoogleTest finds PrintTo by the type and prints the name in place of the bytes of the struct.
void PrintTo(const FirstAction& a, std::ostream* os) { *os << a.name; }

class EdTextFirstActionTest : public EdTextTest, public ::testing::WithParamInterface<FirstAction> {};

TEST_P(EdTextFirstActionTest, ActsOnTheWholeOpening)
{
    qormod::Shead = LongOpening();
    const QString plain = plainOf(qormod::Shead);
    frmSR12_EdText* w = open(2);
    w->show();
    QApplication::setActiveWindow(w);
    w->txtLeft->setFocus();
    // Nothing waits for the whole between show and this call, so the action may find just the
    // beginning there.
    GetParam().act(*w, plain);
    EXPECT_TRUE(script.done());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EdTextFirstActionTest,
    ::testing::Values(
        FirstAction{"TypedKey",
                    [](frmSR12_EdText& w, const QString& plain) {
                        QTest::keyClick(w.txtLeft, Qt::Key_X);
                        // Typed into the beginning at once, it goes before the whole once that is in.
                        EXPECT_TRUE(qortest::WaitUntil([&] { return w.txtLeft->toPlainText() == QLatin1Char('x') + plain; }));
                        // One Undo removes the x and nothing more: the whole coming in is no step
                        // of its own.
                        qortest::PressControlLetter(w.txtLeft, Qt::Key_Z);
                        EXPECT_EQ(w.txtLeft->toPlainText(), plain);
                    }},
        FirstAction{"OK",
                    [](frmSR12_EdText& w, const QString& plain) {
                        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
                        EXPECT_FALSE(frmSR12_EdText::exists());
                        // The old Shead has the same words, so without this line an OK that stored
                        // nothing would pass.
                        ASSERT_NE(qormod::Shead, LongOpening());
                        QTextDocument stored;
                        ASSERT_EQ(RtfForm::Read(qormod::Shead.toLatin1(), stored), QString());
                        EXPECT_EQ(stored.toPlainText(), plain);
                    }},
        FirstAction{"OKPressedByAScreenReader",
                    [](frmSR12_EdText& w, const QString& plain) {
                        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(w.cmdOK);
                        ASSERT_TRUE(ok && ok->actionInterface());
                        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                        // The press may take effect later from the event loop, so the end of the
                        // window is waited for.
                        ASSERT_TRUE(qortest::WaitUntil([] { return !frmSR12_EdText::exists(); }));
                        ASSERT_NE(qormod::Shead, LongOpening());
                        QTextDocument stored;
                        ASSERT_EQ(RtfForm::Read(qormod::Shead.toLatin1(), stored), QString());
                        EXPECT_EQ(stored.toPlainText(), plain);
                    }},
        FirstAction{"Escape",
                    [](frmSR12_EdText& w, const QString&) {
                        // Nothing was changed, so Escape closes without a question, even if the
                        // whole is still being read.
                        QTest::keyClick(w.txtLeft, Qt::Key_Escape);
                        EXPECT_FALSE(frmSR12_EdText::exists());
                    }},
        FirstAction{"ClosedByTheDesktop",
                    [](frmSR12_EdText& w, const QString&) {
                        // close sends the window the same close event as the desktop's own button
                        // does.
                        w.close();
                        EXPECT_FALSE(frmSR12_EdText::exists());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the reader of a long opening until released, so that the teacher acts before the whole
// is in.
class ReadHeld : public qortest::Hold {
public:
    ReadHeld()
    {
        // The reader calls this hook before it reads, and Pass keeps it there until Release. The
        // hook holds this, so it must not outlive the object.
        frmSR12_EdText::beforeReading = [this] { Pass(); };
    }
    ~ReadHeld()
    {
        // Release comes first: a reader still held would otherwise wait on an object that is going
        // away.
        Release();
        frmSR12_EdText::beforeReading = nullptr;
    }
};

// Every way text reaches the editor before the whole of a long opening is in acts at once on
// the beginning shown, and then on the whole, at its place: nothing is lost at the swap, and
// Cancel asks before dropping it. A key is answered without waiting for the read.
struct EarlyEdit {
    const char* name;
    // Edits the beginning shown; gives the whole text as it is to become from plain.
    QString (*edit)(frmSR12_EdText& w, const QString& plain);
};
void PrintTo(const EarlyEdit& e, std::ostream* os) { *os << e.name; }

class EdTextEarlyEditTest : public EdTextTest, public ::testing::WithParamInterface<EarlyEdit> {};

// The point of the text area over the character at position.
QPoint PointAt(QTextEdit* area, int position)
{
    QTextCursor at(area->document());
    at.setPosition(position);
    // cursorRect counts from the viewport, so the events below are sent to the viewport too. The
    // rectangle is the caret's, standing before the character.
    return area->cursorRect(at).center();
}

TEST_P(EdTextEarlyEditTest, ActsOnTheWholeAtItsPlace)
{
    using Button = qortest::DialogScript::Button;
    qormod::Shead = LongOpening();
    const QString plain = plainOf(qormod::Shead);
    // Made before open so that the reader cannot get past it.
    ReadHeld held;
    frmSR12_EdText* w = open(2);
    w->show();
    QApplication::setActiveWindow(w);
    w->txtLeft->setFocus();
    ASSERT_TRUE(qortest::WaitUntil([&] { return !w->txtLeft->toPlainText().isEmpty(); }));
    const QString shown = w->txtLeft->toPlainText();
    // Proves that the whole is still out; otherwise the edit would test nothing special.
    ASSERT_LT(shown.size(), plain.size());
    const QString expected = GetParam().edit(*w, plain);
    // Still short after the edit, so the edit did not wait; changed, so it was not put off either.
    EXPECT_LT(w->txtLeft->toPlainText().size(), plain.size()) << "the edit waited for the whole";
    EXPECT_NE(w->txtLeft->toPlainText(), shown);
    held.Release();
    // The edits add a few characters at the most, so 100 more than the beginning means the whole
    // is in.
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->txtLeft->toPlainText().size() > shown.size() + 100; }));
    EXPECT_EQ(w->txtLeft->toPlainText(), expected);
    // Undo takes the edit back from the whole.
    qortest::PressControlLetter(w->txtLeft, Qt::Key_Z);
    EXPECT_EQ(w->txtLeft->toPlainText(), plain);
    // Redo is tried too, so the edit must be a step in the history of the whole and not of the
    // beginning alone.
    qortest::PressControlLetter(w->txtLeft, Qt::Key_Y);
    EXPECT_EQ(w->txtLeft->toPlainText(), expected);
    // The question proves that the edit counts as work after the swap; Cancel keeps the window.
    script.expectMessageDialog(ExitQuestion, Button::Cancel);
    w->cmdCancel->click();
    EXPECT_TRUE(frmSR12_EdText::exists());
    EXPECT_TRUE(script.done());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EdTextEarlyEditTest,
    ::testing::Values(
        EarlyEdit{"TypedKey",
                  [](frmSR12_EdText& w, const QString& plain) {
                      QTest::keyClick(w.txtLeft, Qt::Key_X);
                      EXPECT_TRUE(w.txtLeft->toPlainText().startsWith(QLatin1Char('x')));
                      return QLatin1Char('x') + plain;
                  }},
        EarlyEdit{"ScreenReaderInsertAndReplace",
                  [](frmSR12_EdText& w, const QString& plain) {
                      QAccessibleInterface* text = QAccessible::queryAccessibleInterface(w.txtLeft);
                      EXPECT_TRUE(text && text->editableTextInterface());
                      if (!text || !text->editableTextInterface())
                          return plain;
                      // The opening starts with "Paragraph 0", so 10 is before the 0. The
                      // insertion at 10 comes first and the replacement of 0 to 9 second, since
                      // that one shortens the text and would move the place. The result starts
                      // "Part SAID 0 of".
                      text->editableTextInterface()->insertText(10, QStringLiteral("SAID "));
                      text->editableTextInterface()->replaceText(0, 9, QStringLiteral("Part"));
                      return QStringLiteral("Part") + plain.mid(9, 1) + QStringLiteral("SAID ") + plain.mid(10);
                  }},
        EarlyEdit{"Drop",
                  [](frmSR12_EdText& w, const QString& plain) {
                      // The blank after 3 keeps 30 and 31 from matching, and 10 more characters
                      // lead past "Paragraph " to just before the 3.
                      const int at = plain.indexOf(QStringLiteral("Paragraph 3 ")) + 10;
                      // The events just point at the data, so it is deleted here after the drop.
                      auto* data = new QMimeData;
                      data->setText(QStringLiteral("DROPPED"));
                      const QPoint point = PointAt(w.txtLeft, at);
                      // A drop is the end of a drag: entering and moving come first, as Qt sends
                      // them.
                      QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                      QCoreApplication::sendEvent(w.txtLeft->viewport(), &enter);
                      QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                      QCoreApplication::sendEvent(w.txtLeft->viewport(), &move);
                      QDropEvent drop(QPointF(point), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                      QCoreApplication::sendEvent(w.txtLeft->viewport(), &drop);
                      delete data;
                      return plain.left(at) + QStringLiteral("DROPPED") + plain.mid(at);
                  }},
        EarlyEdit{"MiddleButtonPaste",
                  [](frmSR12_EdText& w, const QString& plain) {
                      const int at = plain.indexOf(QStringLiteral("Paragraph 2 ")) + 10;
                      QClipboard* clipboard = QGuiApplication::clipboard();
                      // Not every platform has a selection clipboard for the middle button; the
                      // click and Paste put the text at the same place.
                      if (!clipboard->supportsSelection()) {
                          // No selection to paste on this display: the same place through a click and a paste.
                          QTest::mouseClick(w.txtLeft->viewport(), Qt::LeftButton, {}, PointAt(w.txtLeft, at));
                          clipboard->setText(QStringLiteral("PASTED"));
                          qortest::MenuItemIn(w, QStringLiteral("EditPaste"))->trigger();
                      } else {
                          // The selection is a clipboard of its own; the middle button pastes from
                          // it at the point clicked and not at the caret.
                          clipboard->setText(QStringLiteral("PASTED"), QClipboard::Selection);
                          QTest::mouseClick(w.txtLeft->viewport(), Qt::MiddleButton, {}, PointAt(w.txtLeft, at));
                      }
                      return plain.left(at) + QStringLiteral("PASTED") + plain.mid(at);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A long opening in faces the machine lacks (which fall back) is read beside the window as the
// window shows its beginning, both asking for the faces: the whole comes in as read alone.
TEST_F(EdTextTest, ALongOpeningInFacesOtherThanArialComesInWhole)
{
    // Font 0 is Calibri and 1 to 199 are names with a number. Paragraph i uses font i % 200, so
    // each of the 200 faces is used 20 times and is asked for again and again.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Calibri;}";
    for (int f = 1; f < 200; ++f)
        rtf += "{\\f" + QByteArray::number(f) + " Calibri " + QByteArray::number(f) + ";}";
    rtf += "}\n";
    for (int i = 0; i < 4000; ++i)
        rtf += "\\pard {\\plain\\f" + QByteArray::number(i % 200) + "\\fs24 Paragraph " + QByteArray::number(i)
            + " of a long opening in a face this machine lacks.}\\par\n";
    qormod::Shead = QString::fromLatin1(rtf + "}");
    QTextEdit alone;
    ASSERT_EQ(frmSR12_EdText::LoadText(&alone, qormod::Shead), QString());
    frmSR12_EdText* w = open(2);
    w->show();
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->txtLeft->toPlainText() == alone.toPlainText(); }));
    EXPECT_EQ(RtfForm::Write(*w->txtLeft->document()), RtfForm::Write(*alone.document()));
}

// RTF that does not convert cleanly far into a long opening is told once its whole is in.
TEST_F(EdTextTest, LongOpeningThatDoesNotConvertCleanlyIsToldOnce)
{
    // chopped(1) drops the closing brace, so the font table still lies within the text, and it
    // never closes. The break comes after all 4000 paragraphs, far beyond the beginning shown.
    qormod::Shead = LongOpening().chopped(1) + QStringLiteral("{\\fonttbl{\\f0 Arial;}");
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Edit Report Opening Comments: ParseRTF."), true);
    frmSR12_EdText* w = open(2);
    w->show();
    ASSERT_TRUE(qortest::WaitUntil([&] { return script.done(); }));
    EXPECT_TRUE(w->txtLeft->toPlainText().contains(QStringLiteral("Paragraph 3999 of a long opening")));
}

// The editor's lines stand as far apart as the card prints them, in each paragraph's largest
// face, whatever spacing the face shown carries; a paragraph typed on keeps it, and Undo has
// nothing to take back.
TEST_F(EdTextTest, LinesAreSpacedAsTheCardPrintsThem)
{
    // fs24 is 12 points and fs40 is 20, the sizes asked for below; paragraph 1 holds both and
    // takes the larger.
    qormod::Shead = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 One\\par Two {\\fs40 Big}\\par Three}");
    frmSR12_EdText* w = open(2);
    w->show();
    QTextDocument* doc = w->txtLeft->document();
    // A point is 1/72 inch, and PrintedLineHeight answers in points.
    const double pixelsPerPoint = w->txtLeft->logicalDpiY() / 72.0;
    const auto top = [&](int block) {
        return doc->documentLayout()->blockBoundingRect(doc->findBlockByNumber(block)).top();
    };
    const double line = platform::PrintedLineHeight(QStringLiteral("Helvetica"), 12, false, false) * pixelsPerPoint;
    const double big = platform::PrintedLineHeight(QStringLiteral("Helvetica"), 20, false, false) * pixelsPerPoint;
    // The distance from one top to the next is the height of the upper paragraph, here a single
    // line.
    EXPECT_NEAR(top(1) - top(0), line, 0.5);
    EXPECT_NEAR(top(2) - top(1), big, 0.5);
    // Setting the spacing must leave no undo step, or the first Ctrl+Z would take away spacing in
    // place of an edit.
    EXPECT_FALSE(doc->isUndoAvailable());
    w->txtLeft->moveCursor(QTextCursor::End);
    // Return makes paragraph 3 for Four and the second Return paragraph 4, whose top ends the
    // measure of paragraph 3.
    QTest::keyClick(w->txtLeft, Qt::Key_Return);
    QTest::keyClicks(w->txtLeft, QStringLiteral("Four"));
    QTest::keyClick(w->txtLeft, Qt::Key_Return);
    EXPECT_NEAR(top(3) - top(2), line, 0.5);
    EXPECT_NEAR(top(4) - top(3), line, 0.5);
}

TEST_F(EdTextTest, ClosingTextEmptiedOrOnlyALineBreak)
{
    qormod::Tem = true;
    qormod::Sfoot = QStringLiteral("Old");
    frmSR12_EdText* w = open(5);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Template Closing Comments"));
    EXPECT_EQ(w->lstSpecial->count(), 8);
    EXPECT_EQ(w->lstSpecial->item(7)->text(), QStringLiteral("himself/herself "));
    w->cmdClear_Action();
    w->cmdOK_Action();
    // Cleared text is stored as an empty string and not as an RTF document without words.
    EXPECT_EQ(qormod::Sfoot, QString());

    w = open(5);
    // A line break makes two empty paragraphs, which is not empty text, so this one is stored as
    // RTF.
    type(w, QStringLiteral("\n"));
    w->cmdOK_Action();
    EXPECT_TRUE(qormod::Sfoot.startsWith(QStringLiteral("{\\rtf1")));
}

TEST_F(EdTextTest, CancelStoresNothing)
{
    qormod::Shead = QStringLiteral("Kept");
    frmSR12_EdText* w = open(2);
    type(w, QStringLiteral("Changed"));
    script.expectMessageDialog(ExitQuestion, qortest::DialogScript::Button::Action);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(qormod::Shead, QStringLiteral("Kept"));
    EXPECT_TRUE(qormod::ExitSafe);
    EXPECT_FALSE(frmSR12_EdText::exists());
}

// At the real question, Return after Escape keeps the typed text: Cancel is the default.
TEST_F(EdTextTest, ReturnAtTheExitQuestionKeepsTheWork)
{
    frmSR12_EdText* w = openAtEndOfKept();
    QTest::keyClicks(w->txtLeft, QStringLiteral(" and more"));
    {
        qortest::RealDialogs real;
        // Set up before the key that opens the question, as that key press does not return until
        // it is answered.
        qortest::WhenModalShown([](QWidget* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Return); });
        QTest::keyClick(w->txtLeft, Qt::Key_Escape);
    }
    ASSERT_TRUE(frmSR12_EdText::exists());
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Kept and more"));
}

// Each kind of edit is work that Escape and Cancel ask before dropping: the teacher's Cancel
// keeps the window and the text, EXIT drops them. With nothing changed, or every change taken
// back by Undo, both close at once.
struct EdTextEdit {
    const char* name;
    void (*edit)(frmSR12_EdText&);
};
void PrintTo(const EdTextEdit& e, std::ostream* os) { *os << e.name; }

class EdTextDropTest : public EdTextTest, public ::testing::WithParamInterface<EdTextEdit> {};

TEST_P(EdTextDropTest, EscapeAndCancelAskBeforeDroppingIt)
{
    using Button = qortest::DialogScript::Button;
    frmSR12_EdText* w = openAtEndOfKept();
    GetParam().edit(*w);
    // For BoldOnly this is still Kept: there the change is in the style alone.
    const QString edited = w->txtLeft->toPlainText();
    // Three rounds: Escape and stay, Cancel and stay, Cancel and leave. The window has to survive
    // the first two with its text.
    script.expectMessageDialog(ExitQuestion, Button::Cancel);
    QTest::keyClick(w->txtLeft, Qt::Key_Escape);
    ASSERT_TRUE(frmSR12_EdText::exists());
    EXPECT_EQ(w->txtLeft->toPlainText(), edited);
    script.expectMessageDialog(ExitQuestion, Button::Cancel);
    w->cmdCancel->click();
    ASSERT_TRUE(frmSR12_EdText::exists());
    EXPECT_TRUE(w->isVisible());
    script.expectMessageDialog(ExitQuestion, Button::Action);
    w->cmdCancel->click();
    EXPECT_FALSE(frmSR12_EdText::exists());
    EXPECT_EQ(qormod::Shead, QStringLiteral("Kept"));
    EXPECT_TRUE(script.done());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EdTextDropTest,
    ::testing::Values(
        EdTextEdit{"TwoTypedLines",
                   [](frmSR12_EdText& w) {
                       QTest::keyClicks(w.txtLeft, QStringLiteral(" first"));
                       QTest::keyClick(w.txtLeft, Qt::Key_Return);
                       QTest::keyClicks(w.txtLeft, QStringLiteral("second"));
                   }},
        EdTextEdit{"Pasted",
                   [](frmSR12_EdText& w) {
                       QGuiApplication::clipboard()->setText(QStringLiteral(" more"));
                       qortest::MenuItemIn(w, QStringLiteral("EditPaste"))->trigger();
                   }},
        EdTextEdit{"ClearAllText", [](frmSR12_EdText& w) { w.cmdClear->click(); }},
        EdTextEdit{"BoldOnly",
                   [](frmSR12_EdText& w) {
                       // All is selected first, as a style set on a bare caret would change
                       // nothing in the text.
                       qortest::MenuItemIn(w, QStringLiteral("EditSelectAll"))->trigger();
                       w.cmdStyle(0)->click();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EdTextTest, WithNothingChangedEscapeAndCancelCloseAtOnce)
{
    for (const bool escape : {true, false}) {
        frmSR12_EdText* w = openAtEndOfKept();
        // Undo takes nothing of the text as it opened.
        qortest::PressControlLetter(w->txtLeft, Qt::Key_Z);
        EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Kept"));
        QTest::keyClicks(w->txtLeft, QStringLiteral("xy"));
        // One Undo takes back both letters, as typing in a row is a single step.
        qortest::MenuItemIn(*w, QStringLiteral("EditUndo"))->trigger();
        ASSERT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Kept"));
        if (escape)
            QTest::keyClick(w->txtLeft, Qt::Key_Escape);
        else
            w->cmdCancel->click();
        EXPECT_FALSE(frmSR12_EdText::exists()) << escape;
    }
}

// After Edit > Paste, Undo (the menu's or Ctrl+Z) takes the paste back, while a misspelt word
// is marked as the caret moves.
TEST_F(EdTextTest, UndoTakesBackAPasteAmongSpellingMarks)
{
    // kept and well are the known words, so wrk gets marked. The object has to live as long as the
    // window does its checking.
    const qortest::SpellingWords words(f.sandbox, {QStringLiteral("kept"), QStringLiteral("well")});
    qormod::Shead = QStringLiteral("Kept wrk");
    frmSR12_EdText* w = open(2);
    w->show();
    qortest::ExpectUndoTakesBackAPaste(*w, w->txtLeft);
    // Undo takes nothing of the text as it opened.
    qortest::MenuItemIn(*w, QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Kept wrk"));
}

TEST_F(EdTextTest, TopicTextsAreStoredPlain)
{
    qormod::Sopen = platform::Array<QString>(3);
    qormod::Sclose = platform::Array<QString>(3);
    // SQQ picks the topic, so 2 reads and writes element 2 of both arrays.
    qormod::SQQ = 2;
    qormod::Sopen(2) = QStringLiteral("Intro");
    frmSR12_EdText* w = open(3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Topic Introductory Comments"));
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Intro"));
    EXPECT_FALSE(w->cmdTopOver->isHidden());
    w->txtLeft->selectAll();
    // Bold is set so that a styled text has been in the editor; topic texts must still be stored
    // without RTF.
    w->cmdStyle_Action(0);
    type(w, QStringLiteral("A \"b\""));
    w->cmdOK_Action();
    EXPECT_EQ(qormod::Sopen(2), QStringLiteral("A “b”"));

    w = open(4);
    EXPECT_TRUE(w->cmdTopOver->isHidden());
    type(w, QStringLiteral("Bye"));
    w->cmdOK_Action();
    EXPECT_EQ(qormod::Sclose(2), QStringLiteral("Bye"));
}

TEST_F(EdTextTest, SaveAndLoadRtfRoundTrip)
{
    // Loading puts these into the placeholders: [name] becomes Tom, and M takes he from he/she.
    qormod::StudentCommon = QStringLiteral("Tom");
    qormod::Sex = QStringLiteral("M");
    frmSR12_EdText* w = open(2);
    type(w, QStringLiteral("[name] said \"he/she\""));
    const platform::FolderItem file(f.sandbox.programPath() + QStringLiteral("/out.rtf"));
    script.answerSaveFile(file);
    w->cmdSaveText_Action();
    const QByteArray saved = f.sandbox.read(QStringLiteral("out.rtf"));
    EXPECT_TRUE(saved.startsWith("{\\rtf1"));
    EXPECT_TRUE(saved.endsWith("}\r"));
    EXPECT_FALSE(saved.contains('"'));
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("[name] said \"he/she\""));

    type(w, QString());
    script.answerOpenFile(file);
    w->cmdLoadText_Action();
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Tom said \"he\""));

    // A template keeps the placeholders; cancelling changes nothing.
    qormod::Tem = true;
    script.answerOpenFile(file);
    w->cmdLoadText_Action();
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("[name] said \"he/she\""));
    script.answerOpenFile(platform::FolderItem());
    w->cmdLoadText_Action();
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("[name] said \"he/she\""));
}

TEST_F(EdTextTest, LoadRefusesAHugeFile)
{
    // 5,242,881 bytes, one more than 5 MB.
    f.sandbox.write(QStringLiteral("big.txt"), QByteArray(5 * 1024 * 1024 + 1, 'a'));
    frmSR12_EdText* w = open(2);
    type(w, QStringLiteral("Kept"));
    script.answerOpenFile(f.sandbox.program().Child(QStringLiteral("big.txt")))
        .expectMsgBox(QStringLiteral("The file big.txt is too large"), true);
    w->cmdLoadText_Action();
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Kept"));
}

TEST_F(EdTextTest, EarlierTermsFillTheTabs)
{
    qormod::WhichStudent = Amy;
    const QString id = qormod::StudentID(Amy);
    // The layout GetTermComments reads: after the id two lines, the opening, one line, the
    // closing.
    f.write(QStringLiteral("Term1.txt"), ("\"Term1Comments\"\r\"" + id + "\"\r\r\r\"T1 open\"\r\r\"T1 close\"\r").toLatin1());
    f.write(QStringLiteral("Term2.txt"), ("\"Term2Comments\"\r\"" + id + "\"\r\r\r\"T2 open\"\r\r\"T2 close\"\r").toLatin1());
    qormod::CustomTerm = QStringLiteral("1");
    frmSR12_EdText* w = open(2);
    EXPECT_EQ(w->tab1Text->toPlainText(), NoEarlierTerm);
    w->cmdCancel_Action();
    qormod::CustomTerm = QStringLiteral("2");
    // Mode 5 edits the closing, so the tabs show the closings of earlier terms; term 2 has one
    // such term, and the second tab has none.
    w = open(5);
    EXPECT_EQ(w->tab1Text->toPlainText(), QStringLiteral("T1 close"));
    EXPECT_EQ(w->tab2Text->toPlainText(), NoEarlierTerm);
    w->cmdCancel_Action();
    qormod::CustomTerm = QStringLiteral("3");
    w = open(2);
    // The latest term comes first: in term 3 the first tab has term 2 and the second has term 1.
    EXPECT_EQ(w->tab1Text->toPlainText(), QStringLiteral("T2 open"));
    EXPECT_EQ(w->tab2Text->toPlainText(), QStringLiteral("T1 open"));
    EXPECT_EQ(w->SSTab1->tabText(1), QStringLiteral("Most Recent Term "));
}

TEST_F(EdTextTest, ReportWindowOpensTheEditor)
{
    frmSR1::instance()->hide();
    ASSERT_EQ(LoadStudent(Amy, LoadWarnings{}, QStringLiteral("test")), LoadOutcome::Loaded);
    frmSR2* r = frmSR2::instance();
    r->show();
    // Planted before the click, which comes back after OK has closed the editor.
    script.onModal<frmSR12_EdText>([](frmSR12_EdText& w) {
        w.txtLeft->setPlainText(QStringLiteral("Hello"));
        w.cmdOK->click();
    });
    r->cmdSHEAD->click();
    EXPECT_EQ(plainOf(qormod::Shead), QStringLiteral("Hello"));
    EXPECT_EQ(r->cmdSHEAD->text(), QStringLiteral("* Edit Report Opening Comments"));
    // TearDown closes just the editor, so the test deletes the two windows it opened.
    delete r;
    delete frmSR1::instance();
}

TEST_F(EdTextTest, HomeEndAndTabKeys)
{
    frmSR12_EdText* w = open(2);
    type(w, QStringLiteral("first\nsecond"));
    w->txtLeft->moveCursor(QTextCursor::End);
    QTest::keyClick(w->txtLeft, Qt::Key_Home);
    // Home goes to the start of the whole text and not of the line: from 12, the end of 5 + 1 + 6
    // characters, to 0.
    EXPECT_EQ(w->txtLeft->textCursor().position(), 0);
    QTest::keyClick(w->txtLeft, Qt::Key_End);
    EXPECT_EQ(w->txtLeft->textCursor().position(), 12);

    type(w, QStringLiteral("abcdef"));
    QTextCursor c = w->txtLeft->textCursor();
    c.setPosition(3);
    w->txtLeft->setTextCursor(c);
    QTest::keyClick(w->txtLeft, Qt::Key_Tab);
    // Tab puts in five blanks, so the caret goes from 3 to 8.
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("abc     def"));
    EXPECT_EQ(w->txtLeft->textCursor().position(), 8);

    // A selection stays, behind the blanks.
    type(w, QStringLiteral("abcdef"));
    c = w->txtLeft->textCursor();
    c.setPosition(3);
    // Selects de. The blanks go in before it, de is not replaced, and the caret ends before it
    // with the selection gone.
    c.setPosition(5, QTextCursor::KeepAnchor);
    w->txtLeft->setTextCursor(c);
    QTest::keyClick(w->txtLeft, Qt::Key_Tab);
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("abc     def"));
    EXPECT_EQ(w->txtLeft->textCursor().position(), 8);
    EXPECT_FALSE(w->txtLeft->textCursor().hasSelection());
}

TEST_F(EdTextTest, PlaceholdersGoThroughTheClipboard)
{
    qormod::Tem = true;
    frmSR12_EdText* w = open(2);
    ASSERT_FALSE(w->lstSpecial->isHidden());
    type(w, QStringLiteral("Give it to them both."));
    QTextCursor c = w->txtLeft->textCursor();
    // "Give it to " is 11 characters and "them both" 9, so 11 to 20 is replaced and the full stop
    // is left behind the placeholder's own blank.
    c.setPosition(11);
    c.setPosition(20, QTextCursor::KeepAnchor);
    w->txtLeft->setTextCursor(c);
    // Making a row current is enough to insert it; row 5 is him/her.
    w->lstSpecial->setCurrentRow(5);
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Give it to him/her ."));
    EXPECT_TRUE(w->lstSpecial->selectedItems().isEmpty());
    EXPECT_EQ(qormod::anon, -1);
    // The insertion goes by the clipboard, so the placeholder is left there and what was on it
    // before is gone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("him/her "));
}

TEST_F(EdTextTest, CopyAndPasteButtonsMovePlainText)
{
    frmSR12_EdText* w = open(2);
    EXPECT_FALSE(w->cmdCopy(0)->icon().isNull());
    EXPECT_FALSE(w->cmdCopy(1)->icon().isNull());
    type(w, QStringLiteral("bold "));
    w->txtLeft->selectAll();
    w->cmdStyle_Action(0);
    w->cmdCopy_Action(0);
    w->txtLeft->moveCursor(QTextCursor::End);
    w->cmdCopy_Action(1);
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("bold bold "));
    QTextCursor c(w->txtLeft->document());
    // Position 7 is behind the o of the second bold. It was copied from bold text and put after
    // bold text, and still has the normal weight.
    c.setPosition(7);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);

    // Nothing but a picture on the clipboard pastes nothing.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    w->cmdCopy_Action(1);
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("bold bold "));

    w->cmdClear_Action();
    EXPECT_TRUE(w->txtLeft->toPlainText().isEmpty());
    EXPECT_EQ(w->txtLeft->currentCharFormat().fontWeight(), QFont::Normal);
}

TEST_F(EdTextTest, TheEditMenuBarSitsAboveTheControls)
{
    frmSR12_EdText* w = open(2);
    auto* bar = w->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // The menu bar adds its height to the window, and the controls are moved down by the same
    // amount.
    EXPECT_EQ(w->height(), 456 + bar->height());
    EXPECT_EQ(w->SSTab1->y(), 30 + bar->height());
    for (QAction* item : {w->EditMenu(), w->EditUndo(), w->EditCut(), w->EditCopy(), w->EditPaste(), w->EditClear(),
                          w->EditSelectAll(), w->UntitledMenu0(), w->UntitledMenu1()})
        EXPECT_NE(item, nullptr);
    type(w, QStringLiteral("all of it"));
    w->txtLeft->setFocus();
    w->show();
    QApplication::setActiveWindow(w);
    w->EditSelectAll()->trigger();
    EXPECT_EQ(w->txtLeft->textCursor().selectedText(), QStringLiteral("all of it"));
    // Growing the window grows the tabs and keeps the buttons by the bottom.
    const int okFromBottom = w->height() - w->cmdOK->y();
    w->resize(w->width() + 100, w->height() + 80);
    EXPECT_EQ(w->height() - w->cmdOK->y(), okFromBottom);
    EXPECT_EQ(w->SSTab1->height(), 319 + 80);
}

// Paragraphs in a row are spaced together where they are alike: each keeps its own alignment
// and the height of its own largest face.
TEST(EdTextLoad, EachParagraphInARowIsSpacedByItsOwnFormatAndFaces)
{
    QTextEdit area;
    // \pard drops the centring after One. \qr comes with Five and is not dropped, so Six is on the
    // right as well. Big is 20 points in a paragraph of 12, so it alone decides the height of
    // Three.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24\\pard\\qc One\\par"
                                       "\\pard Two\\par Three {\\fs40 Big}\\par Four\\par\\qr Five\\par Six}");
    ASSERT_EQ(frmSR12_EdText::LoadText(&area, rtf), QString());
    const double pixelsPerPoint = area.logicalDpiY() / 72.0;
    const double line = platform::PrintedLineHeight(QStringLiteral("Helvetica"), 12, false, false) * pixelsPerPoint;
    const double big = platform::PrintedLineHeight(QStringLiteral("Helvetica"), 20, false, false) * pixelsPerPoint;
    const std::vector<std::pair<Qt::Alignment, double>> expected { { Qt::AlignHCenter, line }, { Qt::AlignLeft, line },
        { Qt::AlignLeft, big }, { Qt::AlignLeft, line }, { Qt::AlignRight, line }, { Qt::AlignRight, line } };
    ASSERT_EQ(area.document()->blockCount(), int(expected.size()));
    for (int i = 0; i < int(expected.size()); ++i) {
        const QTextBlockFormat format = area.document()->findBlockByNumber(i).blockFormat();
        // alignment may also carry a vertical flag, so just the horizontal part is compared.
        EXPECT_EQ(format.alignment() & Qt::AlignHorizontal_Mask, expected[size_t(i)].first) << i;
        EXPECT_EQ(format.lineHeightType(), int(QTextBlockFormat::FixedHeight)) << i;
        EXPECT_NEAR(format.lineHeight(), expected[size_t(i)].second, 1e-9) << i;
    }
    EXPECT_FALSE(area.document()->isUndoAvailable());
}

// A text read into the editor is the text read alone, each paragraph set at the line height of
// the largest face in it, its paragraph mark's and its text's: in short texts and in a long one
// read in pieces, whose paragraphs run on from one piece into the next.
TEST(EdTextLoad, ARtfTextIsReadAsReadAloneWithEachParagraphSpacedByItsLargestFace)
{
    QByteArray longText = "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}{\\f1 Times;}}\\f0\\fs24 ";
    for (int i = 0; i < 2500; ++i)
        longText += "Word {\\b bold} and {\\f1\\i more} ";
    // The first paragraph is as long as 2500 rounds and has its largest face, 20 points, at the
    // very end. In the next one the paragraph mark at 22 points is larger than the text and sets
    // the height.
    longText += "{\\fs40 Big}\\par\\qc Centred {\\fs18 small}{\\fs44\\par}\\ql ";
    for (int i = 0; i < 8000; ++i)
        longText += "Line " + QByteArray::number(i) + (i % 7 == 0 ? " {\\scaps Small Caps}\\par " : " {\\ul under}\\par ");
    longText += "Last {\\fs36 end}}";
    ASSERT_GT(longText.size(), 262144);
    // From a document without words to one where the mark of an empty paragraph is the larger
    // face: the third text has an empty paragraph at 12 points and then one at 20.
    const QByteArray texts[] = {
        "{\\rtf1}",
        "{\\rtf1\\ansi\\qc}",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 One\\par\\par{\\fs40\\par}Two {\\fs16 little}\\par}",
        "{\\rtf1\\ansi\\fs30 big {\\fs20 small\\par}\\qr right\\line on\\par\\pard{\\scaps caps}}",
        longText,
    };
    for (const QByteArray& rtf : texts) {
        QTextEdit area;
        ASSERT_EQ(frmSR12_EdText::LoadText(&area, QString::fromLatin1(rtf)), QString());
        QTextDocument alone;
        // A run that names no font falls back on the default one, so both documents must have the
        // same.
        alone.setDefaultFont(area.document()->defaultFont());
        ASSERT_EQ(RtfForm::Read(rtf, alone), QString());
        const QTextDocument& doc = *area.document();
        ASSERT_EQ(doc.toPlainText(), alone.toPlainText());
        ASSERT_EQ(doc.blockCount(), alone.blockCount());
        const double pixelsPerPoint = area.logicalDpiY() / 72.0;
        const auto height = [&](const QTextCharFormat& format) {
            // resolve fills in from the default font what the run leaves open, and the first
            // family is taken, or family() if the list is empty.
            const QFont font = format.font().resolve(doc.defaultFont());
            return platform::PrintedLineHeight(font.families().value(0, font.family()), font.pointSizeF(), font.bold(),
                                               font.italic());
        };
        for (QTextBlock b = doc.begin(), a = alone.begin(); b.isValid(); b = b.next(), a = a.next()) {
            const std::string where = rtf.left(40).toStdString() + " paragraph " + std::to_string(b.blockNumber());
            // Starts from the paragraph mark, so that a paragraph without text has a height too.
            double points = height(b.charFormat());
            auto other = a.begin();
            for (auto it = b.begin(); !it.atEnd(); ++it, ++other) {
                // Stops before other is read past its end; after the loop it must be at its end,
                // so neither side has a run more.
                ASSERT_FALSE(other.atEnd()) << where;
                EXPECT_EQ(it.fragment().text(), other.fragment().text()) << where;
                EXPECT_EQ(it.fragment().charFormat(), other.fragment().charFormat()) << where;
                points = std::max(points, height(it.fragment().charFormat()));
            }
            EXPECT_TRUE(other.atEnd()) << where;
            EXPECT_EQ(b.charFormat(), a.charFormat()) << where;
            // What is expected is the format read alone plus the line height and nothing else, so
            // a property added or lost shows.
            QTextBlockFormat spaced = a.blockFormat();
            spaced.setLineHeight(points * pixelsPerPoint, QTextBlockFormat::FixedHeight);
            EXPECT_EQ(b.blockFormat().properties(), spaced.properties()) << where;
        }
        EXPECT_FALSE(doc.isUndoAvailable());
    }
}

TEST(EdTextLoad, ALongRtfTextComesToTheEditorAsOneNewText)
{
    // Told of a text new from its start to its end, as with plain text, a shown editor lays out
    // only the start of it at once and the rest by steps; told of a change to a text it held,
    // the whole text at once, a long freeze.
    QByteArray rtf = "{\\rtf1\\ansi\\pard\\qc Title\\par\\pard ";
    for (int i = 0; i < 3000; ++i)
        rtf += "Paragraph " + QByteArray::number(i) + " with a {\\b bold} word\\par ";
    rtf += "}";
    ASSERT_GT(rtf.size(), 65536);
    for (const QByteArray& text : { rtf, QByteArray("{\\rtf1\\ansi\\qc short}") }) {
        QTextEdit area;
        area.setPlainText(QStringLiteral("before"));
        area.show();
        // Made after the first text went in, so it hears the load alone.
        QSignalSpy changes(area.document(), &QTextDocument::contentsChange);
        ASSERT_EQ(frmSR12_EdText::LoadText(&area, QString::fromLatin1(text)), QString());
        ASSERT_FALSE(changes.isEmpty());
        // From position 0, 0 characters removed and all characters added: that is how a new text
        // is told. A removed count above 0 would make it a change to the old one.
        EXPECT_EQ(changes.last(), (QList<QVariant> { 0, 0, area.document()->characterCount() }));
        EXPECT_EQ(area.document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    }
}

} // namespace

namespace {

// The editor's tabs stand where the card's do beside the text, on a screen of any density: a
// paragraph's own stops and the default ones between, in points.
TEST_F(EdTextTest, TabsStandWhereTheCardsDo)
{
    qormod::Shead = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 a\\tab b\\par Mathematics and "
                                   "more:\\tab c\\par\\pard\\tx2268 Reading:\\tab B+\\par}");
    frmSR12_EdText* w = open(2);
    w->show();
    QCoreApplication::processEvents();
    // One factor for the whole test, checked against the screen's density: 72 points to the inch.
    const double pointsPerPixel = 1 / RtfForm::PixelsPerPoint();
    EXPECT_NEAR(pointsPerPixel, 72.0 / w->txtLeft->logicalDpiY(), 1e-9);
    const struct {
        int paragraph;
        // The first tab goes to the first default stop. The words of paragraph 1 reach past two
        // stops, so its tab goes to the third. tx counts twentieths of a point, so 2268 is 113.4
        // points.
        double points;
    } stops[] = {{0, RtfForm::DefaultTabPoints}, {1, 3 * RtfForm::DefaultTabPoints}, {2, 2268 / 20.0}};
    QTextDocument* d = w->txtLeft->document();
    for (const auto& s : stops) {
        const QTextBlock b = d->findBlockByNumber(s.paragraph);
        const int tab = int(b.text().indexOf(u'\t'));
        ASSERT_GE(tab, 0);
        // The character after the tab starts at tab + 1, and its x is the place the tab led to,
        // turned from pixels into points.
        EXPECT_NEAR(b.layout()->lineAt(0).cursorToX(tab + 1) * pointsPerPixel, s.points, 0.5) << s.paragraph;
    }
    // Stored, the own stop is the one read.
    w->cmdOK_Action();
    EXPECT_TRUE(qormod::Shead.contains(QLatin1String("\\pard\\ql\\tx2268 "))) << qormod::Shead.toStdString();
}

} // namespace
namespace {

// A paste of a long opening, by its keys, the menu or the Paste button, is told in a sentence of
// its own, as well as Qt's word of the text; Ctrl+End then gives a screen reader the text of the
// last line, blank only where the text truly ends with an empty line.
TEST_F(EdTextTest, ALongPasteIsToldAndCtrlEndGivesTheLastLine)
{
    enum class Way { Keys, Menu, Button };
    const struct {
        const char* name;
        Way way;
        // Whether the text ends with an empty line, which alone may be read out as blank.
        bool endsWithBreak;
    } cases[] = {{"Ctrl+V", Way::Keys, false}, {"Edit > Paste", Way::Menu, true}, {"the Paste button", Way::Button, false}};
    QString text;
    // A line break follows every 50th sentence. The loop stops after sentence 1027, inside a line,
    // so the text without the added break ends in words and a blank.
    for (int i = 0; text.size() < 40000; ++i)
        text += QStringLiteral("Sentence %1 of a long pasted opening.").arg(i) + QLatin1Char(i % 50 == 49 ? '\n' : ' ');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pasted = c.endsWithBreak ? text + QLatin1Char('\n') : text;
        qormod::Shead = QString();
        frmSR12_EdText* w = open(2);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        w->txtLeft->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        // Starts listening here, so the events of opening and focusing are not counted, and the
        // one notice below is the paste's.
        const qortest::SpokenEvents spoken;
        if (c.way == Way::Keys)
            QTest::keyClick(w->txtLeft, Qt::Key_V, Qt::ControlModifier);
        else if (c.way == Way::Menu)
            qortest::MenuItemIn(*w, QStringLiteral("EditPaste"))->trigger();
        else
            w->cmdCopy(1)->click();
        ASSERT_EQ(w->txtLeft->toPlainText(), pasted);
        EXPECT_EQ(spoken.Notices(), QStringList{QStringLiteral("Pasted %1 characters.").arg(pasted.size())});
        // Qt may tell the text as inserted or as updated; one of the two is enough.
        EXPECT_FALSE(spoken.Of(QAccessible::TextInserted, w->txtLeft).isEmpty()
                     && spoken.Of(QAccessible::TextUpdated, w->txtLeft).isEmpty());
        // Goes to the start first, so that Ctrl+End has a way to go and does not find the caret
        // already there.
        QTest::keyClick(w->txtLeft, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(w->txtLeft, Qt::Key_End, Qt::ControlModifier);
        QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(w->txtLeft)->textInterface();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->cursorPosition(), read->characterCount());
        int start = 0, end = 0;
        // Asked at the position behind the last character, where a screen reader is after
        // Ctrl+End.
        const QString line = read->textAtOffset(read->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        if (c.endsWithBreak) {
            EXPECT_EQ(line, QString());
        } else {
            EXPECT_FALSE(line.trimmed().isEmpty());
            EXPECT_TRUE(pasted.endsWith(line)) << line.toStdString();
        }
        // The paste is a change, so Cancel asks. The window has to go, or the next round would get
        // this one back from instance.
        script.expectMessageDialog(ExitQuestion, platform::MessageDialog::Button::Action, true);
        w->cmdCancel->click();
    }
}

} // namespace
