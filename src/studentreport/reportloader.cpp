/*
 * Reads a student's report file into the shared qormod arrays, builds a report from them again for
 * saving, and keeps the class list, the heading and the report's file name in step. Loading first
 * makes a student current, which fixes the file name, then loads the comment base, sizes the slots
 * and fills them. Slots count from 1, and the arrays for file number, opening, comments and
 * closing run parallel; a slot is tied to a topic by file number, not by position. LoadStudent
 * turns exceptions into an outcome, while LoadReportData and SaveStudentReport let them reach the
 * caller.
 */
#include "studentreport/reportloader.h"
#include "classfolder/clist.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "settings/reportsettings.h"
#include "shared/qormod.h"
#include <algorithm>

using namespace platform;

namespace studentreport {

namespace {

const QString kCR = QStringLiteral("\r");
// A comment base holds at most 30 topics and a topic at most 75 chosen comments.
constexpr int kMaxRecords = 30;
constexpr int kMaxComments = 75;

// A text with the name and pronoun placeholders filled for the current student.
QString filled(const QString& text)
{
    // parse_it works in place on the shared anons, so the caller's value is put aside and restored
    // afterwards.
    const QString saved = qormod::anons;
    qormod::anons = text;
    qormod::parse_it();
    const QString result = qormod::anons;
    qormod::anons = saved;
    return result;
}

// Leaves the comment numbers and texts in place. With a count of 0 in Scomments, the loops that
// run up to that count no longer reach them.
void clearSlots()
{
    for (auto& v : qormod::SfilNum)
        v = 0;
    for (auto& v : qormod::Scomments)
        v = 0;
    for (auto* a : {&qormod::STopicAlt, &qormod::Sopen, &qormod::Sclose})
        for (auto& v : *a)
            v.clear();
    qormod::RptTopicMax = 0;
}

void clearReportTexts()
{
    for (QString* v : {&qormod::Shead, &qormod::Sfoot, &qormod::PSRGrade, &qormod::PSRYear, &qormod::PSRComment1,
                       &qormod::PSRComment2, &qormod::PSRComment3, &qormod::PSRComment4, &qormod::LACESLdiv,
                       &qormod::LACESLClassroomTeacher})
        v->clear();
    qormod::SFilesUsed = 0;
}

// upper is the highest slot index, not a number of elements. The comment number and text arrays
// are not resized here; EnsureSlot extends those.
void resizeSlots(int upper)
{
    qormod::SfilNum.redim(upper);
    qormod::STopicAlt.redim(upper);
    qormod::Sopen.redim(upper);
    qormod::Scomments.redim(upper);
    qormod::Sclose.redim(upper);
}

// One reading pass of the file's values into the module state; the flags say which slots
// belong to a topic of the loaded comment base.
QList<bool> fillReport(const stufile::Report& r)
{
    // Cleared first because only a special programs name line sets them below; otherwise the
    // previous student's division and teacher would remain.
    qormod::LACESLdiv.clear();
    qormod::LACESLClassroomTeacher.clear();
    qormod::trash = r.nameLine;
    const bool templateMade = stufile::IsTemplateMade(r.nameLine);
    qormod::NewFromTemplate = templateMade;
    if (SpecialProgramsNameLine()) {
        const stufile::NameParts parts = stufile::SplitNameLine(r.nameLine);
        qormod::LACESLdiv = parts.division;
        qormod::LACESLClassroomTeacher = parts.teacher;
    }
    qormod::CBVersionStu = r.cbVersion;
    qormod::PSRGrade = r.psrGrade;
    qormod::PSRYear = r.psrYear;
    qormod::PSRComment1 = r.psrComment1;
    qormod::PSRComment2 = r.psrComment2;
    qormod::PSRComment3 = r.psrComment3;
    qormod::PSRComment4 = r.psrComment4;
    // Placeholders are filled only in a report made from a template; other reports are taken as
    // stored. Quotes are restored before this, the reverse of replacequotes in ReportFromState.
    auto fill = [templateMade](const QString& t) { return templateMade && !t.isEmpty() ? filled(t) : t; };
    qormod::Shead = fill(qormod::retrievequotes(r.head));
    qormod::Sfoot = fill(qormod::retrievequotes(r.foot));
    int i = 0;
    for (const stufile::Topic& t : r.topics) {
        ++i;
        // Tested before anything of the topic is written: a 31st topic, or a topic with 76
        // comments, ends the reading here. LoadStudent reports that as Failed.
        if (i > kMaxRecords || t.comments.size() > kMaxComments)
            throw OutOfBoundsException(QStringLiteral("More topics or comments than a report holds"));
        qormod::SfilNum(i) = t.fileNumber;
        qormod::STopicAlt(i) = t.title;
        qormod::Sopen(i) = fill(qormod::retrievequotes(t.open));
        qormod::Scomments(i) = static_cast<qint32>(t.comments.size());
        int j = 0;
        for (const stufile::Comment& c : t.comments) {
            ++j;
            qormod::ScomNum(i)(j) = c.number;
            const QString text = qormod::retrievequotes(c.text);
            qormod::SComtxt(i)(j) = templateMade ? filled(text) : text;
        }
        qormod::Sclose(i) = fill(qormod::retrievequotes(t.close));
    }
    qormod::SFilesUsed = i;
    // This list counts from 0 and the slots from 1, so the flag of slot 3 is known[2].
    QList<bool> known(i, false);
    // A slot is known if its file number occurs among the comment base's topics. LdCBase must
    // therefore have run; with TopicCount at 0 no slot is known.
    for (int s = 1; s <= i; ++s)
        for (int k = 1; k <= qormod::TopicCount; ++k)
            if (qormod::SfilNum(s) == qormod::StopicFile(k)) {
                known[s - 1] = true;
                break;
            }
    return known;
}

QString message(const QStringList& lines) { return lines.join(kCR); }

} // namespace

// Gives a null item when there is no class path or the class name cannot serve as a folder name,
// so callers test IsNull before they go on.
FolderItem ClassFolder()
{
    if (qormod::ClassPath.isEmpty() || !IsSafeFileName(qormod::QorClass))
        return FolderItem();
    return FolderItem(qormod::ClassPath).Child(qormod::QorClass);
}

// Names the file of the current student, so StFile must be set first, as SetCurrentStudent does.
// The result may be null, and the file itself need not exist.
FolderItem ReportFile()
{
    const FolderItem folder = ClassFolder();
    if (folder.IsNull() || !IsSafeFileName(qormod::StFile))
        return FolderItem();
    return folder.Child(qormod::StFile);
}

// Sets the shared values that depend on the student together, so that name, gender, comment base
// and report file belong to one person. The file name is derived from the ID but not checked here.
void SetCurrentStudent(int index)
{
    qormod::WhichStudent = index;
    qormod::CommentBase = qormod::StudentCBase(index);
    qormod::StFile = stufile::FileName(qormod::StudentID(index));
    qormod::Student = qormod::StudentUsed(index) + QStringLiteral(" ") + qormod::StudentSurname(index);
    qormod::Sex = qormod::StudentGender(index);
    qormod::StudentCommon = qormod::StudentUsed(index);
}

// The word may stand anywhere in the surname, not just at its start.
bool IsTemplateStudent(int index) { return InStr(qormod::StudentSurname(index), QStringLiteral("Template")) > 0; }

namespace {

// An ID with a path separator or ".." would name a file outside the class folder.
bool usableReportFile(int index)
{
    if (IsSafeFileName(qormod::StFile) && !ClassFolder().IsNull())
        return true;
    MsgBox(QStringLiteral("The student ID \"") + qormod::StudentID(index) + QStringLiteral("\" of ") + qormod::Student +
           QStringLiteral(" cannot be used as a file name, so the report cannot be opened. "
                          "Please correct the ID in the class list."));
    return false;
}

} // namespace

// Opens a report for editing. The outcome says how it ended, and for a missing file anons also
// names which: "stfile" or "topics". The shared state changes along the way: after Refused or a
// cancel the new student is already current, and after TopicCancelled the slots already hold the
// new report.
LoadOutcome LoadStudent(int index, const LoadWarnings& warnings, const QString& errorContext)
{
    try {
        qormod::badtopicsfound = 0;
        SetCurrentStudent(index);
        if (!usableReportFile(index))
            return LoadOutcome::Refused;
        const FolderItem file = ReportFile();
        if (!file.Exists() || file.Directory()) {
            qormod::anons = QStringLiteral("stfile");
            return LoadOutcome::ReportMissing;
        }
        // Read once and used for both the header and the full report, so the version compared
        // below and the topics loaded later come from the same contents.
        const QByteArray bytes = ReadFileBytes(file, ClassFileMaxBytes);
        const stufile::Report header = stufile::readHeader(bytes);
        qormod::trash = header.nameLine;
        qormod::CBVersionStu = header.cbVersion;

        const FolderItem base = qormod::CommentsPath.isEmpty() || !IsSafeFileName(qormod::CommentBase)
                                    ? FolderItem()
                                    : FolderItem(qormod::CommentsPath).Child(qormod::CommentBase);
        const FolderItem topics = base.IsNull() ? FolderItem() : base.Child(QStringLiteral("Topics.txt"));
        // A comment base counts as missing when its folder is absent, and also when the folder has
        // no Topics.txt file.
        if (!base.Directory() || topics.IsNull() || !topics.Exists() || topics.Directory()) {
            qormod::anons = QStringLiteral("topics");
            return LoadOutcome::CommentBaseMissing;
        }
        {
            auto in = TextInputStream::Open(topics, Encoding::WindowsANSI, SettingsFileMaxBytes);
            // Line order matters: the version is on the second line, so the first has to be read
            // even though its value is not used here.
            qormod::trash = qormod::StripQuotes(in->ReadLine());
            qormod::CBVersion = stufile::NumberOf(in->ReadLine());
        }
        // A report saved under another version of the comment base raises a question, unless
        // ShowIt is set. Cancelling leaves before the comment base is loaded and before the slots
        // are cleared.
        if (qormod::CBVersion != qormod::CBVersionStu && !qormod::ShowIt) {
            qormod::anon = 0;
            if (!warnings.revisionContinue())
                return LoadOutcome::RevisionCancelled;
        }
        qormod::LdCBase();

        clearSlots();
        const stufile::Report report = stufile::read(bytes).report;
        qormod::RptTopicCountCheck();
        // The slots need their size before fillReport writes to them.
        IncTopicCountCheck(static_cast<int>(report.topics.size()));

        const QList<bool> known = fillReport(report);
        // Drops the contents but keeps the file number, so the slot stays in its place and those
        // after it do not shift.
        const auto emptySlot = [](int j) {
            qormod::Scomments(j) = 0;
            qormod::Sopen(j).clear();
            qormod::Sclose(j).clear();
        };
        // Asks about each topic of the report that the comment base does not have. Continuing
        // empties the slot and counts it; cancelling stops the load at once.
        for (int j = 1; j <= known.size(); ++j) {
            if (known[j - 1])
                continue;
            qormod::anon = j;
            if (!warnings.topicContinue(j))
                return LoadOutcome::TopicCancelled;
            ++qormod::badtopicsfound;
            emptySlot(j);
        }
        // Room for every topic of the comment base beside the slots of unknown topics.
        if (qormod::RptTopicMax < qormod::TopicCount + qormod::badtopicsfound) {
            // Example: 10 topics in the base and 9 in the report, 2 of them unknown. The maximum
            // is 10, less than 10 + 2, so it grows to 12. With 14 in the report it would be 14
            // already and stay.
            qormod::RptTopicMax += qormod::badtopicsfound;
            resizeSlots(qormod::RptTopicMax);
            fillReport(report);
            // The second reading must not bring back what the teacher let go.
            for (int j = 1; j <= known.size(); ++j)
                if (!known[j - 1])
                    emptySlot(j);
        }
        ReadHeading();
        // Set only at the end of a complete load; the early returns above leave the flag as it
        // was.
        qormod::ExitSafe = true;
        return LoadOutcome::Loaded;
    } catch (const std::exception& e) {
        qormod::ShowError(errorContext, e);
        return LoadOutcome::Failed;
    }
}

void ClearReportData()
{
    clearSlots();
    clearReportTexts();
}

// Loads a report without asking anything about versions or unknown topics, and without reading the
// heading. Read errors are not caught here, so the caller has to handle exceptions as well as the
// outcome.
LoadOutcome LoadReportData(int index, bool withCommentBase)
{
    // The print window names the student itself, the same way in single and batch prints.
    const QString name = qormod::Student;
    SetCurrentStudent(index);
    qormod::Student = name;
    if (withCommentBase)
        qormod::LdCBase();
    // A student whose report cannot be read must never print the last student's texts.
    ClearReportData();
    if (!usableReportFile(index))
        return LoadOutcome::Refused;
    const FolderItem file = ReportFile();
    if (!file.Exists() || file.Directory())
        return LoadOutcome::ReportMissing;
    const stufile::Report report = stufile::read(ReadFileBytes(file)).report;
    if (withCommentBase)
        qormod::RptTopicCountCheck();
    else
        qormod::TopicCount = 0;
    // Without a comment base TopicCount is 0 and the report alone decides: 7 topics give 7 slots.
    // With a base of 12 topics the same report gets 12.
    IncTopicCountCheck(static_cast<int>(report.topics.size()));
    fillReport(report);
    return LoadOutcome::Loaded;
}

// Takes the larger of the two counts, so that there is a slot for each record of the file and as
// many as the base has topics. Call it before fillReport.
void IncTopicCountCheck(int records)
{
    qormod::RptTopicMax = std::max(qormod::TopicCount, records);
    resizeSlots(qormod::RptTopicMax);
}

// Makes slot number slot usable and never shrinks anything, so a slot that already exists costs
// nothing.
void EnsureSlot(int slot)
{
    if (slot > qormod::RptTopicMax) {
        qormod::RptTopicMax = slot;
        resizeSlots(slot);
    }
    // The comment arrays hold 30 slots; a report with more slots needs more rows.
    if (slot > qormod::ScomNum.ubound()) {
        const int old = qormod::ScomNum.ubound();
        qormod::ScomNum.redim(slot);
        qormod::SComtxt.redim(slot);
        // The added rows need arrays of their own, given the same upper bound as row 1. For slot
        // 33 with 30 rows, rows 31 to 33 are made and the first 30 are not assigned anew.
        for (int k = old + 1; k <= slot; ++k) {
            qormod::ScomNum(k) = Array<qint32>(qormod::ScomNum(1).ubound());
            qormod::SComtxt(k) = Array<QString>(qormod::SComtxt(1).ubound());
        }
    }
}

// The first line is the format number and the rest is the text. Quotation marks are taken out line
// by line, the lines are joined with newlines, and retrievequotes then runs over the whole.
Heading ReadHeadingBytes(const QByteArray& bytes)
{
    Heading h;
    TextInputStream in(bytes, Encoding::WindowsANSI);
    h.format = stufile::NumberOf(in.ReadLine());
    while (!in.EndOfFile())
        h.lines.append(in.ReadLine().remove(QLatin1Char('"')));
    h.text = qormod::retrievequotes(h.lines.join(QLatin1Char('\n')));
    return h;
}

Heading ReadHeadingFile(const FolderItem& file)
{
    // No heading file is an ordinary case and gives a default Heading, not an error.
    if (file.IsNull() || !file.Exists() || file.Directory())
        return Heading();
    return ReadHeadingBytes(ReadFileBytes(file, SettingsFileMaxBytes));
}

// Builds the file that ReadHeadingBytes reads: format number, then text, with a return after each
// line. Format 3 with "A" and "B" on two lines, unquoted, becomes 3, A and B on three lines.
QByteArray HeadingBytes(qint32 format, const QString& text, bool quoted)
{
    // Each line of the text is a line of the file.
    QString bare = QString(text).remove(QLatin1Char('"'));
    // The pair goes first, so that it counts as one line end. Left to the last step, its newline
    // would become a second return and put an empty line in the heading.
    bare.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    bare.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QLatin1Char('\n'), kCR);
    const QString body = quoted ? qormod::Addquotes(bare) : bare;
    return Encode(QString::number(format) + kCR + body + kCR, Encoding::WindowsANSI);
}

