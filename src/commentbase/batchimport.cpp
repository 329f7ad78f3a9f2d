/*
 * Copies one topic's comments from the reports of a source class into those of the students with
 * the same ID in a destination class. Class lists and comment bases are loaded beforehand into
 * from, fromTopics, to and toTopics, the bases by way of the qormod module's shared variables. Run
 * pairs the students and checks every destination comment base before it changes a report;
 * GetFromStudentComments then reads a record and PutToStudentComments stores it. An error in one
 * student's report is shown and the run goes on with the next. The set marked remembers which
 * destination students received comments.
 */
#include "commentbase/batchimport.h"
#include "classfolder/clist.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <algorithm>

using namespace platform;

namespace batchimport {

namespace {

const QString CR = QStringLiteral("\r");
const QString EarlierVersion = QStringLiteral(
    "This class was created with an earlier version of Quorlane.  It cannot be loaded into Quorlane 4 or later.");

// A report may hold comments in its first 30 records, at most 75 to a record.
constexpr int kCommentSlots = 30;
constexpr int kCommentsPerSlot = 75;
// A source report may hold a few records more than its comment base has topics.
constexpr int kExtraSourceRecords = 5;

// The order of the class list is kept, because a student's position, counted from 1, serves as the
// student number in Run and in marked.
QList<Student> StudentsOf(const ClassList& list)
{
    QList<Student> students;
    for (const CListStudent& s : list.students)
        students.append(Student{s.ID, s.Surname, s.Used, s.CBase});
    return students;
}

// The comment base just loaded by LdCBase, or none when it could not be loaded: what the
// module's topic arrays still hold then belongs to another comment base.
std::optional<QList<TopicRow>> LoadedTopics()
{
    // The outcome of LdCBase is read from the shared variable anons, so this must run before
    // anything else writes there; GetToStudents, for one, stores a signature in it.
    if (SameText(qormod::anons, QStringLiteral("cancel")) || SameText(qormod::anons, QStringLiteral("QorMod: LdCBase")))
        return std::nullopt;
    QList<TopicRow> rows;
    // The module's arrays count from 1 and the list from 0, so topic 1 becomes rows[0]. The rows
    // are copied because the next load refills the same arrays.
    for (qint32 i = 1; i <= qormod::TopicCount; ++i)
        rows.append(TopicRow{qormod::Stopic(i), qormod::StopicFile(i), qormod::StopicSeq(i), qormod::StopicCount(i),
                             qormod::STOPICPRINT(i)});
    return rows;
}

// The name and folder are passed through module variables that LdCBase reads. Clearing anons first
// keeps a "cancel" left by an earlier load from being taken for the result of this one.
std::optional<QList<TopicRow>> LoadBase(const QString& base, const QString& folder)
{
    qormod::CommentBase = base;
    qormod::CommentsPath = folder;
    qormod::anons.clear();
    qormod::LdCBase();
    return LoadedTopics();
}

// Record 30 with 75 comments passes and with 76 throws; record 31 passes only without comments.
// What counts is the record's place in the report, not its file number.
void CheckCommentBounds(const stufile::Report& r)
{
    for (int k = 0; k < r.topics.size(); ++k) {
        const int comments = static_cast<int>(r.topics[k].comments.size());
        if (comments > kCommentsPerSlot || (comments > 0 && k + 1 > kCommentSlots))
            throw OutOfBoundsException(QStringLiteral("Record %1 of the report holds more comments than a report can.")
                                           .arg(k + 1));
    }
}

// The title and file number do not count, so a record holding nothing else is dropped when the
// report is saved.
bool HasContent(const stufile::Topic& t)
{
    return !t.comments.isEmpty() || !t.open.isEmpty() || !t.close.isEmpty();
}

// The line break comes first, so the line can be appended to a text whose last line is still open.
QString SummaryLine(const QString& text) { return CR + QString(8, QLatin1Char(' ')) + qormod::BULLET + text; }

} // namespace

// InStr gives a position from 1, or 0 when nothing is found, so the word counts anywhere in the
// surname.
bool IsTemplate(const Student& s) { return InStr(s.Surname, QStringLiteral("Template")) > 0; }

// The end of the ID is tested before any path is built from it. The exception is caught in
// GetFromStudentComments or PutToStudentComments, which show it and give up on that student only.
FolderItem BatchImport::ReportFile(const QString& classes, const QString& cls, const QString& id) const
{
    const QString name = stufile::FileName(id);
    if (!IsSafeFileName(Right(id, 8)))
        throw NilObjectException(QStringLiteral("The student ID \"%1\" cannot name a report file.").arg(id));
    return FolderItem(classes).Child(cls).Child(name);
}

// ---- Destination

bool BatchImport::GetToStudents()
{
    // The marks are positions in the destination list, so they must go before another list takes
    // its place.
    marked.clear();
    try {
        const ClassList list = ReadClassList(FolderItem(toclasspath).Child(toclass).Child(QStringLiteral("CList.txt")));
        qormod::anons = list.signature;
        if (!list.IsCurrent()) {
            MsgBox(EarlierVersion);
            return false;
        }
        to = StudentsOf(list);
        return true;
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": GetToStudents"), e);
        return false;
    }
}

