/*
 * Holds DocumentFill::Insert to what plain QTextCursor edits do, and checks a long RTF read. Twins
 * keeps two documents that start alike; its Insert puts the same runs into one by cursor,
 * character by character, and into the other by a single fill. The tests then mostly write both
 * out with structure and compare the strings, after fixed cases, undo steps and seeded random
 * rounds. The last test goes through RtfForm::Read instead and looks up each paragraph it made.
 */
#include "support/support.h"
#include "text/documentfill.h"
#include "text/rtfform.h"
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Everything of a document the editor and a reader of it can tell apart.
std::string structure(const QTextDocument& doc)
{
    // QTextFormat::properties returns a map sorted by key, so the pairs come out in a fixed order
    // and two formats can be compared as text.
    const auto props = [](const QTextFormat& f) {
        QString out;
        const auto p = f.properties();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            out += QString::number(it.key()) + '=' + it.value().toString() + ';';
        return out;
    };
    // Revisions are written too, so the twins must agree on the changes the document has counted
    // and not only on text and looks.
    QString out = QString("revision %1\n").arg(doc.revision());
    int number = 0;
    int position = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++number) {
        // The block is looked up again by its position, and its own number stands beside the
        // loop's count. A wrong lookup thus shows even where the walk by next() is right.
        out += QString("block %1 at %2 (found %3, number %4) revision %5 [%6] [%7]\n")
                   .arg(number).arg(b.position()).arg(doc.findBlock(b.position()).blockNumber())
                   .arg(b.blockNumber()).arg(b.revision()).arg(props(b.blockFormat())).arg(props(b.charFormat()));
        if (b.position() != position)
            out += "  out of place\n";
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += QString("  %1 '%2' [%3]\n").arg(it.fragment().position()).arg(it.fragment().text())
                       .arg(props(it.fragment().charFormat()));
        // A block's length includes its paragraph end, so after "one" the next block must be at 4.
        position += b.length();
    }
    return out.toStdString();
}

QTextCharFormat look(int n)
{
    // Weight and italic are both set for each n, so the plain look is a format with properties and
    // not an empty one.
    QTextCharFormat f;
    f.setFontWeight(n == 1 ? QFont::Bold : QFont::Normal);
    f.setFontItalic(n == 2);
    return f;
}

QTextBlockFormat paragraph(int n)
{
    QTextBlockFormat f;
    f.setAlignment(n == 0 ? Qt::AlignLeft : n == 1 ? Qt::AlignHCenter : Qt::AlignRight);
    return f;
}

// The same edits, made by a cursor and by the fill, leave the same documents.
struct Twins {
    QTextDocument byCursor;
    QTextDocument filled;

    explicit Twins(const QString& before, bool undo = false)
    {
        // Both documents get the same calls in the same order, because structure compares their
        // revisions as well.
        for (QTextDocument* doc : { &byCursor, &filled }) {
            doc->setPlainText(before);
            doc->setUndoRedoEnabled(undo);
            doc->setTextWidth(200);
        }
    }

    // Runs of a look each, a paragraph end for every '|', each new paragraph in a format of its own.
    void Insert(int position, const std::vector<std::pair<QString, int>>& runs, const std::vector<int>& formats)
    {
        QTextCursor cursor(&byCursor);
        cursor.setPosition(position);
        // The edit block makes all the single insertions one undo step, to match the single fill.
        cursor.beginEditBlock();
        QString text;
        std::vector<DocumentFill::Run> filling;
        std::vector<qsizetype> ends;
        // Moves on at each '|' without a check for the end, so the caller must pass at least as
        // many formats as the runs have bars.
        auto format = formats.cbegin();
        for (const auto& [words, n] : runs) {
            for (const QChar c : words) {
                if (c == u'|') {
                    cursor.insertBlock(paragraph(*format++), look(n));
                    // Taken before the separator is added, so an end is the index of its
                    // separator: "a|b" gives 1.
                    ends.push_back(text.size());
                    text += QChar::ParagraphSeparator;
                } else {
                    cursor.insertText(QString(c), look(n));
                    text += c;
                }
            }
            // A run is stored by where it ends in the whole text, not by its length: "x", "|y|"
            // and "z" give 1, 4 and 5.
            filling.push_back({ text.size(), look(n) });
        }
        cursor.endEditBlock();
        std::vector<QTextBlockFormat> blocks;
        for (const int f : formats)
            blocks.push_back(paragraph(f));
        QTextCursor editor(&filled);
        editor.setPosition(position);
        DocumentFill::Insert(editor, text, filling, ends, blocks);
        EXPECT_EQ(editor.position(), cursor.position());
    }
};

} // namespace

