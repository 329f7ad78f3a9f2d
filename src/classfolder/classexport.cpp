/*
 * Copies a class, and on request the comment bases its students use, into a Quorlane4 folder under
 * the chosen destination. ExportClass runs the whole sequence: it checks the request, reads the
 * class list, then fills one FolderBuild for the class and one for each comment base through
 * CopyItem. A build takes its final name only in Commit; an earlier return or exception leaves its
 * destructor to remove the working folder. Missing source files are gathered and told at the end,
 * whereas a failed copy stops the export before the folder concerned is placed.
 */
#include "classfolder/classexport.h"
#include "classfolder/clist.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/trash.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/topicstxt.h"
#include <QFileInfo>

using namespace platform;

namespace classexport {

namespace {

const QString CR = QStringLiteral("\r");

// A folder built beside its final place and put there only when whole, so a failed export
// never leaves the old class or comment base half replaced.
class FolderBuild {
public:
    FolderBuild(const FolderItem& parent, const QString& name, const QString& root)
        : parent(parent), name(name), root(root), work(parent.Child(NewClassWorkPrefix + QStringLiteral("export-") + name))
    {
        // A working folder left from an earlier export of the same name is removed, so its files
        // cannot mix with the new ones.
        if (work.Exists())
            qormod::DeleteFolder(work.AbsolutePath(), root);
        // The caller must ask Made() before copying into Folder(), as a constructor has no result
        // to return.
        made = work.CreateAsFolder() && work.Directory();
    }
    // Runs on every way out of the caller's scope, exceptions included, so the callers need no
    // cleanup of their own when they stop.
    ~FolderBuild()
    {
        if (!committed && work.Exists())
            qormod::DeleteFolder(work.AbsolutePath(), root);
    }
    bool Made() const { return made; }
    const FolderItem& Folder() const { return work; }

