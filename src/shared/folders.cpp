// Folder, disk and font helpers.
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/trash.h"
#include "shared/qormod.h"
#include <QDir>
#include <QFileInfo>
#include <cstring>

using namespace platform;

namespace qormod {

namespace {

// The data sub-folders of a program folder, in the order makefolder checks them.
const char* const dataFolderNames[] = {"Classes", "Comments", "Overview", "text",
                                       "CList",   "Graphics", "Q4BAK",    "Qor4Updates"};

// The data folders themselves: never deleted whole.
QStringList dataFolders()
{
    QStringList folders = {QorPath,     ClassPath,    CommentsPath,    OverPath,    TextPath,    CListPath,
                           AlternatePath, DefClassPath, DefCommentsPath, DefOverPath, DefTextPath, DefClistPath};
    if (!QorPath.isEmpty())
        for (const char* name : dataFolderNames)
            folders << FolderItem(QorPath).Child(QString::fromLatin1(name)).AbsolutePath();
    return folders;
}

QString canonical(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

// True when target (not itself followed if a link) lies strictly inside one of roots and is
// none of the protected folders. Links in the target's parents are resolved, so a link
// inside a data folder cannot lead the deletion elsewhere.
bool deletable(const FolderItem& target, const QStringList& roots, const QStringList& protectedFolders)
{
    const QString parent = canonical(target.Parent().AbsolutePath());
    if (parent.isEmpty())
        return false;
    const QString path = parent == QLatin1String("/") ? parent + target.Name() : parent + QLatin1Char('/') + target.Name();
    // Neither a data folder nor a folder that holds one.
    for (const QString& folder : protectedFolders) {
        const QString p = canonical(folder);
        if (!p.isEmpty() && (p == path || p.startsWith(path + QLatin1Char('/'))))
            return false;
    }
    for (const QString& root : roots) {
        QString r = canonical(root);
        if (r.isEmpty())
            continue;
        if (!r.endsWith(QLatin1Char('/')))
            r += QLatin1Char('/');
        if (path.startsWith(r) && path.size() > r.size())
            return true;
    }
    return false;
}

// Why the folder at path may not be deleted; empty when it may.
QString refusal(const QString& path, const QStringList& roots, const QStringList& protectedFolders)
{
    // Only a full path: Qt would take ":name" for an absolute resource path.
    if (!path.startsWith(QLatin1Char('/')))
        throw NilObjectException(QStringLiteral("No folder at ") + path);
    const FolderItem item(path);
    if (item.IsSymLink() || !item.Directory())
        return QStringLiteral("Cannot delete: ") + path + QStringLiteral(" is not a directory.");
    if (!deletable(item, roots, protectedFolders))
        return QStringLiteral("Cannot delete: ") + path +
               QStringLiteral(" is a data folder itself or lies outside the data folders.");
    return QString();
}

QStringList deletionRoots()
{
    QStringList roots = dataFolders();
    roots << TemporaryFolder().AbsolutePath();
    return roots;
}

// Deletes the folder unless refused; what the teacher is to be told, empty when it is gone.
QString removeWithin(const QString& path, const QStringList& roots, const QStringList& protectedFolders)
{
    if (const QString refused = refusal(path, roots, protectedFolders); !refused.isEmpty())
        return refused;
    QString failed;
    if (const int err = RemoveTree(FolderItem(path), &failed))
        return QStringLiteral("Cannot delete: ") + failed + QStringLiteral(" could not be removed (") +
               QString::fromLocal8Bit(std::strerror(err)) + QStringLiteral("), so ") + path +
               QStringLiteral(" was only partly deleted.");
    return QString();
}

void deleteFolderWithin(const QString& path, const QStringList& roots, const QStringList& protectedFolders)
{
    WaitCursor wait;
    try {
        if (const QString why = removeWithin(path, roots, protectedFolders); !why.isEmpty())
            MsgBox(why);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("DeleteFolder"), e);
    }
}

bool discardFolderWithin(const QString& path, const QString& what, const QStringList& roots)
{
    try {
        if (const QString refused = refusal(path, roots, dataFolders()); !refused.isEmpty()) {
            MsgBox(refused);
            return false;
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("DeleteFolder"), e);
        return false;
    }
    const Discarded how = Discard(path, what, [&] { deleteFolderWithin(path, roots, dataFolders()); });
    // A deletion that stopped part-way has said so already.
    if (how == Discarded::Kept || FolderItem(path).Exists())
        return false;
    MsgBox(DiscardedNote(how, what));
    return true;
}

} // namespace

bool MakeDataFolders(const FolderItem& root, const QStringList& names)
{
    if (root.IsNull() || !root.Directory())
        return false;
    bool made = true;
    for (const QString& name : names) {
        FolderItem sub = root.Child(name);
        if (!sub.Exists())
            made = sub.CreateAsFolder() && made;
        else
            made = sub.Directory() && made;
        // One made by an earlier version let every account read it; the program's pictures
        // are everyone's to read.
        if (sub.Directory() && name != QLatin1String("Graphics"))
            TightenFolder(sub.AbsolutePath());
    }
    return made;
}

bool UseDataTree(const FolderItem& root)
{
    struct DataPath {
        const char* name;
        QString* path;
    };
    const DataPath paths[] = {{"Classes", &ClassPath}, {"Comments", &CommentsPath}, {"CList", &CListPath},
                              {"text", &TextPath},     {"Overview", &OverPath}};
    QStringList names;
    for (const DataPath& p : paths)
        names << QString::fromLatin1(p.name);
    if (!MakeDataFolders(root, names))
        return false;
    // Each path keeps the folder's real letter case: "CList" finds an existing "Clist".
    for (const DataPath& p : paths)
        *p.path = root.Child(QString::fromLatin1(p.name)).AbsolutePath();
    return true;
}

void makefolder(const QString& path)
{
    try {
        const FolderItem folder(path);
        if (folder.IsNull() || !folder.Directory())
            throw NilObjectException(QStringLiteral("No folder at ") + path);
        QStringList names;
        for (const char* name : dataFolderNames)
            names << QString::fromLatin1(name);
        MakeDataFolders(folder, names);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: MakeFolder"), e);
    }
}

void DeleteFolder(const QString& path)
{
    deleteFolderWithin(path, deletionRoots(), dataFolders());
}

bool DiscardFolder(const QString& path, const QString& what) { return discardFolderWithin(path, what, deletionRoots()); }

bool DiscardFolder(const QString& path, const QString& what, const QString& root)
{
    return discardFolderWithin(path, what, {root});
}

bool DiscardFile(const QString& path, const QString& what, const std::function<void()>& first)
{
    FolderItem file(path);
    const Discarded how = Discard(path, what, [&] { file.Delete(); }, QString(), first);
    if (how == Discarded::Kept)
        return false;
    if (file.Exists()) {
        MsgBox(QStringLiteral("Quorlane could not delete ") + path + QStringLiteral(" (") +
               QString::fromLocal8Bit(std::strerror(file.LastErrorCode())) + QStringLiteral(")."));
        return false;
    }
    MsgBox(DiscardedNote(how, what));
    return true;
}

void DeleteFolder(const QString& path, const QString& root)
{
    deleteFolderWithin(path, {root}, dataFolders());
}

QString RemoveFolderWithin(const QString& path, const QString& root) { return removeWithin(path, {root}, {}); }

void checkdiskspace(const QString& volume) {}

bool CheckFloppy() { return false; }

bool FontAvailable(const QString& fontName)
{
    try {
        return !platform::ListedFamily(fontName).isEmpty();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: FontAvailable"), e);
        return false;
    }
}

} // namespace qormod