QString BatchImport::ToStudentsText() const
{
    QString text;
    for (int i = 0; i < to.size(); ++i) {
        // Templates are left out of the text but still counted, so i + 1 remains the student
        // number that marked holds.
        if (IsTemplate(to[i]))
            continue;
        if (marked.contains(i + 1))
            text += QStringLiteral("* ");
        text += to[i].Used + QLatin1Char(' ') + to[i].Surname + CR;
    }
    return text;
}

// Names keep the order and spelling of their first appearance, compared without case. The first
// student's name is taken even when empty, a later empty one is not: "A", "", "a", "B" gives A and
// B.
QStringList BatchImport::ToCBaseNames() const
{
    QStringList names;
    for (const Student& s : to) {
        // An empty name matches the empty field after the last line of a list that has one.
        if (names.isEmpty() || (!s.CBase.isEmpty() && std::none_of(names.begin(), names.end(), [&s](const QString& n) {
                                    return SameText(n, s.CBase);
                                })))
            names << s.CBase;
    }
    return names;
}

// Loads every comment base of the class in turn, so that a cancelled load shows up before a run
// begins. Only such a cancel gives false; an error is shown and gives true.
bool BatchImport::GetToCBases()
{
    try {
        const QStringList names = ToCBaseNames();
        for (const QString& name : names) {
            ToCBase = name;
            GetToCBase();
            if (SameText(qormod::anons, QStringLiteral("cancel")))
                return false;
        }
        // The loop ends with the last base loaded. Loading the first again makes ToCBase and
        // toTopics describe the first one.
        if (!names.isEmpty()) {
            ToCBase = names.first();
            GetToCBase();
        }
        return true;
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": GetToCBases"), e);
        return true;
    }
}

void BatchImport::GetToCBase()
{
    try {
        // A base that could not be loaded leaves no topics, so Run refuses with its message about
        // a missing topic instead of working with rows of another base.
        toTopics = LoadBase(ToCBase, tocommentspath).value_or(QList<TopicRow>());
    } catch (const std::exception& e) {
        toTopics.clear();
        qormod::ShowError(Title + QStringLiteral(": GetToCBase"), e);
    }
}

// ---- Source

bool BatchImport::BatchGetFromTopics()
{
    WaitCursor wait;
    const std::optional<QList<TopicRow>> topics = LoadBase(fromCBase, frompath2);
    // On failure fromTopics keeps its earlier rows, so the caller must look at the result before
    // using them.
    if (!topics)
        return false;
    fromTopics = *topics;
    return true;
}

BatchImport::FromClass BatchImport::ReadFromClass(const QString& cls)
{
    const ClassList list = ReadClassList(FolderItem(frompath).Child(cls).Child(QStringLiteral("CList.txt")));
    if (!list.IsCurrent()) {
        MsgBox(EarlierVersion);
        return FromClass::Refused;
    }
    // Reached only for a current list; a refused class leaves the students of the previous one in
    // place. A read error is not caught here and goes to the caller.
    from = StudentsOf(list);
    return FromClass::Read;
}

// Of names that differ only in case the first spelling stays: Math, Art, math leaves Math and Art,
// which are then sorted. Unlike in ToCBaseNames, an empty name gets a row wherever it occurs.
QStringList BatchImport::FromCBaseRows() const
{
    QStringList rows;
    for (const Student& s : from)
        if (std::none_of(rows.begin(), rows.end(), [&s](const QString& r) { return SameText(r, s.CBase); }))
            rows << s.CBase;
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
    return rows;
}

QString BatchImport::FromStudentsText(const QString& cbase, bool leaveOutTemplates) const
{
    QString text;
    for (const Student& s : from) {
        if (!SameText(s.CBase, cbase) || (leaveOutTemplates && IsTemplate(s)))
            continue;
        text += s.Used + QLatin1Char(' ') + s.Surname + CR;
    }
    return text;
}

