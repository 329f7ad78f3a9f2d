/*
 * Turns a version-3 class folder into one in the current layout. ConvertClass reads the class
 * list, makes sure each student's comment base folder is there, then passes each report through
 * ReadReport and ConvertReport and holds the resulting bytes in memory. Writing starts only once
 * every report has been converted, and goes to a copy of the class folder that ReplaceFolder then
 * puts in place of the original. The outcome travels back as an Outcome whose message, flags and
 * note tell the caller what happened.
 */
#include "classfolder/v3class.h"
#include "classfolder/classimport.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/trash.h"
#include "shared/qormod.h"
#include <QHash>

using namespace platform;

namespace v3class {

// Each double quote flips the quoted state and is dropped, so "Lee, Jr",Ann gives the fields Lee,
// Jr and Ann, then six empty ones at the default count. A quote that is never closed keeps every
// later comma inside its field. The count is a minimum: a longer line returns more fields.
QStringList SplitFields(const QString& line, int count)
{
    // Starting with one empty field keeps fields.last() valid from the first character on, and for
    // an empty line.
    QStringList fields{QString()};
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields.append(QString());
        else
            fields.last() += c;
    }
    // This padding is what lets ParseClassList index f[0] to f[7] without testing the size.
    while (fields.size() < count)
        fields.append(QString());
    return fields;
}

QString StripLeadingZeros(const QString& grade)
{
    // Stopping at the size makes "00" give an empty text; a zero after another character stays, so
    // "10" is unchanged.
    qsizetype k = 0;
    while (k < grade.size() && grade[k] == QLatin1Char('0'))
        ++k;
    return grade.mid(k);
}

ClassList ParseClassList(const QByteArray& bytes)
{
    // The leading :: names the shared parser, which takes the function that splits one line. What
    // this version supplies itself is the field split and the grade without its zeros.
    return ::ParseClassList(bytes, [](const QString& line) {
        const QStringList f = SplitFields(line);
        return CListStudent{f[0], f[1], f[2], f[3], f[4], StripLeadingZeros(f[5]), f[6], f[7]};
    });
}

Report ReadReport(const QByteArray& bytes)
{
    // The format is positional: each call on the reader takes up where the last one stopped. The
    // order of these statements is therefore the order of the file, and moving one would shift
    // every field after it.
    stufile::LineReader in(bytes);
    Report r;
    r.nameLine = in.quotedValue();
    r.cbVersion = in.number();
    r.psrGrade = in.quotedValue();
    r.psrYear = in.quotedValue();
    r.psrComment1 = in.quotedValue();
    r.psrComment2 = in.quotedValue();
    r.head = in.quotedText();
    r.foot = in.quotedText();
    // The end is tested between records and between comments, so a file cut inside a record still
    // appends a topic with the part that was read.
    while (!in.atEnd()) {
        Topic t;
        t.fileNumber = in.number();
        in.next(); // title and print flag: the comment base has them
        t.open = in.quotedText();
        const qint32 count = in.number();
        // The test for the end stops a count larger than the lines that remain; a zero or negative
        // count reads no comments.
        for (qint32 k = 1; k <= count && !in.atEnd(); ++k) {
            const qint32 number = in.number();
            t.comments.append(Comment{number, in.next()});
        }
        t.close = in.quotedText();
        r.topics.append(t);
    }
    return r;
}