TEST(DocumentFill, FillsAsACursorWould)
{
    // Before, where, and what: at the start, in the middle and at the end of a paragraph, with
    // empty paragraphs before, after and between, and a look that goes on across paragraph ends.
    const struct {
        const char* before;
        // Paragraph ends count as characters: in "one\ntwo", 4 is the start of "two" and 7 the end
        // of the text.
        int position;
        std::vector<std::pair<QString, int>> runs;
    } cases[] = {
        { "", 0, { { "one", 0 } } },
        { "", 0, { { "|", 1 } } },
        { "", 0, { { "||", 0 }, { "|", 2 } } },
        { "", 0, { { "a|b", 0 }, { "c|", 1 }, { "|d", 1 } } },
        { "old", 0, { { "|x", 0 } } },
        { "old", 3, { { "x|", 2 } } },
        { "old", 1, { { "x", 1 }, { "|y|", 1 }, { "z", 0 } } },
        { "one\ntwo", 4, { { "||", 2 }, { "mid|", 0 } } },
        { "one\n\nthree", 4, { { "x", 0 } } },
        { "one\ntwo", 7, { { "a", 1 }, { "b|c", 1 }, { "d", 2 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " at " + std::to_string(c.position));
        Twins twins(QString::fromLatin1(c.before));
        int ends = 0;
        for (const auto& run : c.runs)
            ends += int(run.first.count(u'|'));
        // One format for each bar, going round left, centre and right, so that neighbouring new
        // paragraphs differ.
        std::vector<int> formats;
        for (int i = 0; i < ends; ++i)
            formats.push_back(i % 3);
        twins.Insert(c.position, c.runs, formats);
        EXPECT_EQ(structure(twins.filled), structure(twins.byCursor));
        // The size comes from the layout, so the fill must also leave the document laid out like
        // its twin at the width Twins sets.
        EXPECT_EQ(twins.filled.size(), twins.byCursor.size());
    }
}

TEST(DocumentFill, FillsInsideAStretchAndKeepsUndoSteps)
{
    {
        // Many runs inside the one stretch of a document's text.
        Twins twins("old");
        std::vector<std::pair<QString, int>> runs;
        // Plain and bold take turns, so no two neighbouring runs share a look. There are no bars,
        // hence no formats.
        for (int i = 0; i < 61; ++i)
            runs.push_back({ QString(QChar(u'a' + i % 26)), i % 2 });
        twins.Insert(1, runs, {});
        EXPECT_EQ(structure(twins.filled), structure(twins.byCursor));
    }
    {
        // With undo on, the fill is one step to undo and to redo.
        Twins twins("abc", true);
        twins.Insert(3, { { "x|y", 0 } }, { 1 });
        EXPECT_EQ(structure(twins.filled), structure(twins.byCursor));
        for (QTextDocument* doc : { &twins.byCursor, &twins.filled })
            doc->undo();
        EXPECT_EQ(twins.filled.toPlainText(), "abc");
        EXPECT_EQ(structure(twins.filled), structure(twins.byCursor));
        for (QTextDocument* doc : { &twins.byCursor, &twins.filled })
            doc->redo();
        // The redo brings back the paragraph end too, which leaves "abcx" and "y".
        EXPECT_EQ(twins.filled.blockCount(), 2);
        EXPECT_EQ(structure(twins.filled), structure(twins.byCursor));
    }
}

TEST(DocumentFill, ManyFillsStayAsACursorsAndEditable)
{
    // Fill after fill, as a long text comes in pieces, with text taken out between, then edits
    // with undo and redo: the filled document takes what its own operations do to it, and the
    // reverse.
    QRandomGenerator random(7);
    // The seed is fixed, so a failing round comes out the same on the next run. A draw added or
    // dropped anywhere changes all that follow. Odd rounds start with two paragraphs, even ones
    // with an empty document.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        Twins twins(round % 2 ? "first\nsecond" : "");
        for (int fill = 0; fill < 6; ++fill) {
            std::vector<std::pair<QString, int>> runs;
            int ends = 0;
            // The upper bound of bounded is left out: one to seven runs, each of one to eleven
            // characters, about a quarter of them bars.
            for (int r = int(random.bounded(1, 8)); r > 0; --r) {
                QString words;
                for (int i = int(random.bounded(1, 12)); i > 0; --i)
                    words += random.bounded(4) == 0 ? u'|' : QChar(u'a' + int(random.bounded(26)));
                ends += int(words.count(u'|'));
                runs.push_back({ words, int(random.bounded(3)) });
            }
            std::vector<int> formats;
            for (int i = 0; i < ends; ++i)
                formats.push_back(int(random.bounded(3)));
            // characterCount includes the final paragraph end, so one less is the last place a
            // cursor can stand; for an empty document that is 0.
            const int end = twins.byCursor.characterCount() - 1;
            // Fills 2 and 5 go to a random place, the other four to the end.
            twins.Insert(fill % 3 == 2 ? int(random.bounded(end + 1)) : end, runs, formats);
            // What is taken out leaves free places in the trees for the next fill.
            const int from = int(random.bounded(twins.byCursor.characterCount()));
            for (QTextDocument* doc : { &twins.byCursor, &twins.filled }) {
                QTextCursor cut(doc);
                cut.setPosition(from);
                // Takes out four characters at most. The limit keeps the selection inside the
                // document, and from the very end it selects nothing.
                cut.setPosition(std::min(from + 4, doc->characterCount() - 1), QTextCursor::KeepAnchor);
                cut.removeSelectedText();
            }
        }
        ASSERT_EQ(structure(twins.filled), structure(twins.byCursor));
        // Undo was off during the fills, so the undo steps below can only go back through the
        // edits made after this.
        for (QTextDocument* doc : { &twins.byCursor, &twins.filled })
            doc->setUndoRedoEnabled(true);
        for (int edit = 0; edit < 60; ++edit) {
            const int length = twins.byCursor.characterCount() - 1;
            // Place and kind are drawn once for each edit, outside the inner loop, so that both
            // documents get the same one.
            const int at = int(random.bounded(length + 1));
            const int kind = int(random.bounded(3));
            for (QTextDocument* doc : { &twins.byCursor, &twins.filled }) {
                QTextCursor cursor(doc);
                cursor.setPosition(at);
                if (kind == 0)
                    cursor.insertText("new\ntext");
                else if (kind == 1)
                    cursor.setPosition(std::min(length, at + 5), QTextCursor::KeepAnchor), cursor.removeSelectedText();
                else
                    doc->undo();
            }
        }
        // Redo has an effect only if the last change to the document was an undo.
        twins.filled.redo();
        twins.byCursor.redo();
        EXPECT_EQ(twins.filled.toHtml(), twins.byCursor.toHtml());
    }
}

TEST(DocumentFill, ALongReadFindsEveryParagraph)
{
    // Long enough to come in many pieces from the reader's thread.
    QByteArray rtf = "{\\rtf1\\ansi ";
    QString plain;
    for (int i = 0; i < 16000; ++i) {
        // The blank after \ql or \qc ends the control word and is not text, so plain gets only the
        // number and the word.
        rtf += (i % 4 ? "\\ql " : "\\qc ") + QByteArray::number(i) + (i % 3 ? " word" : " {\\b word}");
        plain += QString::number(i) + " word";
        // Each tenth paragraph is followed by an empty one, so the lookups below meet empty blocks
        // as well.
        if (i % 10 == 9) {
            rtf += "\\par\\par ";
            plain += "\n\n";
        } else {
            rtf += "\\par ";
            plain += '\n';
        }
    }
    rtf += "}";
    // Stops the test if the text is ever made too short to come in many pieces.
    ASSERT_GT(rtf.size(), 300000);
    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read(rtf, doc), QString());
    EXPECT_EQ(doc.toPlainText(), plain);
    int misplaced = 0;
    // Both lookups must lead to the block that next() reached. Counting the misses gives one
    // failure with a number instead of one for each paragraph.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        misplaced += doc.findBlock(b.position()) != b || doc.findBlockByNumber(b.blockNumber()) != b;
    EXPECT_EQ(misplaced, 0);
}
