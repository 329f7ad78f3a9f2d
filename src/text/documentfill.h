#pragma once
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <vector>

// Puts styled text with many paragraphs into a document in one edit, through a cursor: one
// insertion for each stretch of one format, its paragraph ends within it where they begin
// paragraphs alike, never a character at a time.
namespace DocumentFill {

// Where a run of one character format ends in the text.
struct Run {
    qsizetype end;
    QTextCharFormat format;
};

// Inserts the text at the cursor, its paragraph ends being QChar::ParagraphSeparator at the
// given places (in order), and leaves the cursor after it. The runs cover the text; a paragraph
// end takes the format of its run. The paragraph begun by each end takes the block format
// beside it, as QTextCursor::insertBlock gives it; the paragraph of the cursor keeps its own.
// The text holds no other character that ends a paragraph.
void Insert(QTextCursor& cursor, const QString& text, const std::vector<Run>& runs,
    const std::vector<qsizetype>& paragraphEnds, const std::vector<QTextBlockFormat>& paragraphFormats);

} // namespace DocumentFill