// Walks the comment base rather than the old report, so the base decides the order. If the old
// file holds topics 5 and 2, and the base gives file 2 sequence 1 and file 5 sequence 2, the
// result holds 2, then 5. A topic whose file number the base does not have is not carried over.
stufile::Report ConvertReport(const Report& old, const QString& studentName, bool lacesl,
                              const topicstxt::Index& base)
{
    stufile::Report r;
    r.nameLine = studentName;
    // Both tildes are written even when a part is empty, so the division and teacher keep their
    // positions in the line.
    if (lacesl) {
        const stufile::NameParts parts = stufile::SplitNameLine(old.nameLine);
        r.nameLine += QStringLiteral("~") + parts.division + QStringLiteral("~") + parts.teacher;
    }
    // The old report's own revision is not carried over, because the topics below are matched
    // against this base.
    r.cbVersion = base.revision;
    r.psrGrade = old.psrGrade;
    r.psrYear = old.psrYear;
    r.psrComment1 = old.psrComment1;
    r.psrComment2 = old.psrComment2;
    r.head = old.head;
    r.foot = old.foot;
    const qsizetype topicCount = base.topics.size();
    // Sequence numbers are looked up from 1 to the number of topics. A number that no topic has is
    // skipped, and the first topic wins when two share one.
    for (qsizetype p = 1; p <= topicCount; ++p) {
        const topicstxt::Topic* topic = nullptr;
        for (const topicstxt::Topic& t : base.topics)
            if (t.seq == p) {
                topic = &t;
                break;
            }
        if (!topic)
            continue;
        const Topic* slot = nullptr;
        for (const Topic& s : old.topics)
            if (s.fileNumber == topic->file) {
                slot = &s;
                break;
            }
        if (!slot || (slot->comments.isEmpty() && slot->open.isEmpty() && slot->close.isEmpty()))
            continue;
        stufile::Topic t;
        t.fileNumber = slot->fileNumber;
        // The print flag is one letter directly before the name: a printed topic Reading becomes
        // TReading, an unprinted one FReading.
        t.title = (topic->print ? QStringLiteral("T") : QStringLiteral("F")) + topic->name;
        t.open = slot->open;
        // Only a number from 1 names a comment of the base, and the report file keeps no
        // other (a lone 0 stands for no comment at all).
        for (const Comment& c : slot->comments)
            if (c.number >= 1)
                t.comments.append(stufile::Comment{c.number, c.text});
        t.close = slot->close;
        r.topics.append(t);
    }
    return r;
}

