#pragma once
#include <QString>
#include <QTextDocument>
#include <vector>

// Puts styled text with many paragraphs into a document in one step. A cursor takes a step
// per paragraph and per style, each a walk down two of the document's trees; here the text
// goes in at once and the trees are laid out anew around it.
namespace DocumentFill {

// Where a run of one character format ends in the text; the format is its number in the
// document's format collection.
struct Run {
    qsizetype end;
    int format;
};

// Inserts the text at the position, its paragraph ends being QChar::ParagraphSeparator at the
// given places (in order). The runs cover the text; a paragraph end takes the format of its
// run. The paragraph begun by each end takes the block format numbered beside it, as
// QTextCursor::insertBlock would give it; the paragraph of the position keeps its own.
// The document keeps no undo steps while it is filled, and holds no lists, tables or frames.
void Insert(QTextDocument& document, int position, const QString& text, const std::vector<Run>& runs,
    const std::vector<qsizetype>& paragraphEnds, const std::vector<int>& paragraphFormats);

} // namespace DocumentFill