void WriteHeadingFile(const FolderItem& file, qint32 format, const QString& text, bool quoted)
{
    WriteFileAtomic(file, HeadingBytes(format, text, quoted), QStringLiteral("Qor2"));
}

void ReadHeading()
{
    const FolderItem folder = ClassFolder();
    // A missing folder or file gives a default heading, and both shared values are set in any
    // case, so nothing of another class's heading remains.
    const Heading h = ReadHeadingFile(folder.IsNull() ? FolderItem() : folder.Child(QStringLiteral("Heading.txt")));
    qormod::TextFormat = h.format;
    qormod::HeaderText = h.text;
}

// Writes the given text with the format from qormod::TextFormat, but does not put the text into
// qormod::HeaderText. Without a usable class folder it throws.
void WriteHeading(const QString& text, bool quoted)
{
    const FolderItem folder = ClassFolder();
    if (folder.IsNull())
        throw NilObjectException(QStringLiteral("No class folder"));
    WriteHeadingFile(folder.Child(QStringLiteral("Heading.txt")), qormod::TextFormat, text, quoted);
    qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
}

// Any outcome other than ReportMissing gets the comment base wording, so call it for the two
// missing-file outcomes. The names come from the current student.
QString MissingFileMessage(LoadOutcome kind)
{
    const QString& s = qormod::Student;
    if (kind == LoadOutcome::ReportMissing)
        return message({QStringLiteral("The student file for ") + s + QStringLiteral(" is missing."),
                        QStringLiteral("The missing student file is called ") + qormod::StFile + QStringLiteral("."),
                        QStringLiteral("It should be located in the ") + qormod::QorClass +
                            QStringLiteral(" folder inside the Classes folder."),
                        QString(),
                        QStringLiteral("Click on OK to remove ") + s +
                            QStringLiteral(" from the class list, OR click on Cancel to exit without changes.")});
    const QString& cb = qormod::CommentBase;
    return message({QStringLiteral("The Comment Base ") + cb +
                        QStringLiteral(" is missing, or some of the required files in the ") + cb +
                        QStringLiteral(" folder cannot be located."),
                    QStringLiteral("Note: To print or view this file hold CTRL as you select the student."),
                    QString(),
                    QStringLiteral("This student, ") + s +
                        QStringLiteral(", should be deleted and added to the student list again."),
                    QStringLiteral("Click on OK to remove ") + s +
                        QStringLiteral(" from the class list OR click on Cancel to exit without changes.")});
}