namespace {

struct Converted {
    QString name; // the report file's name as it stands in the class folder
    QByteArray bytes;
};

QString exceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// Everything before the working folder only reads and keeps results in memory, so a return there
// has nothing to undo. From the folder's creation on, failures must leave through abandon, which
// removes it again.
Outcome ConvertClass(const FolderItem& classFolder, const FolderItem& commentsFolder, bool lacesl)
{
    Outcome out;
    const QString className = classFolder.Name();
    // Neither flag is set here, so a plain failure has converted and cancelled both false;
    // cancelled is kept for a comment base that has to be imported.
    auto fail = [&out, &className](const QString& cause) {
        out.message = QStringLiteral("The class ") + className +
                      QStringLiteral(" could not be converted and was left as it was: ") + cause;
        return out;
    };

    const FolderItem clistFile = classFolder.Child(QStringLiteral("CList.txt"));
    ClassList list;
    try {
        // The qualified name picks the version-3 parser: the QByteArray argument would otherwise
        // bring the global ParseClassList into the lookup as well.
        list = v3class::ParseClassList(ReadFileBytes(clistFile, ClassFileMaxBytes));
    } catch (const std::exception& e) {
        return fail(QStringLiteral("its class list cannot be read. ") + exceptionText(e));
    }

    // Every comment base first: nothing is touched while one is missing.
    for (const CListStudent& s : list.students) {
        // The name comes from the class list and becomes part of a path, so it is tested before
        // Child sees it. A refused name becomes a null item and is reported like a missing folder.
        const FolderItem folder = IsSafeFileName(s.CBase) ? commentsFolder.Child(s.CBase) : FolderItem();
        if (folder.IsNull() || !folder.Directory()) {
            out.cancelled = true;
            out.message = QStringLiteral("Before you can convert this class you must import the comment bases "
                                         "associated with it.  (The comment Base") +
                          s.CBase + QStringLiteral(" is missing.)");
            return out;
        }
    }

    // Indexes are kept by lowercase name, so students whose entries differ only in case share one
    // read. fileIndex maps a lowercase report name to its position in files.
    QHash<QString, topicstxt::Index> bases;
    QList<Converted> files;
    QHash<QString, qsizetype> fileIndex;
    for (const CListStudent& s : list.students) {
        const QString student = s.Used + QStringLiteral(" ") + s.Surname;
        // Used in messages only, with the ID standing in for a blank name; the report itself gets
        // the untrimmed text.
        const QString shown = Trim(student).isEmpty() ? s.ID : Trim(student);
        const QString key = Lowercase(s.CBase);
        if (!bases.contains(key)) {
            const FolderItem index = commentsFolder.Child(s.CBase).Child(QStringLiteral("Topics.txt"));
            // A missing index counts as cancelled, like a missing folder, while one that is
            // present but damaged or unreadable is a plain failure.
            if (!index.Exists() || index.Directory()) {
                out.cancelled = true;
                out.message = QStringLiteral("The Comment Base ") + s.CBase +
                              QStringLiteral(" is missing, or some of the required files in the ") + s.CBase +
                              QStringLiteral(" folder cannot be located.");
                return out;
            }
            try {
                const topicstxt::ReadResult read = topicstxt::Read(ReadFileBytes(index, SettingsFileMaxBytes));
                if (!read.error.isEmpty())
                    return fail(QStringLiteral("the comment base ") + s.CBase + QStringLiteral(" is damaged. ") +
                                read.error);
                bases.insert(key, read.value);
            } catch (const std::exception& e) {
                return fail(QStringLiteral("the comment base ") + s.CBase + QStringLiteral(" cannot be read. ") +
                            exceptionText(e));
            }
        }

        const QString name = stufile::FileName(s.ID);
        if (!IsSafeFileName(name))
            return fail(QStringLiteral("the student ID ") + s.ID + QStringLiteral(" of ") + shown +
                        QStringLiteral(" cannot name a report file."));
        const FolderItem file = classFolder.Child(name);
        if (!file.Exists() || file.Directory())
            return fail(QStringLiteral("the report file ") + name + QStringLiteral(" of ") + shown +
                        QStringLiteral(" is missing."));
        QByteArray oldBytes;
        try {
            oldBytes = ReadFileBytes(file, ClassFileMaxBytes);
        } catch (const std::exception& e) {
            return fail(QStringLiteral("the report file ") + name + QStringLiteral(" of ") + shown +
                        QStringLiteral(" cannot be read. ") + exceptionText(e));
        }
        const Converted c{file.Name(),
                          stufile::write(ConvertReport(ReadReport(oldBytes), student, lacesl, bases.value(key)))};
        // Two IDs ending alike share one file: it is converted once, for the later student.
        const QString fileKey = Lowercase(c.name);
        // Only the bytes change and the entry keeps its place, so the positions stored in
        // fileIndex stay right.
        if (fileIndex.contains(fileKey))
            files[fileIndex.value(fileKey)].bytes = c.bytes;
        else {
            fileIndex.insert(fileKey, files.size());
            files.append(c);
        }
    }

    // The converted class is built in a working folder beside the class and takes its place in
    // one step, so a conversion cut short leaves the class as it was.
    const FolderItem classes = classFolder.Parent();
    FolderItem work = NewClassWorkFolder(classes);
    // The existence test covers the case where the folder was never made. The cause then goes
    // through fail, so the message has the same form as for earlier failures.
    const auto abandon = [&](const QString& cause) {
        if (work.Exists())
            qormod::DeleteFolder(work.AbsolutePath(), classes.AbsolutePath());
        return fail(cause);
    };
    if (!work.CreateAsFolder())
        return abandon(QStringLiteral("no working folder can be made beside it."));
    // The copy must come before the writes below: it brings along the files that are not
    // converted, and the new reports and class list then replace their old copies.
    if (QString failed; CopyContents(classFolder, work, &failed) != 0)
        return abandon(QStringLiteral("the file ") + failed + QStringLiteral(" cannot be copied."));
    for (const Converted& c : files) {
        try {
            WriteFileAtomic(work.Child(c.name), c.bytes, QStringLiteral("Qor2"));
        } catch (const std::exception& e) {
            return abandon(QStringLiteral("the converted report file ") + c.name + QStringLiteral(" cannot be written. ") +
                           exceptionText(e));
        }
    }
    // The list is written from its parsed form under the current signature, so the grades also
    // lose their leading zeros on disk.
    ClassList current = list;
    current.signature = CListSignature;
    try {
        WriteClassList(work.Child(clistFile.Name()), current);
    } catch (const std::exception& e) {
        return abandon(QStringLiteral("its class list cannot be written. ") + exceptionText(e));
    }
    const Replaced how = ReplaceFolder(work, classFolder, QStringLiteral("version-3 class"));
    // Failed and Cancelled both leave the class in place and remove the working folder. Any other
    // value counts as converted, and ReplacedNote words the note for it.
    if (how == Replaced::Failed)
        return abandon(QStringLiteral("the converted class cannot take its place."));
    if (how == Replaced::Cancelled)
        return abandon(QStringLiteral("the version-3 class was kept."));
    out.converted = true;
    out.note = ReplacedNote(how, QStringLiteral("version-3 class"));
    return out;
}

} // namespace v3class
