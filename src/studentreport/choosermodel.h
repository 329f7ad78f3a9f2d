#pragma once
// The topic comment chooser's state apart from its window: the topic's comments, their
// ticks and wording, the count and the go-to box's state (the comment in the edit box is
// qormod::SPWhich). Ticks go through Click, the go-to box's Return through Flip. Nothing
// reaches the report before Store.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace studentreport {

// The most comments one topic of a report holds.
constexpr int kMaxTicks = 75;
// The longest wording of one comment.
constexpr int kMaxCommentLength = 1900;

// The open student's comments for topic in a previous term's file (Term1.txt / Term2.txt):
// point-form comments on lines of their own, appended ones run on after a blank, "!#" as a
// line end. Empty when the student or topic is missing. fillTopic fills a "Topic>" line.
QString TermComments(const QByteArray& fileBytes, const QString& studentID, const QString& topic,
                     const std::function<QString(const QString&)>& fillTopic);

// The first count lines of a topic comment file; fewer when the file is shorter.
QStringList ReadTopicTexts(const QByteArray& fileBytes, int count);

// What the district performance step makes of a ticked comment.
struct PerformanceInput {
    QString district, customDefault, altSubHeading, term, grade, topic, text;
    bool french = false;
};
struct PerformanceCode {
    int line = 0;       // 3: PSRComment3, 4: PSRComment4, 0: nothing to write
    int position = 0;   // character position in that line, from 1
    QChar code;
    QString message;    // told to the teacher at the tick (Kindergarten), no code then
};
// stage, when given, goes up by one as the step starts, after the level search, after the
// subject search (each when reached) and as the step ends: the error text names how far
// a tick got.
PerformanceCode PerformanceCodeFor(const PerformanceInput& in, int* stage = nullptr);
// Writes one code into its line; a line too short is left as it is.
void ApplyPerformanceCode(const PerformanceCode& code, QString& psr3, QString& psr4);

// The topic as it will read: introduction, ticked comments (point form or run on), closing.
QString ComposeTopicView(const QString& intro, const QStringList& texts, const QVector<bool>& ticks,
                         const QString& closing);

class ChooserModel {
public:
    enum class Outcome { Ticked, Unticked, Switched, Refused };

    // Comments 1..n with the base wording (already filled); the slot's stored choice is put
    // over them. Returns the highest stored number when it passes the comments held (the
    // list then grows with blank comments), else 0.
    int Load(const QStringList& baseTexts, const QVector<int>& storedNumbers, const QStringList& storedTexts);

    int Total() const { return texts.size(); }
    int Count() const { return count; }
    // Text with its "~" marker, as stored; Shown without it, as the list and edit box show it.
    QString Text(int n) const { return texts.at(n - 1); }
    QString Shown(int n) const;
    bool Ticked(int n) const { return ticks.at(n - 1); }
    bool Appended(int n) const { return Text(n).startsWith(QLatin1Char('~')); }
    const QStringList& Texts() const { return texts; }
    const QVector<bool>& Ticks() const { return ticks; }

    // A tick by a click. A plain click ticks an unticked comment (refused at the limit) or
    // unticks a ticked one, dropping its marker; a secondary click ticks it as appended or
    // switches a ticked comment between point form and appended. A recorded tick or a
    // switch queues the comment's performance code, when the district rules give one.
    // stage, when given, also goes up once a tick, switch or untick is recorded (before
    // the count) and through the district step.
    Outcome Click(int n, bool secondary, int* stage = nullptr);
    // The go-to box's Return and the edit box's F5 set the box itself, which is no click: only the tick turns,
    // within the limit. The marker stays, so an appended comment ticked again is appended
    // again, and no performance code is queued.
    Outcome Flip(int n);
    // Every tick and marker gone.
    void Clear();
    // The edit box's text for comment n, its marker kept. Returns true when the text was cut
    // to the longest wording.
    bool SetShown(int n, const QString& shown);
    // Unticked comments take the fresh base wording; ticked ones keep theirs.
    void Reload(const QStringList& freshTexts);

    // The count label after a tick/clear (nine blanks) or an untick (eight); at opening two
    // blanks after the colon.
    QString CountLabel(Outcome last) const;
    QString OpeningCountLabel() const;
    static QString LimitLabel();

    // Go-to box: true when its number names the comment it last went to.
    bool toggle = false;

    // The district performance step; set by the window from the open report and class.
    PerformanceInput district;
    // Messages the step asked to tell (the window shows them at once and empties this).
    QStringList pendingMessages;

    // Into report slot SQQ: ticked comments ascending, trailing white space dropped; the
    // queued performance codes go into the code lines. Marks the report changed.
    void Store(int slot) const;
    // Whether Store would now write other than what Load gave: a tick turned, or a ticked
    // comment worded otherwise.
    bool Changed() const;

private:
    void Tick(int n, int* stage);
    QStringList texts;
    QVector<bool> ticks;
    int count = 0;
    QVector<PerformanceCode> codes;
    QStringList loadedTexts;
    QVector<bool> loadedTicks;
};

} // namespace studentreport