// Acts on the current student, so WhichStudent must still be the one whose load failed. anons
// first carries the message and ends as "ErrorCancelled" or "ErrorDeleted", matching the returned
// false or true.
bool OfferRemoval(LoadOutcome kind)
{
    qormod::anons = MissingFileMessage(kind);
    MessageDialog d;
    d.icon = MessageDialog::Icon::Caution;
    d.title = QStringLiteral("Quorlane - Missing File!");
    d.message = qormod::anons;
    d.actionCaption = QStringLiteral("OK");
    d.cancelVisible = true;
    if (d.ShowModal() != MessageDialog::Button::Action) {
        qormod::anons = QStringLiteral("ErrorCancelled");
        return false;
    }
    // The report file stays: with only the comment base missing it still holds the report.
    RemoveStudentFromClass(qormod::WhichStudent);
    qormod::anons = QStringLiteral("ErrorDeleted");
    return true;
}

// Writes the class list without this student and leaves the report file alone. index counts from
// 1; anything outside the list throws before the file is written.
void RemoveStudentFromClass(int index)
{
    const FolderItem folder = ClassFolder();
    if (folder.IsNull())
        throw NilObjectException(QStringLiteral("No class folder"));
    ClassList list = ModuleClassList();
    if (index < 1 || index > list.students.size())
        throw OutOfBoundsException(QStringLiteral("No such student"));
    // Students count from 1 and the list from 0, so student 5 is entry 4.
    list.students.removeAt(index - 1);
    WriteClassList(folder.Child(QStringLiteral("CList.txt")), list);
    qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
}

