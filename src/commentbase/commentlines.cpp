/*
 * Edits the open topic's comments in the shared array T, counted from 1, while TotalComments holds
 * their number and SPWhich the current one. RemoveLine and PutLine change T and the count
 * together. Removals leave a bullet line when the last comment goes, so the editor keeps a line to
 * show.
 */
#include "commentbase/commentlines.h"
#include "shared/qormod.h"

using qormod::SPWhich;
using qormod::T;
using qormod::TotalComments;

namespace commentlines {

namespace {

// Drops comment n; the last comment gone, a new line stays.
void RemoveLine(int n)
{
    T.remove(n);
    TotalComments = qMax(TotalComments - 1, 1);
    if (T.ubound() < TotalComments)
        T.append(NewLine());
}

} // namespace

QString NewLine()
{
    return qormod::BULLET + QStringLiteral(" ");
}

bool SetComment(int n, const QString& text)
{
    if (T(n) == text)
        return false;
    T(n) = text;
    return true;
}

bool StartTopic(const QString& text)
{
    if (TotalComments != 0 || text.isEmpty())
        return false;
    T.redim(0);
    T.append(QString());
    TotalComments = 1;
    SPWhich = 1;
    return true;
}

void Step(bool back)
{
    SPWhich = back ? qMax(SPWhich - 1, 1) : qMin(SPWhich + 1, TotalComments);
}

void DeleteLine()
{
    if (TotalComments < 1)
        return;
    SPWhich = qBound(1, SPWhich, TotalComments);
    RemoveLine(SPWhich);
    SPWhich = qMin(SPWhich, TotalComments);
}

void InsertLine()
{
    SPWhich = qBound(1, SPWhich, TotalComments + 1);
    PutLine(SPWhich, NewLine());
}

void AppendLine()
{
    // Makes T end exactly at the count, so that the insert at TotalComments + 1 lands right behind
    // the last comment.
    T.redim(TotalComments);
    PutLine(TotalComments + 1, NewLine());
    SPWhich = TotalComments;
}

bool DeleteTicked(const std::function<bool(int n)>& ticked)
{
    bool deleted = false;
    // Runs downwards because a removal renumbers the comments after n; ticked thus gets the
    // numbers the comments had before the call.
    for (int n = TotalComments; n >= 1; --n) {
        if (!ticked(n))
            continue;
        RemoveLine(n);
        deleted = true;
    }
    return deleted;
}

bool TakeLine(int n, QString& taken)
{
    taken = T(n);
    T.remove(n);
    TotalComments -= 1;
    if (TotalComments > 0)
        return false;
    TotalComments = 1;
    T.append(NewLine());
    return true;
}

void PutLine(int n, const QString& text)
{
    T.insert(n, text);
    TotalComments += 1;
}

} // namespace commentlines
