/*
 * Drives an RtfEditField by hand through the calls a parser makes, Preprocess, SetState, Write and
 * Postprocess, and reads the outcome back from its document. Written text is held until the next
 * SetState or Postprocess, so the order of calls decides the style a piece gets. Later tests
 * replay a document into an RtfRecorder with Export, and the last one lets a real RtfParser make
 * the calls.
 */
#include "rtf_recorder.h"
#include "platform/exceptions.h"
#include "text/rtfeditfield.h"
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

RtfState boldState()
{
    RtfState s;
    s.bold = true;
    return s;
}

// The text of each run of equal style, with whether it is bold and its size.
QStringList runs(QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Bold text d at 12 points gives "d/b@12". Paragraph ends leave no trace in the list.
            out << QStringLiteral("%1%2@%3").arg(it.fragment().text(), f.fontWeight() >= QFont::Bold ? "/b" : "")
                       .arg(f.fontPointSize());
        }
    return out;
}

} // namespace

TEST(RtfEditField, PreprocessThenPostprocessLeavesItEmpty)
{
    RtfEditField field;
    field.Document().setPlainText("old");
    EXPECT_TRUE(field.Preprocess());
    EXPECT_TRUE(field.Postprocess());
    EXPECT_EQ(field.Text(), "");
}

TEST(RtfEditField, TextGoesInAtTheNextState)
{
    RtfEditField field;
    field.Preprocess();
    field.Write("ab");
    field.Write("c");
    // Both pieces are still held here. SetState puts them in as one run in the style before it,
    // and Postprocess does the same for "d", which is why only "d" is bold.
    EXPECT_EQ(field.Text(), "");
    field.SetState(boldState());
    EXPECT_EQ(field.Text(), "abc");
    field.Write("d");
    field.Postprocess();
    EXPECT_EQ(runs(field.Document()), QStringList({ "abc@12", "d/b@12" }));
}

TEST(RtfEditField, TextLeftByABrokenParseNeverLeaks)
{
    RtfEditField field;
    field.Preprocess();
    field.Write("left over");
    // A second Preprocess with no Postprocess between stands for a parse that stopped halfway; it
    // has to drop the held text.
    field.Preprocess();
    field.Write("new");
    field.Postprocess();
    EXPECT_EQ(field.Text(), "new");
}

TEST(RtfEditField, TextWithoutAStateFails)
{
    RtfEditField field;
    // No Preprocess here, so there is no state to style the held text with, and Postprocess
    // throws.
    field.Write("x");
    EXPECT_THROW(field.Postprocess(), platform::NilObjectException);
}

TEST(RtfEditField, SmallCapitalsAndCapitals)
{
    RtfEditField field;
    field.Preprocess();
    RtfState s;
    s.smallcapitals = true;
    s.capitals = true; // small capitals rule
    field.SetState(s);
    field.Write("Ab1c");
    field.Postprocess();
    // With both flags set, small letters become capitals at 10 points, while the capital A and the
    // digit keep 12.
    EXPECT_EQ(runs(field.Document()), QStringList({ "A@12", "B@10", "1@12", "C@10" }));

    // The same field is used again: Preprocess clears the earlier result, so only the new run is
    // listed.
    field.Preprocess();
    RtfState caps;
    caps.capitals = true;
    caps.textsize = 9;
    field.SetState(caps);
    field.Write("loud");
    field.Postprocess();
    EXPECT_EQ(runs(field.Document()), QStringList({ "LOUD@9" }));
}