// ---- The run

BatchImport::RunResult BatchImport::Run()
{
    RunResult run;
    // The selection counts from 1, so 0 or a number past the list means no topic, and the run ends
    // before reading anything.
    if (fromSTopicSel < 1 || fromSTopicSel > fromTopics.size())
        return run;
    const TopicRow chosen = fromTopics[fromSTopicSel - 1];
    WaitCursor wait;

    // Which source students take part, and their destination students (0 for none).
    struct Entry {
        // Both are student numbers counted from 1, in the source and destination lists, which
        // leaves 0 free to mean no match.
        int aa = 0;
        int bb = 0;
        DestTopic topic;
    };
    QList<Entry> entries;
    for (int aa = 1; aa <= from.size(); ++aa) {
        const Student& s = from[aa - 1];
        if (IsTemplate(s) || !SameText(s.CBase, fromCBase))
            continue;
        Entry e;
        e.aa = aa;
        // The first destination student with the ID is taken. An entry without a match is still
        // kept, so the report can name that student.
        for (int bb = 1; bb <= to.size(); ++bb) {
            if (SameText(to[bb - 1].ID, s.ID)) {
                e.bb = bb;
                break;
            }
        }
        entries.append(e);
    }

    // Every matched student's comment base must have the topic with the same number of
    // comments before any report is changed, so a refusal leaves the class as it was.
    for (Entry& e : entries) {
        if (e.bb == 0)
            continue;
        // toTopics belongs to the base named in ToCBase, so it is reloaded only when the name
        // changes: with A loaded, students on A, A, B cause one load.
        if (!SameText(to[e.bb - 1].CBase, ToCBase)) {
            ToCBase = to[e.bb - 1].CBase;
            GetToCBase();
        }
        // Topics are matched by name because the two bases may file them under different numbers.
        // A topic stored as file 4 in the source and 7 in the destination is read by 4 and written
        // by 7.
        const auto found = std::find_if(toTopics.begin(), toTopics.end(),
                                        [&chosen](const TopicRow& t) { return SameText(t.name, chosen.name); });
        if (found == toTopics.end()) {
            MsgBox(QStringLiteral("The Topic, ") + chosen.name +
                   QStringLiteral(", does not exist in this student's referred Comment Base, ") + ToCBase +
                   QStringLiteral(". Before you can import reports based on that Comment Base topic, you must import "
                                  "the Topic Comments into ") +
                   ToCBase);
            run.refused = true;
            return run;
        }
        // Comment numbers are copied unchanged, so both topics need the same count: number 12 of a
        // 15-comment topic would name nothing in a topic of 10.
        if (found->count != chosen.count) {
            MsgBox(QStringLiteral("The Topic, ") + chosen.name +
                   QStringLiteral(", does not contain required number of comments in this student's referred Comment "
                                  "Base, ") +
                   ToCBase + QStringLiteral(". Before you can import reports based on that Comment Base topic,") +
                   QStringLiteral(" you must import the Topic Comments into the ") + ToCBase);
            run.refused = true;
            return run;
        }
        // Copied per student because toTopics may hold another base by the time the reports are
        // written.
        e.topic = DestTopic{found->name, found->file, static_cast<qint32>(toTopics.size()), found->print};
    }

    QString result = QStringLiteral("Topic: ") + chosen.name;
    for (const Entry& e : entries) {
        const Student& s = from[e.aa - 1];
        result += CR + s.Used + QLatin1Char(' ') + s.Surname;
        if (e.bb == 0) {
            result += CR + QStringLiteral("   *** This student name does not exist in the destination class!");
            continue;
        }
        // No value comes back when the report has no record of the topic or could not be read. The
        // destination report is then left alone and its student appears in the closing note.
        const std::optional<stufile::Topic> source = GetFromStudentComments(e.aa, result);
        if (source && PutToStudentComments(e.bb, e.topic, *source))
            marked.insert(e.bb);
    }

    QString missed;
    for (int i = 0; i < to.size(); ++i)
        if (!IsTemplate(to[i]) && !marked.contains(i + 1))
            missed += QString(5, QLatin1Char(' ')) + to[i].Used + QLatin1Char(' ') + to[i].Surname + CR;
    if (!missed.isEmpty())
        result += CR + CR + QStringLiteral("Note: the following student(s) in the destination class") + CR +
                  QStringLiteral("had no comments imported from ") + chosen.name + CR + missed;
    run.report = result;
    return run;
}

