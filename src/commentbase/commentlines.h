#pragma once
#include <QString>
#include <functional>

// The line operations of the comment editor on the open topic's comments, qormod::T(1) to
// qormod::T(TotalComments), and the current comment qormod::SPWhich. No widgets: a window
// shows the result.
namespace commentlines {

// The text of a new line: a bullet and a space.
QString NewLine();
// Stores text as comment n; true when that changed it.
bool SetComment(int n, const QString& text);
// Typing into a topic without comments makes its first comment, the current one: true when
// text (not empty) did so.
bool StartTopic(const QString& text);
// Return moves to the next comment, Shift-Return (back) to the one before, within the
// comments.
void Step(bool back);
// Deletes the current comment; the only comment gives way to a new line.
void DeleteLine();
// Inserts a new line at the current comment, which it becomes.
void InsertLine();
// Appends a new line after the last comment, which it becomes.
void AppendLine();
// Deletes every comment n for which ticked(n) holds; a new line stays when all go. True
// when any was deleted.
bool DeleteTicked(const std::function<bool(int n)>& ticked);
// Takes comment n out into taken. When it was the only one, a new line takes its place and
// the result is true.
bool TakeLine(int n, QString& taken);
// Puts text in as comment n; the comments from n on move down.
void PutLine(int n, const QString& text);

} // namespace commentlines