// Returns true only when the student has left the class list. Saying no, an ID that cannot name a
// file, and a failed discard all give false.
bool DeleteStudentFile(int index, QWidget* parent)
{
    const QString who = qormod::ListedName(index);
    qormod::anons = QStringLiteral("\rWARNING! This student file will be moved to the Trash!\r\r"
                                   "Are you sure you want to delete this Student File?");
    platform::MessageDialog d;
    d.icon = platform::MessageDialog::Icon::Question;
    d.title = QStringLiteral("Quorlane - Delete Student File");
    d.message = qormod::anons;
    d.explanation = who;
    d.actionCaption = QStringLiteral("Yes");
    d.cancelVisible = true;
    if (d.ShowModal(parent) != platform::MessageDialog::Button::Action)
        return false;
    // Derived from the index and not from StFile, so the student need not be the current one.
    const QString name = stufile::FileName(qormod::StudentID(index));
    if (!platform::IsSafeFileName(name) || ClassFolder().IsNull()) {
        platform::MsgBox(QStringLiteral("The student ID \"") + qormod::StudentID(index) +
                         QStringLiteral("\" cannot be used as a file name, so nothing was deleted."));
        return false;
    }
    // The class list first: a failure after it leaves no listed student without a file.
    const FolderItem file = ClassFolder().Child(name);
    // With no report file there is nothing to discard, and only the list entry goes. Otherwise the
    // removal is handed to DiscardFile as a function for it to run.
    if (!file.Exists())
        RemoveStudentFromClass(index);
    else if (!qormod::DiscardFile(file.AbsolutePath(), QStringLiteral("the student file of ") + who,
                                  [index] { RemoveStudentFromClass(index); }))
        return false;
    qormod::SaveCList();
    return true;
}

