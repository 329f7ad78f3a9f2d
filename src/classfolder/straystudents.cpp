/*
 * Matches the ".stu" files of a class folder against its class list and builds a new list entry
 * for each one left over. Find gathers those files first and stops there when none are left. It
 * then searches the class lists packed in the backup archives, newest first, and turns to the
 * report's own name line only when no backup names the file. An entry is kept only if
 * newstudents::Problem finds nothing against it. Nothing is written here: the caller receives the
 * entries and the class list stays as it was.
 */
#include "classfolder/straystudents.h"
#include "classfolder/newstudents.h"
#include "platform/exceptions.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/zipreader.h"
#include "studentreport/stufile.h"
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

using namespace platform;

namespace straystudents {

namespace {

// The class list a backup archive holds; none when it cannot be read.
std::optional<ClassList> BackupClassList(const FolderItem& archive)
{
    ZipReader zip(archive.AbsolutePath(), ArchiveMaxEntries);
    if (!zip.Readable())
        return std::nullopt;
    for (const ZipEntry& entry : zip.Entries()) {
        // The name must match exactly, letter case included. An oversized entry is passed over
        // like a foreign one, so the search goes on to the next entry.
        if (entry.name != "CList.txt" || entry.size > static_cast<qulonglong>(ClassFileMaxBytes))
            continue;
        QByteArray bytes;
        // The data arrives in pieces and is collected in bytes. Any result but Whole drops the
        // archive, so a partly read list is never parsed.
        if (zip.Read(entry, [&bytes](const char* data, qsizetype size) {
                bytes.append(data, size);
                return true;
            }) != ZipReader::Data::Whole)
            return std::nullopt;
        try {
            return ParseClassList(bytes);
        } catch (const TypeMismatchException&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Every class list the backups hold, the newest first.
QList<ClassList> BackupClassLists(const FolderItem& backupFolder)
{
    QList<FolderItem> archives;
    if (!backupFolder.IsNull() && backupFolder.Directory())
        for (const FolderItem& item : backupFolder.Children())
            if (!item.Directory() && !item.IsSymLink())
                archives << item;
    // Archives with the same date keep the order the folder gave them, because the sort is stable.
    std::stable_sort(archives.begin(), archives.end(), [](const FolderItem& a, const FolderItem& b) {
        return a.ModificationDate() > b.ModificationDate();
    });
    QList<ClassList> lists;
    for (const FolderItem& archive : archives)
        if (std::optional<ClassList> list = BackupClassList(archive))
            lists << *list;
    return lists;
}

// The comment base most of the class uses; the first listed where as many use another.
QString CommonCommentBase(const ClassList& list)
{
    QHash<QString, int> uses;
    QString common;
    for (const CListStudent& s : list.students) {
        if (s.CBase.isEmpty())
            continue;
        const int n = ++uses[s.CBase];
        // While common is empty its count is 0, so the first base found leads at once. Another
        // takes over only with a strictly higher count: for A, B, B the lead passes to B at the
        // third student.
        if (n > uses.value(common))
            common = s.CBase;
    }
    return common;
}

// The entry made from the report itself; none when it names nobody.
std::optional<CListStudent> EntryFromReport(const FolderItem& file, const QString& commentBase)
{
    QString name;
    try {
        const QByteArray bytes = ReadFileBytes(file, ClassFileMaxBytes);
        // A report begins with its name line between quotes: damaged bytes name nobody.
        const QString first = TextInputStream(bytes, Encoding::WindowsANSI).ReadLine();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (first.size() < 2 || !first.startsWith(QLatin1Char('"')) || !first.endsWith(QLatin1Char('"')))
            return std::nullopt;
        name = stufile::readHeader(bytes).nameLine;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (stufile::IsTemplateMade(name))
        return std::nullopt;
    // A special-programs name line goes on with "~division~teacher".
    name = name.section(QLatin1Char('~'), 0, 0).simplified();
    if (name.isEmpty())
        return std::nullopt;
    CListStudent s;
    // Cuts off ".stu"; Find passes only names longer than those four characters.
    s.ID = file.Name().chopped(4);
    s.Used = name.section(QLatin1Char(' '), 0, 0);
    s.Firstname = s.Used;
    // "Ann Lee Brown" gives the used name "Ann" and the surname "Lee Brown"; a single word leaves
    // the surname empty.
    s.Surname = name.section(QLatin1Char(' '), 1);
    s.CBase = commentBase;
    return s;
}

} // namespace

QList<Stray> Find(const FolderItem& classFolder, const ClassList& list, const FolderItem& backupFolder)
{
    // Held in lower case, as the file names are when looked up, so a difference in case alone does
    // not make a file a stray.
    QSet<QString> listed;
    for (const CListStudent& s : list.students)
        listed.insert(stufile::FileName(s.ID).toLower());
    QList<FolderItem> files;
    for (const FolderItem& item : classFolder.Children())
        if (item.Name().endsWith(QStringLiteral(".stu"), Qt::CaseInsensitive) && item.Name().size() > 4
            && !listed.contains(item.Name().toLower()) && !item.IsSymLink() && !item.Directory())
            files << item;
    if (files.isEmpty())
        return {};

    const QList<ClassList> backups = BackupClassLists(backupFolder);
    const QString commentBase = CommonCommentBase(list);
    // Grows with each accepted entry, so a later stray is checked against the earlier ones as well
    // as the class.
    QList<CListStudent> taken = list.students;
    QList<Stray> found;
    for (const FolderItem& file : files) {
        std::optional<CListStudent> entry;
        for (const ClassList& backup : backups) {
            const auto named = std::find_if(backup.students.begin(), backup.students.end(), [&](const CListStudent& s) {
                return SameText(stufile::FileName(s.ID), file.Name());
            });
            if (named != backup.students.end()) {
                entry = *named;
                break;
            }
        }
        if (!entry)
            entry = EntryFromReport(file, commentBase);
        // A backup entry that is refused here is not replaced by one made from the report; the
        // file is left out.
        if (!entry || !newstudents::Problem(*entry, taken).isEmpty())
            continue;
        taken << *entry;
        found << Stray{file.Name(), *entry};
    }
    return found;
}

} // namespace straystudents