    // Puts the new folder in the place of name, the old one (if any, shown as what) going to
    // the Trash only after that.
    Replaced Commit(const QString& what)
    {
        const Replaced how = ReplaceFolder(work, parent.Child(name), what);
        // Any other outcome means the new folder stands in its place, even when there is something
        // to tell about the old one (see ReplacedNote). After Failed or Cancelled the flag stays
        // false, and the destructor clears the working folder away.
        committed = how != Replaced::Failed && how != Replaced::Cancelled;
        return how;
    }

private:
    FolderItem parent;
    QString name;
    QString root;
    FolderItem work;
    bool made = false;
    bool committed = false;
};

// Copies name from source into target; a missing source is noted in missing, a copy that
// fails in failed.
void CopyItem(const FolderItem& source, const FolderItem& target, const QString& name, QStringList& missing,
              QStringList& failed)
{
    // A folder bearing the file's name counts as missing too. Nothing is returned: the caller has
    // to look at failed before it commits the build.
    FolderItem from = source.Child(name);
    if (!from.Exists() || from.Directory()) {
        missing << from.AbsolutePath();
        return;
    }
    if (!from.CopyFileTo(target.Child(from.Name())))
        failed << from.AbsolutePath();
}

QString Listed(const QStringList& paths)
{
    // Each path begins with its own line break, so the text can directly follow a message ending
    // in a colon. An empty list gives an empty text.
    QString text;
    for (const QString& p : paths)
        text += QStringLiteral("\n   ") + p;
    return text;
}

bool Ask(MessageDialog::Icon icon, const QString& title, const QString& message, const QString& action,
         const QString& cancel = QString())
{
    MessageDialog d;
    d.icon = icon;
    d.title = title;
    d.message = message;
    d.actionCaption = action;
    d.cancelVisible = true;
    if (!cancel.isEmpty())
        d.cancelCaption = cancel;
    // Only the action button counts as consent; every other answer is taken as a no. With cancel
    // left empty the dialog keeps its own caption for that button.
    return d.ShowModal() == MessageDialog::Button::Action;
}

// The export stopped where the teacher kept the old folder at path that no Trash could take.
Outcome Kept(const QString& path)
{
    MsgBox(QStringLiteral("The export was stopped, so this folder at the destination has not been changed:") +
           Listed({path}));
    return Outcome::Stopped;
}

// Gives back Stopped so that a caller can show the message and leave in one statement; its
// FolderBuild then removes the partly filled folder.
Outcome CopyFailed(const QStringList& failed)
{
    MsgBox(QStringLiteral("These files could not be copied to the destination, so the export was stopped:") + Listed(failed) +
           QStringLiteral("\n\nWhat was already at the destination has not been changed."));
    return Outcome::Stopped;
}

} // namespace

QString ProblemMessage()
{
    return QStringLiteral("There is a problem exporting this class.") + CR + CR +
           QStringLiteral("Check to see that you have selected the correct destination folder.");
}

// Refused and IntoItself are returned before anything is written. Stopped can also come after the
// class has been placed, when a comment base is then cancelled or fails. A comment base with an
// unusable name or a faulty index ends the export with an exception, which the caller has to
// handle. caption is called with the text of each step.
Outcome ExportClass(const QString& destfolder, const QString& className, const std::function<void(const QString&)>& caption)
{
    if (destfolder.isEmpty()) {
        MsgBox(QStringLiteral("You must select a destination folder"));
        return Outcome::Refused;
    }
    // Without a class the paths would name the Classes folders themselves.
    if (!IsSafeFileName(className)) {
        MsgBox(QStringLiteral("You must select a Class to export."));
        return Outcome::Refused;
    }
    const FolderItem destination(QFileInfo(destfolder).absoluteFilePath());
    const FolderItem source = FolderItem(qormod::ClassPath).Child(className);
    const QString intoPath = destination.AbsolutePath() + QStringLiteral("/Quorlane4/Classes/") + className;
    // canonicalFilePath resolves links but is empty for a path that does not exist, hence the
    // isEmpty test below: a class not yet at the destination must not match by way of two empty
    // texts.
    const QString canonicalInto = QFileInfo(intoPath).canonicalFilePath();
    // Two ways to the same folder are caught: the same path in other letter case, and a
    // destination that reaches the class's own folder through a link.
    if (Uppercase(intoPath) == Uppercase(source.AbsolutePath()) ||
        (!canonicalInto.isEmpty() && canonicalInto == QFileInfo(source.AbsolutePath()).canonicalFilePath())) {
        MsgBox(QStringLiteral("You are attempting to export a folder to itself.  This is not allowed.") + QStringLiteral("\n\n") +
               QStringLiteral("Please select another destination."));
        return Outcome::IntoItself;
    }

    // The class list is read before anything at the destination changes.
    const ClassList list = ReadClassList(source.Child(QStringLiteral("CList.txt")));
    qormod::trash = list.signature;

    FolderItem root = destination.Child(QStringLiteral("Quorlane4"));
    if (!root.Exists())
        root.CreateAsFolder();
    // Covers a creation that failed as well as a plain file already named Quorlane4.
    if (!root.Directory()) {
        MsgBox(QStringLiteral("The Quorlane folder could not be created - Please try another destination."));
        return Outcome::Stopped;
    }
    const QString rootPath = root.AbsolutePath();
    FolderItem classes = root.Child(QStringLiteral("Classes"));
    // The result is not looked at here; classes.Directory() is tested before any file is copied.
    if (!classes.Exists())
        classes.CreateAsFolder();

    // Nothing to export: the old class at the destination is not even offered for replacing.
    if (list.students.isEmpty()) {
        MsgBox(QStringLiteral("This Class folder contains no student files."));
        return Outcome::Stopped;
    }
    // Asked before the working folder is built, so a Cancel leaves the old class untouched and
    // nothing to clear away.
    if (classes.Child(className).Exists() &&
        !Ask(MessageDialog::Icon::Caution, QStringLiteral("Quorlane - Class Folder Exists"),
             CR + QStringLiteral("There is already a class called ") + className + QStringLiteral(" in this folder.") + CR + CR +
                 QStringLiteral("Click Continue to overwrite the old class -- OR -- click Cancel to quit this export."),
             QStringLiteral("Continue")))
        return Outcome::Stopped;

    FolderBuild classBuild(classes, className, rootPath);
    if (!classes.Directory() || !classBuild.Made()) {
        MsgBox(QStringLiteral("The Class folder could not be created - Please try another destination."));
        return Outcome::Stopped;
    }

    // Both lists serve the class and the comment bases alike. missing grows until the final
    // message; failed is tested after each folder is filled and ends the export when it holds
    // anything, so it is empty whenever the next folder begins.
    QStringList missing;
    QStringList failed;
    QStringList copied;
    for (const CListStudent& s : list.students) {
        // The report file is named by the last eight characters of the ID: "AB0012345678" gives
        // "12345678.stu".
        const QString name = Right(s.ID, 8) + QStringLiteral(".stu");
        // An unusable name is never handed to CopyItem; it is listed among the missing files and
        // the other students still go.
        if (!IsSafeFileName(name)) {
            missing << source.AbsolutePath() + QLatin1Char('/') + name;
            continue;
        }
        // Two IDs ending alike name one report file: it goes once.
        if (copied.contains(name, Qt::CaseInsensitive))
            continue;
        // Noted before the copy, so a report file that is missing is listed once even when two IDs
        // lead to it.
        copied << name;
        caption(QStringLiteral("Exporting Class: ") + name);
        CopyItem(source, classBuild.Folder(), name, missing, failed);
    }
    // always marks the files a class is expected to have: without Heading.txt the final message
    // lists it as missing. The others are passed over silently when absent, so a class with no
    // Term1.txt raises no message.
    const struct {
        const char* file;
        const char* label;
        bool always;
    } classFiles[] = {
        {"CList.txt", "Classlist", true},
        {"Heading.txt", "Heading", true},
        {"Custom.txt", "Custom settings", false},
        {"Grades.rec", "Grades Records", false},
        {"Term1.txt", "Previous Term Files", false},
        {"Term2.txt", "Previous Term Files", false},
        {"T1PSR.txt", "Previous Term PSR Files", false},
        {"T2PSR.txt", "Previous Term PSR Files", false},
    };
    for (const auto& f : classFiles) {
        const QString file = QString::fromLatin1(f.file);
        if (!f.always && !source.Child(file).Exists())
            continue;
        caption(QStringLiteral("Exporting Class: ") + QString::fromLatin1(f.label));
        CopyItem(source, classBuild.Folder(), file, missing, failed);
    }
    // Tested only after all the files were tried, so the message names every one that failed. The
    // class at the destination is still the old one at this point.
    if (!failed.isEmpty())
        return CopyFailed(failed);
    // Read before Commit, because afterwards the path leads to the new folder, while the note is
    // about the old one.
    const QString oldClass = classes.Child(className).Name();
    const Replaced classPlaced = classBuild.Commit(QStringLiteral("class"));
    if (classPlaced == Replaced::Failed)
        return CopyFailed({classes.Child(className).AbsolutePath()});
    if (classPlaced == Replaced::Cancelled)
        return Kept(classes.Child(className).AbsolutePath());
    if (const QString note = ReplacedNote(classPlaced, QStringLiteral("class ") + oldClass); !note.isEmpty())
        MsgBox(QStringLiteral("The class has been exported. ") + note);
    caption(QStringLiteral("Class Export Complete"));

    // The class is in place from here on, and stopping below does not take it back. Answering No
    // skips the comment bases and still ends as Completed.
    if (Ask(MessageDialog::Icon::Question, QStringLiteral("Quorlane - Export Comment Base"),
            QStringLiteral("Export Comment Base(s) linked to this Class?"), QStringLiteral("Yes"), QStringLiteral("No"))) {
        FolderItem comments = root.Child(QStringLiteral("Comments"));
        if (!comments.Exists())
            comments.CreateAsFolder();
        QStringList bases;
        for (const CListStudent& s : list.students) {
            // Students without a comment base are skipped, and names differing only in letter case
            // count as one, under the first spelling met: "Grade5" and "GRADE5" export "Grade5"
            // once.
            if (!s.CBase.isEmpty() && !bases.contains(s.CBase, Qt::CaseInsensitive))
                bases << s.CBase;
        }
        for (const QString& base : bases) {
            qormod::CommentBase = base;
            caption(QStringLiteral("Exporting Comment Base: ") + base);
            // Checked before the name becomes part of a path. Unlike an unusable student file
            // name, this ends the export.
            if (!IsSafeFileName(base))
                throw NilObjectException(QStringLiteral("No comment base folder can be named ") + base);
            const FolderItem from = FolderItem(qormod::CommentsPath).Child(base);
            const topicstxt::ReadResult index =
                topicstxt::Read(ReadFileBytes(from.Child(QStringLiteral("Topics.txt")), SettingsFileMaxBytes));
            qormod::anons = index.value.signature;
            // The signature is judged before the read error, so a file of another kind gets this
            // plain message, and the exception below is left for a real index that cannot be read.
            if (index.value.signature.compare(QStringLiteral("Quorlane 2.0"), Qt::CaseInsensitive) != 0) {
                MsgBox(QStringLiteral("This is not a Quorlane comment base."));
                return Outcome::Stopped;
            }
            if (!index.error.isEmpty())
                throw TypeMismatchException(index.error);
            // Asked for each base that already exists. Cancel ends the whole export, not just this
            // base; the bases placed in earlier rounds stay.
            if (comments.Child(base).Exists() &&
                !Ask(MessageDialog::Icon::Caution, QStringLiteral("Quorlane - Comment Base Folder Exists Delete Class"),
                     QStringLiteral("There is already a comment base called ") + base + QStringLiteral(" in this folder.") +
                         QStringLiteral("\n\n") +
                         QStringLiteral("Click Retry to overwrite the old comment base -- OR -- click Cancel to quit this export."),
                     QStringLiteral("Retry")))
                return Outcome::Stopped;
            // Lives for one round of the loop, so each base is placed or cleared away before the
            // next one starts.
            FolderBuild baseBuild(comments, base, rootPath);
            if (!baseBuild.Made())
                return CopyFailed({comments.Child(base).AbsolutePath()});
            caption(QStringLiteral("Exporting Comment Base: ") + base + qormod::SEP + QStringLiteral("Topics.txt"));
            CopyItem(from, baseBuild.Folder(), QStringLiteral("Topics.txt"), missing, failed);
            // The index decides which files go: a topic with file 12 is copied from "12.txt", and
            // other files in the folder stay behind. A topic file that is not there is noted as
            // missing and does not stop the base.
            for (const topicstxt::Topic& t : index.value.topics) {
                caption(QStringLiteral("Exporting Comment Base: ") + base + QString::number(t.file));
                CopyItem(from, baseBuild.Folder(), QString::number(t.file) + QStringLiteral(".txt"), missing, failed);
            }
            if (!failed.isEmpty())
                return CopyFailed(failed);
            const QString oldBase = comments.Child(base).Name();
            const Replaced basePlaced = baseBuild.Commit(QStringLiteral("comment base"));
            if (basePlaced == Replaced::Failed)
                return CopyFailed({comments.Child(base).AbsolutePath()});
            if (basePlaced == Replaced::Cancelled)
                return Kept(comments.Child(base).AbsolutePath());
            if (const QString note = ReplacedNote(basePlaced, QStringLiteral("comment base ") + oldBase); !note.isEmpty())
                MsgBox(QStringLiteral("The comment base ") + base + QStringLiteral(" has been exported. ") + note);
        }
    }

    // Missing files from the class and from the comment bases are told together, and the result is
    // still Completed.
    if (!missing.isEmpty())
        MsgBox(QStringLiteral("The class has been exported, but these files were not found and could not go with it:") +
               Listed(missing));
    // Only a picture the reports here can print is worth the warning: the first-run setting
    // "graphics", a folder or a file since removed is none.
    const QString graphic = qormod::QorProfile ? qormod::QorProfile->GraphicPath : QString();
    const FolderItem picture(graphic);
    if (!graphic.isEmpty() && picture.Exists() && !picture.Directory()) {
        qormod::anons = QStringLiteral("Settings on this computer indicate that the following graphic may be included on "
                                       "printouts of these student reports:") +
                        CR + CR + graphic + CR + CR + QStringLiteral("This graphic will not be exported with this class export.") +
                        CR + QStringLiteral("Copy the graphic from the desktop, if needed.");
        MsgBox(qormod::anons);
    }
    // Comes after all the copying, so it has no part in whether the export goes ahead.
    qormod::checkdiskspace(destfolder);
    return Outcome::Completed;
}

} // namespace classexport
