/*
 * Keeps the ticks and wording of a topic's numbered comments while the user chooses among them,
 * and turns the choice into stored comments and performance codes. Load fills the model, clicks
 * and edits change it, and Store copies the result into the shared report arrays. A "~" at the
 * start of a text means that it continues the comment before it instead of starting a new point.
 * Each recorded tick or form switch also derives a performance code from the wording, which waits
 * in codes until Store. The free functions read comment files and compose the topic's preview.
 */
#include "studentreport/choosermodel.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <algorithm>
#include <utility>

using namespace platform;

namespace studentreport {

namespace {

const QString kHelp = QStringLiteral("Point Form: Click checkbox   Append to previous comment:  Secondary click checkbox");

bool has(const QString& text, const char* phrase) { return InStr(text, QLatin1String(phrase)) > 0; }

// Level 0..11 for the phrase and plan a comment names; -1 when none.
int LevelFor(const QString& text, bool kinder, QString& message)
{
    const QString notAllowedLong =
        QStringLiteral("Kindergarten students may not be assigned 'is not yet meeting expectations'.");
    const QString notAllowed = QStringLiteral("Kindergarten students may not be assigned 'is not yet meeting'.");
    // The full "expectations" phrases are tested before the plans, so a text with "is meeting
    // expectations" gets level 2 even if it also names a plan.
    if (has(text, "is not yet meeting expectations")) {
        if (kinder) {
            message = notAllowedLong;
            return -1;
        }
        return 0;
    }
    if (has(text, "is approaching expectations"))
        return 1;
    if (has(text, "is meeting expectations"))
        return 2;
    if (has(text, "is exceeding expectations"))
        return 3;
    // Against a plan: the Kindergarten numbering leaves out not-yet-meeting.
    const auto plan = [&](int base, int kinderBase) {
        // For I.E.P. (4, 4) the four phrases give 4 to 7, and in Kindergarten the last three give
        // 4 to 6. For A.I.P. (8, 7) they give 8 to 11, and in Kindergarten 7 to 9.
        if (has(text, "is not yet meeting")) {
            if (kinder) {
                message = notAllowed;
                return -1;
            }
            return base;
        }
        static const char* const phrases[] = {"is approaching", "is meeting", "is exceeding"};
        for (int i = 0; i < 3; ++i)
            if (has(text, phrases[i]))
                return (kinder ? kinderBase : base + 1) + i;
        return -1;
    };
    if (has(text, "I.E.P."))
        return plan(4, 4);
    if (has(text, "A.I.P."))
        return plan(8, 7);
    return -1;
}

// Gives the subject's number from 1 to 9, or 0 for none; CodeFor adds it to a term's offset. A
// French or Language Arts topic is settled by its strand alone: without one the result is 0, even
// if the text names Mathematics.
int SubjectFor(const PerformanceInput& in, bool kinder)
{
    const auto arts = [&](int first) {
        if (has(in.text, "Reading"))
            return first;
        if (has(in.text, "Writing"))
            return first + 1;
        if (has(in.text, "Oral Language"))
            return first + 2;
        return 0;
    };
    if (has(in.topic, "French"))
        return arts(4);
    // Kindergarten pupils taught in French share the numbers 4 to 6 with the French topic; others
    // get 1 to 3.
    if (has(in.topic, "Language Arts"))
        return arts(kinder && in.french ? 4 : 1);
    if (has(in.text, "Social Studies"))
        return 9;
    if (has(in.text, "Science"))
        return 8;
    if (has(in.text, "Mathematics"))
        return 7;
    return 0;
}

QString WithoutTrailingSpace(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

// Reads forward only: finds the student's ID line, then the wanted topic inside that student's
// block, and joins its comments. An unknown student or topic gives an empty text.
QString TermComments(const QByteArray& fileBytes, const QString& studentID, const QString& topic,
                     const std::function<QString(const QString&)>& fillTopic)
{
    TextInputStream in(fileBytes, Encoding::WindowsANSI);
    const auto atEnd = [&] { return in.EndOfFile(); };
    const auto isTopic = [](const QString& l) { return SameText(Left(l, 6), QStringLiteral("Topic>")); };
    const auto isEnd = [](const QString& l) { return SameText(l, QStringLiteral("EndStudent")); };
    in.ReadLine();
    QString collected;
    bool found = false;
    while (!atEnd() && !found) {
        if (!SameText(qormod::StripQuotes(in.ReadLine()), studentID))
            continue;
        QString current;
        // Five lines after the ID are passed over without a topic test. The last one stays in
        // current, so an "EndStudent" there still closes the block.
        for (int i = 0; i < 5 && !atEnd(); ++i)
            current = in.ReadLine();
        while (!isEnd(current) && !atEnd()) {
            current = qormod::StripQuotes(in.ReadLine());
            // The header in the file goes through fillTopic before the comparison, so topic must
            // be given in its filled form.
            if (!isTopic(current) || !SameText(fillTopic(current), QStringLiteral("Topic>") + topic))
                continue;
            found = true;
            bool first = true;
            current = atEnd() ? QString() : qormod::StripQuotes(in.ReadLine());
            while (!isTopic(current) && !isEnd(current)) {
                // Lines "A", "~B", "C" become "A B", a line break, then "C".
                const bool appended = current.startsWith(QLatin1Char('~'));
                if (appended)
                    collected += QLatin1Char(' ') + current.mid(1);
                else if (first)
                    collected = current;
                else
                    collected += QLatin1Char('\r') + current;
                first = false;
                // Tested after the line is added, so the last line is kept when the file ends
                // without "EndStudent".
                if (atEnd())
                    break;
                current = qormod::StripQuotes(in.ReadLine());
            }
        }
    }
    return collected.replace(QStringLiteral("!#"), QStringLiteral("\n"));
}

// Gives fewer than count texts when the file ends early.
QStringList ReadTopicTexts(const QByteArray& fileBytes, int count)
{
    TextInputStream in(fileBytes, Encoding::WindowsANSI);
    QStringList texts;
    while (texts.size() < count && !in.EndOfFile())
        texts << qormod::retrievequotes(in.ReadLine());
    return texts;
}

namespace {

// pass marks the level search and the subject search as done.
PerformanceCode CodeFor(const PerformanceInput& in, const std::function<void()>& pass)
{
    PerformanceCode out;
    if (!SameText(in.district, QStringLiteral("fenmark")) ||
        !(SameText(in.customDefault, QStringLiteral("Primary")) ||
          SameText(in.altSubHeading, QStringLiteral("Primary Resource Room"))))
        return out;
    const bool kinder = InStr(in.grade, QStringLiteral("K")) > 0;
    const int level = LevelFor(in.text, kinder, out.message);
    pass();
    // A negative level means no phrase matched or Kindergarten may not have it; in the second case
    // out.message already holds the reason.
    if (level < 0)
        return out;
    const int p = SubjectFor(in, kinder);
    pass();
    if (p == 0)
        return out;
    // One character per level: 0 to 9 as digits, then 10 as "A" and 11 as "B".
    out.code = level < 10 ? QChar(static_cast<char16_t>(u'0' + level)) : QChar(level == 10 ? u'A' : u'B');
    if (SameText(in.term, QStringLiteral("1"))) {
        out.line = 3;
        out.position = 6 + p;
    } else if (SameText(in.term, QStringLiteral("2"))) {
        out.line = 3;
        out.position = 22 + p;
    } else if (SameText(in.term, QStringLiteral("3"))) {
        out.line = 4;
        out.position = 6 + p;
    }
    return out;
}

} // namespace

// With stage given, it rises by 2 when the district or heading rules the comment out, by 3 when no
// level is found and by 4 otherwise.
PerformanceCode PerformanceCodeFor(const PerformanceInput& in, int* stage)
{
    const auto pass = [stage] {
        if (stage)
            ++*stage;
    };
    pass();
    PerformanceCode out = CodeFor(in, pass);
    pass();
    return out;
}

void ApplyPerformanceCode(const PerformanceCode& code, QString& psr3, QString& psr4)
{
    QString& line = code.line == 3 ? psr3 : psr4;
    // Positions count from 1. A line too short for the position is left as it is, not padded.
    if (code.line != 0 && code.position <= line.size())
        line[code.position - 1] = code.code;
}

QString ComposeTopicView(const QString& intro, const QStringList& texts, const QVector<bool>& ticks,
                         const QString& closing)
{
    QString s;
    if (!intro.isEmpty())
        s = intro + QStringLiteral("\r\r");
    // The two line breaks after the introduction already start the first point.
    bool afterIntro = !s.isEmpty();
    for (int i = 0; i < texts.size(); ++i) {
        // value gives false past the end, so ticks may be shorter than texts.
        if (!ticks.value(i))
            continue;
        const QString& t = texts.at(i);
        const bool appended = t.startsWith(QLatin1Char('~'));
        // Reached only for ticked texts, so unticked ones before the first point do not use up the
        // introduction's line breaks.
        const bool first = std::exchange(afterIntro, false);
        if (s.isEmpty())
            s = appended ? t.mid(1) : t;
        else if (first && !appended)
            s += t;
        else if (appended)
            s += QLatin1Char(' ') + t.mid(1);
        else
            s += QLatin1Char('\r') + t;
    }
    if (!closing.isEmpty())
        s += QLatin1Char('\r') + closing + QLatin1Char('\r');
    return s;
}

// storedNumbers (from 1) and storedTexts run in parallel. Returns 0 when the numbers fit the base,
// else the highest: with 10 base texts and a stored number 12, two empty texts are added and 12 is
// returned.
int ChooserModel::Load(const QStringList& baseTexts, const QVector<int>& storedNumbers, const QStringList& storedTexts)
{
    texts = baseTexts;
    ticks = QVector<bool>(texts.size(), false);
    codes.clear();
    toggle = false;
    int highest = 0;
    for (int n : storedNumbers)
        highest = std::max(highest, n);
    const int beyond = highest > texts.size() ? highest : 0;
    while (texts.size() < highest) {
        texts.append(QString());
        ticks.append(false);
    }
    for (int k = 0; k < storedNumbers.size(); ++k) {
        const int n = storedNumbers.at(k);
        if (n < 1)
            continue;
        // The stored wording replaces the base's, so the user's edits come back.
        texts[n - 1] = storedTexts.value(k);
        ticks[n - 1] = true;
    }
    // Counted from the ticks, because storedNumbers may repeat a number or hold one below 1.
    count = static_cast<int>(std::count(ticks.begin(), ticks.end(), true));
    // Taken after the stored comments are in place, so Changed reports only what happens after
    // loading.
    loadedTexts = texts;
    loadedTicks = ticks;
    return beyond;
}

bool ChooserModel::Changed() const
{
    if (ticks != loadedTicks)
        return true;
    // Only ticked texts are compared, as Store writes no others. Adding or removing "~" counts as
    // a change.
    for (int i = 0; i < ticks.size(); ++i)
        if (ticks.at(i) && texts.at(i) != loadedTexts.at(i))
            return true;
    return false;
}

QString ChooserModel::Shown(int n) const
{
    const QString& t = texts.at(n - 1);
    return t.startsWith(QLatin1Char('~')) ? t.mid(1) : t;
}

ChooserModel::Outcome ChooserModel::Click(int n, bool secondary, int* stage)
{
    const auto pass = [stage] {
        if (stage)
            ++*stage;
    };
    // n counts from 1 and must lie within texts; nothing here checks it.
    QString& text = texts[n - 1];
    const bool wasTicked = ticks.at(n - 1);
    if (wasTicked && !secondary) {
        ticks[n - 1] = false;
        // Without its "~", the comment starts a point of its own when next ticked by a plain
        // click.
        if (text.startsWith(QLatin1Char('~')))
            text.remove(0, 1);
        pass();
        --count;
        return Outcome::Unticked;
    }
    // A secondary click on a ticked comment switches its form and leaves count alone.
    if (wasTicked) {
        if (text.startsWith(QLatin1Char('~')))
            text.remove(0, 1);
        else
            text.prepend(QLatin1Char('~'));
        pass();
        Tick(n, stage);
        return Outcome::Switched;
    }
    // Tested after the ticked cases, so at the limit a comment can still be unticked or switched.
    if (count >= kMaxTicks)
        return Outcome::Refused;
    if (secondary && !text.startsWith(QLatin1Char('~')))
        text.prepend(QLatin1Char('~'));
    ticks[n - 1] = true;
    pass();
    ++count;
    Tick(n, stage);
    return Outcome::Ticked;
}

// The district performance step of a recorded tick or a form switch.
void ChooserModel::Tick(int n, int* stage)
{
    // A copy, so the comment's text never stays behind in district.
    PerformanceInput in = district;
    in.text = Shown(n);
    const PerformanceCode code = PerformanceCodeFor(in, stage);
    if (!code.message.isEmpty())
        pendingMessages << code.message;
    if (code.line != 0)
        codes << code;
}

// Changes only the tick and the count: the "~" stays and no performance code is derived.
ChooserModel::Outcome ChooserModel::Flip(int n)
{
    const bool wasTicked = ticks.at(n - 1);
    if (!wasTicked && count >= kMaxTicks)
        return Outcome::Refused;
    ticks[n - 1] = !wasTicked;
    count += wasTicked ? -1 : 1;
    return wasTicked ? Outcome::Unticked : Outcome::Ticked;
}

void ChooserModel::Clear()
{
    // loadedTicks and loadedTexts stay, so Changed still compares with what Load found.
    for (int i = 0; i < texts.size(); ++i) {
        ticks[i] = false;
        if (texts[i].startsWith(QLatin1Char('~')))
            texts[i].remove(0, 1);
    }
    count = 0;
}

bool ChooserModel::SetShown(int n, const QString& shown)
{
    QString s = shown;
    // Line breaks go before the length is measured, so they do not use up the limit. The "~" put
    // back below is not counted either.
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    const bool cut = s.size() > kMaxCommentLength;
    if (cut)
        s.truncate(kMaxCommentLength);
    texts[n - 1] = (Appended(n) ? QStringLiteral("~") : QString()) + s;
    return cut;
}

// Ticked comments keep their wording, edits included. The number of texts stays the same, and
// those missing from freshTexts become empty.
void ChooserModel::Reload(const QStringList& freshTexts)
{
    for (int i = 0; i < texts.size(); ++i)
        if (!ticks.at(i))
            texts[i] = freshTexts.value(i);
}

QString ChooserModel::CountLabel(Outcome last) const
{
    const QString blanks(last == Outcome::Unticked ? 8 : 9, QLatin1Char(' '));
    return QStringLiteral("Checked Comments: ") + QString::number(count) + QLatin1Char('/') +
           QString::number(Total()) + blanks + kHelp;
}

QString ChooserModel::OpeningCountLabel() const
{
    return QStringLiteral("Checked Comments:  ") + QString::number(count) + QLatin1Char('/') +
           QString::number(Total()) + QString(9, QLatin1Char(' ')) + kHelp;
}

QString ChooserModel::LimitLabel() { return QStringLiteral("Maximum 75 Comments have been checked."); }

void ChooserModel::Store(int slot) const
{
    int m = 0;
    for (int n = 1; n <= Total(); ++n) {
        if (!Ticked(n))
            continue;
        // Ticked comments are packed from 1: ticks on 2 and 5 fill entries 1 and 2. Later entries
        // are not erased, so Scomments must be set to m.
        ++m;
        qormod::ScomNum(slot)(m) = n;
        qormod::SComtxt(slot)(m) = WithoutTrailingSpace(Text(n));
    }
    qormod::Scomments(slot) = m;
    qormod::ExitSafe = false;
    // Applied in the order recorded, so of two codes for the same position the later one stands.
    for (const PerformanceCode& code : codes)
        ApplyPerformanceCode(code, qormod::PSRComment3, qormod::PSRComment4);
}

} // namespace studentreport