bool SpecialProgramsNameLine()
{
    return qormod::LACESL || SameText(qormod::CustomDefault, QStringLiteral("CustomFenmarkNonEnrolling"));
}

// Returns 0 when no slot has this number, which cannot be mistaken for a slot since they start at
// 1. If two slots share a number, the lower one is found.
int FindSlot(int fileNumber)
{
    for (int k = 1; k <= qormod::RptTopicMax; ++k)
        if (qormod::SfilNum(k) == fileNumber)
            return k;
    return 0;
}

stufile::Report ReportFromState(const QString& nameLine)
{
    stufile::Report r;
    r.nameLine = nameLine;
    // The comment base's version is written, not the one the report was loaded with. A report
    // loaded at version 4 with a base at 5 is saved as 5, so its next opening raises no revision
    // question.
    r.cbVersion = qormod::CBVersion;
    r.psrGrade = qormod::PSRGrade;
    r.psrYear = qormod::PSRYear;
    r.psrComment1 = qormod::PSRComment1;
    r.psrComment2 = qormod::PSRComment2;
    r.psrComment3 = qormod::PSRComment3;
    r.psrComment4 = qormod::PSRComment4;
    r.head = qormod::replacequotes(qormod::Shead);
    r.foot = qormod::replacequotes(qormod::Sfoot);
    // Goes by the comment base's topics in report order, not by slot order. A slot whose file
    // number belongs to none of those topics is therefore not written.
    for (const int topic : qormod::TopicsInReportOrder()) {
        const int slot = FindSlot(qormod::StopicFile(topic));
        if (slot == 0)
            continue;
        // A topic with an opening or closing text is kept even without comments.
        if (qormod::Scomments(slot) <= 0 && qormod::Sopen(slot).isEmpty() && qormod::Sclose(slot).isEmpty())
            continue;
        stufile::Topic t;
        t.fileNumber = qormod::SfilNum(slot);
        // The first letter holds the print setting: a topic "Reading" is written as "TReading"
        // when it prints and "FReading" when not.
        t.title = (qormod::STOPICPRINT(topic) ? QStringLiteral("T") : QStringLiteral("F")) + qormod::Stopic(topic);
        t.open = qormod::replacequotes(qormod::Sopen(slot));
        // A single comment numbered 0 counts as none. This changes the shared count too, not just
        // the written report, so building a report is not a pure read.
        if (qormod::Scomments(slot) == 1 && qormod::ScomNum(slot)(1) == 0)
            qormod::Scomments(slot) = 0;
        for (int j = 1; j <= qormod::Scomments(slot); ++j)
            t.comments.append(stufile::Comment{qormod::ScomNum(slot)(j), qormod::replacequotes(qormod::SComtxt(slot)(j))});
        t.close = qormod::replacequotes(qormod::Sclose(slot));
        r.topics.append(t);
    }
    return r;
}

