#pragma once
// The class export: one class folder of the current data tree and, on request, the comment
// bases its students use, copied into a Quorlane4 data tree at a destination the teacher
// chooses. Questions and messages go through the platform's message interface.
#include <QString>
#include <functional>

namespace classexport {

enum class Outcome {
    Refused,    // no destination or no class: nothing made
    IntoItself, // the destination tree holds the class itself: nothing made
    Stopped,    // a message or a Cancel ended it; what was finished stays at the destination
    Completed,  // the window closes
};

// Exports the class className of qormod::ClassPath (with comment bases from
// qormod::CommentsPath) into destfolder + "Quorlane4". caption shows each step's progress.
// A class or comment base folder already at the destination is replaced only once its new
// copy is whole; a copy that fails stops the export and leaves the old folder. Throws the
// platform's exceptions for a class list or comment base index that cannot be read.
Outcome ExportClass(const QString& destfolder, const QString& className,
                    const std::function<void(const QString&)>& caption);

// The message every other failure of an export ends with.
QString ProblemMessage();

} // namespace classexport