std::optional<stufile::Topic> BatchImport::GetFromStudentComments(int aa, QString& result)
{
    try {
        const FolderItem file = ReportFile(frompath, fromclass, from[aa - 1].ID);
        const stufile::Report r = stufile::read(ReadFileBytes(file, ClassFileMaxBytes)).report;
        // With 20 topics in the comment base, a report of 25 records is accepted and one of 26 is
        // refused.
        if (r.topics.size() > fromTopics.size() + kExtraSourceRecords)
            throw OutOfBoundsException(
                QStringLiteral("The report holds more topics (%1) than its comment base can have.").arg(r.topics.size()));
        CheckCommentBounds(r);
        const qint32 wanted = fromTopics[fromSTopicSel - 1].file;
        std::optional<stufile::Topic> found;
        for (const stufile::Topic& t : r.topics)
            if (t.fileNumber == wanted)
                found = t; // a later record of the topic wins
        // A missing record is summed up as an empty one, giving three "no" lines, while the
        // function still returns no value. The lines follow the checks, so a report refused by
        // them adds none.
        const stufile::Topic shown = found.value_or(stufile::Topic{});
        result += SummaryLine(shown.open.isEmpty() ? QStringLiteral(" no introductory comments.")
                                                   : QStringLiteral(" introductory comments."));
        result += SummaryLine(shown.comments.isEmpty()
                                  ? QStringLiteral(" no checked comments.")
                                  : QLatin1Char(' ') + QString::number(shown.comments.size()) +
                                        QStringLiteral(" checked comments."));
        result += SummaryLine(shown.close.isEmpty() ? QStringLiteral(" no closing comments.")
                                                    : QStringLiteral(" closing comments."));
        return found;
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": GetFromSTudentComments"), e);
        return std::nullopt;
    }
}

// Replaces the topic's opening text, comments and closing text instead of merging them. The file
// is written only in the second part, so any error in the first leaves the report as it was.
bool BatchImport::PutToStudentComments(int bb, const DestTopic& topic, const stufile::Topic& source)
{
    const Student& s = to[bb - 1];
    FolderItem file;
    stufile::Report r;
    try {
        file = ReportFile(toclasspath, toclass, s.ID);
        r = stufile::read(ReadFileBytes(file, ClassFileMaxBytes)).report;
        if (r.topics.size() > topic.topicCount)
            throw OutOfBoundsException(
                QStringLiteral("The report holds more topics (%1) than its comment base has.").arg(r.topics.size()));
        auto slot = std::find_if(r.topics.begin(), r.topics.end(),
                                 [&topic](const stufile::Topic& t) { return t.fileNumber == topic.file; });
        if (slot == r.topics.end()) {
            // With 12 topics in the base, a report of 12 records that lacks this one has no free
            // place, while one of 11 gets a twelfth record.
            if (r.topics.size() >= topic.topicCount)
                throw OutOfBoundsException(QStringLiteral("The report has no room for another topic."));
            // A new record's title line is composed as the report window writes it.
            stufile::Topic added;
            added.fileNumber = topic.file;
            added.title = (topic.print ? QStringLiteral("T") : QStringLiteral("F")) + topic.name;
            r.topics.append(added);
            // Appending may move the list's storage, which makes the earlier iterator invalid, so
            // the position is taken again.
            slot = r.topics.end() - 1;
        }
        slot->open = source.open;
        slot->comments = source.comments;
        slot->close = source.close;
        // Checked again with the new comments in place: a topic standing at record 31 may have
        // been empty until now, and comments there are refused before anything is written.
        CheckCommentBounds(r);
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": PutToStudentComments"), e);
        return false;
    }

    try {
        // Records are found by file number, not by position, so removing the empty ones does not
        // disturb the others. It follows the bounds check, which therefore still counts them.
        r.topics.removeIf([](const stufile::Topic& t) { return !HasContent(t); });
        // The name comes from the class list; a special-programs name line keeps its division
        // and teacher after the name.
        const int tilde = static_cast<int>(r.nameLine.indexOf(QLatin1Char('~')));
        // "Old Name~Div~Teacher" becomes "Ann Lee~Div~Teacher". The test for a tilde is needed
        // because mid(-1) would return the whole old line and append it to the name.
        r.nameLine = s.Used + QLatin1Char(' ') + s.Surname + (tilde >= 0 ? r.nameLine.mid(tilde) : QString());
        WriteFileAtomic(file, stufile::write(r), QStringLiteral("Qor2"));
        // Run marks the student on this value, so it is given only after the write has gone
        // through.
        return true;
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": SaveStudentFile"), e);
        return false;
    }
}

} // namespace batchimport