// Without a usable file name it throws before anything is written. ExitSafe is set only after the
// write and the disk check, so an exception from either leaves it as it was.
void SaveStudentReport(const QString& nameLine)
{
    const FolderItem file = ReportFile();
    if (file.IsNull())
        throw NilObjectException(QStringLiteral("The student's report file cannot be named"));
    WriteFileAtomic(file, stufile::write(ReportFromState(nameLine)), QStringLiteral("Qor2"));
    qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
    qormod::ExitSafe = true;
}

// Makes three parallel lists: entry k of rows, spoken and topics is the same topic. topics holds
// the topic's own number, needed because the report order can differ from the numbering in the
// base.
TopicList BuildTopicList()
{
    TopicList list;
    for (const int i : qormod::TopicsInReportOrder()) {
        const QString name = qormod::Tem ? qormod::Stopic(i) : filled(qormod::Stopic(i));
        const int slot = FindSlot(qormod::StopicFile(i));
        QString row;
        QString spoken = name.trimmed() + QStringLiteral(": ");
        if (slot == 0) {
            row = QStringLiteral("00 -: ") + name;
            spoken += QStringLiteral("no comments");
        } else {
            // A negative count is treated as 0, so it can neither lower the total nor show in a
            // row.
            const int count = std::max(qormod::Scomments(slot), 0);
            list.total += count;
            const bool texts = !qormod::Sopen(slot).isEmpty() || !qormod::Sclose(slot).isEmpty();
            // Two digits, then a plus if there is an opening or closing text: 3 comments give
            // "03+: Reading" with such a text and "03 -: Reading" without.
            row = QString::number(count).rightJustified(2, QLatin1Char('0')) +
                  (texts ? QStringLiteral("+: ") : QStringLiteral(" -: ")) + name;
            spoken += (count == 0   ? QStringLiteral("no comments")
                       : count == 1 ? QStringLiteral("1 comment")
                                    : QString::number(count) + QStringLiteral(" comments")) +
                      (texts ? QStringLiteral(", with opening or closing text") : QString());
        }
        list.rows << row;
        list.spoken << spoken;
        list.topics << i;
    }
    return list;
}