TEST(RtfEditField, StateShowsInTheText)
{
    RtfEditField field;
    field.Preprocess();
    RtfState s;
    s.font = "Courier";
    s.textsize = 10.5;
    s.foregroundcolor = QColor(0, 128, 255);
    s.italic = s.underline = s.outline = s.shadow = true;
    s.expanded = 0.5;
    field.SetState(s);
    field.Write("x");
    field.Postprocess();
    // A cursor reports the format of the character before it, so position 1 reads the style of
    // "x".
    field.SetSelStart(1);
    const RtfState back = field.GetState();
    EXPECT_EQ(back.font, "Courier");
    EXPECT_EQ(back.textsize, 10.5);
    EXPECT_EQ(back.foregroundcolor, QColor(0, 128, 255));
    EXPECT_TRUE(back.italic && back.underline && back.outline && back.shadow);
    EXPECT_FALSE(back.bold);
    // 0.5 went in and 3 comes back, so the comparisons below start from the state read back and
    // not from s.
    EXPECT_EQ(back.expanded, 3);
    EXPECT_FALSE(field.StyleChanged(back));
    RtfState condensed = back;
    condensed.expanded = -3;
    EXPECT_TRUE(field.StyleChanged(condensed));
    RtfState otherCase = back;
    otherCase.font = "COURIER";
    // Font names that differ only in case count as the same style.
    EXPECT_FALSE(field.StyleChanged(otherCase));
}

TEST(RtfEditField, HostileSizesStayShowable)
{
    RtfEditField field;
    field.Preprocess();
    RtfState s;
    s.textsize = 1e9;
    s.expanded = -1e9;
    field.SetState(s);
    field.Write("x");
    field.Postprocess();
    field.SetSelStart(1);
    // The size is held to an upper bound; the extreme spacing only has to get through without
    // failing.
    EXPECT_LE(field.GetState().textsize, 1638);
}

TEST(RtfEditField, ExportReplaysRunByRun)
{
    RtfEditField field;
    field.Preprocess();
    field.Write("a");
    field.SetState(boldState());
    field.Write("b");
    field.Postprocess();
    RtfRecorder target;
    field.Export(target);
    EXPECT_EQ(target.events, QStringList({ "pre", "state", "write:a", "state", "write:b", "post" }));
    EXPECT_FALSE(target.states[0].bold);
    EXPECT_TRUE(target.states[1].bold);

    RtfEditField empty;
    RtfRecorder e;
    empty.Export(e);
    // An empty document still gives one state and one empty write between pre and post.
    EXPECT_EQ(e.events, QStringList({ "pre", "state", "write:", "post" }));

    RtfRecorder refusing;
    refusing.acceptPreprocess = false;
    field.Export(refusing);
    // A target that refuses in Preprocess gets no further call, not even Postprocess.
    EXPECT_EQ(refusing.events, QStringList({ "pre" }));
}

TEST(RtfEditField, ExportCancelAndProgress)
{
    struct Bar : RtfProgress {
        int maximum = -1;
        QList<int> values;
        void SetMaximum(int m) override { maximum = m; }
        void SetValue(int v) override { values << v; }
    } bar;
    RtfEditField field;
    field.Document().setPlainText(QString(250, 'x'));
    // The field holds a plain pointer, so bar is declared first and outlives it.
    field.progress = &bar;
    RtfRecorder target;
    field.Export(target);
    EXPECT_EQ(bar.maximum, 100);
    // Progress moves once per 100 characters, as a percentage: 100 of 250 is 40, 200 is 80, and
    // the last 50 report nothing.
    EXPECT_EQ(bar.values, QList<int>({ 40, 80 }));
    EXPECT_EQ(target.text.size(), 250);

    int asked = 0;
    // The third question is answered yes, by which time three characters have gone out.
    // Postprocess still runs, so the target is finished properly.
    field.userCancel = [&] { return ++asked == 3; };
    RtfRecorder cancelled;
    field.Export(cancelled);
    EXPECT_EQ(cancelled.text, "xxx");
    EXPECT_EQ(cancelled.events.last(), "post");
}

TEST(RtfEditField, TakesTheParsersOutput)
{
    RtfEditField field;
    RtfParser parser;
    platform::BinaryStream in("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red255\\green0\\blue0;}"
                              "Plain {\\b\\cf1 bold red} \\'93q\\'94\\par next}");
    parser.Parse(in, field);
    EXPECT_EQ(field.Text(), QString::fromUtf16(u"Plain bold red \u201Cq\u201D\nnext"));
    QTextCursor c(&field.Document());
    // "Plain " takes six characters, so position 8 follows the "o" of "bold", inside the bold red
    // run.
    c.setPosition(8);
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
}