// Returns an empty string when the ID can be used, otherwise the message to show. It compares the
// file names made from the IDs, since sharing a report file is what must not happen; the student's
// own entry is left out.
QString ReportNameProblem(int index, const QString& newID)
{
    const QString name = stufile::FileName(Trim(newID));
    if (!IsSafeFileName(name))
        return QStringLiteral("The student ID \"") + newID +
               QStringLiteral("\" cannot be used as a file name. Please choose another ID.");
    for (int i = 1; i <= qormod::StudentCount; ++i)
        if (i != index && SameText(stufile::FileName(qormod::StudentID(i)), name))
            return QStringLiteral("The report file of ") + qormod::StudentUsed(i) + QStringLiteral(" ") +
                   qormod::StudentSurname(i) + QStringLiteral(" is already called ") + name +
                   QStringLiteral(". Two students cannot share one report file: please choose another ID.");
    return QString();
}

// Returns an empty string on success, otherwise the reason. The file is renamed first, so when
// that fails the grade records and report settings still go by the old ID.
QString RenameStudentReport(const QString& oldFile, const QString& oldID, const QString& newID)
{
    const FolderItem folder = ClassFolder();
    const QString newFile = stufile::FileName(newID);
    if (folder.IsNull() || !IsSafeFileName(oldFile) || !IsSafeFileName(newFile))
        return QStringLiteral("The student ID \"") + newID + QStringLiteral("\" cannot be used as a file name.");
    // The file name stays the same, so the method ends here and the records below are not touched.
    if (SameText(oldFile, newFile))
        return QString();
    FolderItem target = folder.Child(newFile);
    // Checked before the rename, so another student's report is not replaced.
    if (target.Exists())
        return QStringLiteral("A report file called ") + newFile +
               QStringLiteral(" already belongs to another student, so the report file was not renamed.");
    // A report file that does not exist is no error: the records below are still moved to the new
    // ID.
    FolderItem source = folder.Child(oldFile);
    if (source.Exists() && !source.Rename(newFile))
        return QStringLiteral("The report file ") + oldFile + QStringLiteral(" could not be renamed.");

    // The grade record goes by the report file's name, the report settings by the ID.
    if (folder.Child(QStringLiteral("Grades.rec")).Exists()) {
        qormod::LoadRecordDB();
        bool changed = false;
        // Grade records hold at most the last 8 characters of an ID, so both sides are cut alike:
        // "1234567890" is looked up as "34567890". All matching records are changed, and the file
        // is saved only if there was one.
        for (int i = 1; i <= qormod::RecordDB.ubound(); ++i)
            if (SameText(Trim(qormod::RecordDB(i).GradesID), Right(oldID, 8))) {
                qormod::RecordDB(i).GradesID = Right(newID, 8);
                changed = true;
            }
        if (changed)
            qormod::SaveRecordDB();
    }
    // The settings may not be loaded, hence the test. Here the whole ID is compared and stored,
    // not its last 8 characters.
    if (qormod::ReportSettings) {
        bool changed = false;
        for (int i = 1; i <= qormod::ReportSettings->StuID.ubound(); ++i)
            if (SameText(qormod::ReportSettings->StuID(i), oldID)) {
                qormod::ReportSettings->StuID(i) = newID;
                changed = true;
            }
        if (changed)
            qormod::ReportIniSaveItems();
    }
    return QString();
}

} // namespace studentreport
