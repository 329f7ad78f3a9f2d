#include "printing/districtflow.h"
#include "platform/folderitem.h"
#include "platform/graphics.h"
#include "platform/messages.h"
#include "platform/steppedrun.h"
#include "platform/strings.h"
#include "printing/reportdata.h"
#include "printing/reportpages.h"
#include "printing/styledlines.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include "shared/table.h"
#include "studentreport/reportloader.h"
#include "text/rtfform.h"
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <QImageReader>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <ctime>
#include <sys/stat.h>
#include <QPageLayout>
#include <QTextDocument>

using platform::Graphics;

namespace printing {

namespace {

QSet<QString>* activeNotices = nullptr;
// A card drawn again tells nothing the first drawing told.
bool silentNotices = false;
// The page ends of the card being drawn through DrawBalanced.
PageEnds* activeEnds = nullptr;

// A batch draws the same logo on every card: it is decoded once while the file stays as it was.
// The file's identity, size and modification time tell a replaced logo, except while that time
// is recent: a file rewritten within the clock's tick keeps it, so then its bytes are compared.
struct PictureStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const PictureStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct CachedPicture {
    PictureStamp stamp;
    bool recent = true;
    QByteArray bytes;
    QImage picture;
};

// The picture of the file at path; a null one when it is not a readable picture file.
QImage cachedPicture(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QImage();
    const PictureStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool recent = now.tv_sec - st.st_mtim.tv_sec < 3;
    static QMutex lock;
    static QHash<QString, CachedPicture> pictures;
    QMutexLocker locked(&lock);
    CachedPicture& cached = pictures[path];
    if (cached.stamp == stamp && !cached.recent)
        return cached.picture;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        pictures.remove(path);
        return QImage();
    }
    const QByteArray bytes = file.readAll();
    if (bytes != cached.bytes || cached.bytes.isNull()) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        cached.picture = reader.read();
        cached.bytes = bytes;
    }
    cached.stamp = stamp;
    cached.recent = recent;
    return cached.picture;
}

} // namespace

void StartCard(Graphics& g)
{
    g.TextFont = QStringLiteral("Helvetica");
    g.TextSize = 12;
    g.Bold = g.Italic = g.Underline = false;
    g.ForeColor = Qt::black;
    g.PenWidth = g.PenHeight = 1;
    if (!qormod::tbl)
        qormod::tbl = qormod::New<table>();
    else
        *qormod::tbl = table();
}

table& NextTable(const QString& name, qint32 rows, qint32 columns, qint32 top, qint32 left, qint32 defwidth)
{
    table& t = *qormod::tbl;
    t.name = name;
    t.rows = rows;
    t.columns = columns;
    t.top = top;
    t.left = left;
    t.colwidth = platform::Array<qint32>(columns + 1);
    t.defwidth = defwidth;
    return t;
}

void StaffRows(table& tb, platform::Graphics& g, const QString& year, qint32 row, double inkAbove)
{
    const QString teacherLine = QStringLiteral("Teacher(s): ") + qormod::CustomTeacher;
    const QString principalLine = QStringLiteral("Principal: ") + qormod::CustomPrincipal;
    // One above the other, the two names share the size the one that needs it smaller takes.
    const double size = std::min(tb.FitName(teacherLine, 1, false, g).size, tb.FitName(principalLine, 1, false, g).size);
    NamePlace teacher, principal;
    const qint32 teacherBelow = tb.PrintName(teacherLine, row, 1, false, Left, g, inkAbove, &teacher, size);
    tb.PrintBeside(QStringLiteral("Grade ") + qormod::CustomGrade + QStringLiteral("   Division ") + qormod::CustomDivision,
                   row, 2, teacher, Left, g);
    tb.top += teacherBelow;
    const qint32 principalBelow =
        tb.PrintName(principalLine, row + 1, 1, false, Left, g, teacher.inkFoot, &principal, size);
    tb.PrintBeside(year, row + 1, 2, principal, Left, g);
    tb.top += principalBelow;
}

QString BigBullets(QString text)
{
    if (!qormod::BULLET.isEmpty())
        text.replace(qormod::BULLET, qormod::BigBULLET);
    return text;
}

QString TopicWithName(QString topic, bool anyCase)
{
    if (anyCase)
        return topic.replace(QLatin1String("[name]"), qormod::StudentCommon, Qt::CaseInsensitive);
    topic.replace(QLatin1String("[name]"), qormod::StudentCommon);
    topic.replace(QLatin1String("[Name]"), qormod::StudentCommon);
    return topic;
}

NoticeScope::NoticeScope(QSet<QString>* shown) : previous(activeNotices) { activeNotices = shown; }

NoticeScope::~NoticeScope() { activeNotices = previous; }

namespace {

// The target's first page, asked for once, when a drawing first needs it.
class FirstPageOnce : public PageSource {
public:
    explicit FirstPageOnce(PageSource& target) : target(target) {}
    Graphics& FirstPage() override
    {
        if (!first)
            first = &target.FirstPage();
        return *first;
    }
    Graphics& NextPage() override { return target.NextPage(); }
    void PageAside(const RecordedPages& aside, bool firstDrawing) override { target.PageAside(aside, firstDrawing); }

private:
    PageSource& target;
    Graphics* first = nullptr;
};

// A drawing of a card kept aside on pages the size of the target's.
class CardDrawing : public PageSource {
public:
    CardDrawing(FirstPageOnce& target, bool first) : target(target), first(first) {}
    Graphics& FirstPage() override
    {
        if (!recorded) {
            const Graphics& page = target.FirstPage();
            recorded = std::make_unique<RecordedPages>(page.Width(), page.Height());
            Graphics& g = recorded->FirstPage();
            target.PageAside(*recorded, first);
            return g;
        }
        return recorded->FirstPage();
    }
    Graphics& NextPage() override
    {
        Graphics& g = recorded->NextPage();
        target.PageAside(*recorded, first);
        return g;
    }
    void Replay() const
    {
        if (recorded)
            recorded->Replay(target);
    }

private:
    FirstPageOnce& target;
    const bool first;
    std::unique_ptr<RecordedPages> recorded;
};

class EndsScope {
public:
    explicit EndsScope(PageEnds* ends) : previous(std::exchange(activeEnds, ends)) {}
    ~EndsScope() { activeEnds = previous; }
    EndsScope(const EndsScope&) = delete;
    EndsScope& operator=(const EndsScope&) = delete;

private:
    PageEnds* previous;
};

class Silence {
public:
    Silence() : was(std::exchange(silentNotices, true)) {}
    ~Silence() { silentNotices = was; }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    bool was;
};

} // namespace

qint32 DrawBalanced(PageSource& pages, const std::function<qint32(PageSource&)>& draw)
{
    FirstPageOnce target(pages);
    PageEnds ends;
    CardDrawing first(target, true);
    qint32 drawn;
    {
        const EndsScope scope(&ends);
        drawn = draw(first);
    }
    const auto drawAgain = [&](CardDrawing& again, PageEnds& with) {
        const EndsScope scope(&with);
        const Silence silence;
        return draw(again);
    };
    // The drawing kept so far and how its pages ended.
    const CardDrawing* kept = &first;
    std::optional<CardDrawing> moved;
    if (drawn > 0 && ends.splitTopic > 0) {
        PageEnds whole;
        whole.wholeTopic = ends.splitTopic;
        moved.emplace(target, false);
        const qint32 again = drawAgain(*moved, whole);
        if (again > 0 && again <= drawn) {
            kept = &*moved;
            ends = whole;
            drawn = again;
        }
    }
    if (drawn > 0 && ends.shortLastPage && ends.givingPage > 0) {
        PageEnds balanced{ends.givingPage, ends.givingBottom};
        balanced.wholeTopic = ends.wholeTopic;
        CardDrawing second(target, false);
        const qint32 again = drawAgain(second, balanced);
        if (again > 0 && again <= drawn && !balanced.shortLastPage) {
            second.Replay();
            return again;
        }
    }
    kept->Replay();
    return drawn;
}

void Notice(const QString& text)
{
    if (silentNotices)
        return;
    if (activeNotices) {
        if (activeNotices->contains(text))
            return;
        activeNotices->insert(text);
    }
    platform::MsgBox(text);
}

void DrawDistrictLogo(Graphics& g, const QString& file, const QString& missing, double x, double y, double w,
                      double h)
{
    QImage picture;
    // The name comes from a setting: it never reaches outside the Graphics folder (or the
    // settings folder, which holds a logo downloaded while the program folder cannot be written).
    const bool plainName = !file.contains(QLatin1Char('/')) && file != QLatin1String("..") && file != QLatin1String(".");
    if (plainName && !file.isEmpty()) {
        // A logo downloaded into the settings folder, else the school's, else the program's.
        const platform::FolderItem graphics = platform::FolderItem(qormod::QorPath).Child(QStringLiteral("Graphics"));
        platform::FolderItem logo = qormod::ProgramFile(graphics, file);
        if (logo.AbsolutePath() == graphics.Child(file).AbsolutePath())
            logo = qormod::SchoolFile(QStringLiteral("Graphics/") + file);
        picture = cachedPicture(logo.AbsolutePath());
    }
    // A picture the platform cannot read (a Mac PICT file) counts as missing.
    if (picture.isNull()) {
        Notice(missing);
        return;
    }
    g.DrawPicture(picture, x, y, w, h);
}

qint32 LastSubject()
{
    qint32 last = 0;
    for (qint32 i = 1; i <= 14; ++i)
        if (!qormod::CustomSubject(i).isEmpty())
            last = i;
    return last;
}

GradeMatrix GatherGrades(qint32 lastSubject, GradeLookup* windowGrades)
{
    GradeMatrix m;
    if (lastSubject == 0)
        return m;
    GradeLookup local;
    local.NumRec = qormod::RecordDB.ubound();
    GradeLookup& lookup = windowGrades ? *windowGrades : local;
    lookup.FindStudent(qormod::StudentID(qormod::WhichStudent));
    const Stugrades& r = qormod::RecordDB(lookup.CurrentRecord);
    for (qint32 i = 1; i <= 14; ++i) {
        m[i][1] = r.T1Grade(i);
        m[i][2] = r.T1Effort(i);
        m[i][3] = r.T2Grade(i);
        m[i][4] = r.T2Effort(i);
        m[i][5] = r.T3Grade(i);
        m[i][6] = r.T3Effort(i);
        m[i][7] = QStringLiteral("  ") + r.FinalGrade(i);
    }
    return m;
}

QString AttendanceFigure(double value) { return value < 0 ? QStringLiteral("--") : platform::Str(value); }

double CardTextWidth(const ReportOptions& o)
{
    const double paper =
        qormod::PageSetup ? qormod::PageSetup->fullRect(QPageLayout::Point).width() : double(o.pageWidth);
    return qRound(paper) - 116;
}

qint32 HeaderClearDrop(Graphics& g, const table& t, const QStringList& texts, double clearance)
{
    double above = 0;
    for (const QString& text : texts)
        above = std::max(above, InkOf(g, text).above);
    const double inkTop = t.FirstRowBaseline(g) - above;
    return std::max(0, static_cast<qint32>(std::ceil(t.HeaderInkFoot(g) + clearance - inkTop)));
}

double InkClearBaseline(const Graphics& g, double y, const ClearOf& clear, const QString& line)
{
    // Ink seldom reaches above the type's ascent: only a line whose type would come near
    // what is above is measured.
    if (y - g.TextAscent() >= clear.ink)
        return y;
    const double above = InkOf(g, line).above;
    if (y - above >= clear.ink)
        return y;
    return std::max(clear.foot + g.TextAscent(), clear.ink + above);
}

void StudentNameLine(TextFlow& flow, const QString& reportFont, double reportSize)
{
    Graphics& g = flow.g();
    const double width = flow.Frame().textWidth;
    const QString name = KeepNameParticles(qormod::Student);
    g.DrawString(name, flow.Frame().x, flow.y, width);
    const QStringList lines = g.WrapLines(name, width);
    const double last = flow.y + (lines.size() - 1) * g.TextHeight();
    if (!lines.isEmpty())
        flow.clearOf.Below(last + InkOf(g, lines.last()).below, TextClearance);
    flow.y = last + g.TextHeight();
    g.Bold = g.Italic = g.Underline = false;
    g.TextFont = reportFont;
    g.TextSize = reportSize;
}

void ReportCardFailure(const ReportOptions& o, const char* method, const std::exception& e)
{
    qormod::ShowError(o.windowTitle + QStringLiteral(": ") + QString::fromLatin1(method), e);
}

TextFlow::TextFlow(PageSource& source, Graphics& g, qint32 page, const ReportOptions& options,
                   const FlowFrame& frame)
    : y(frame.y), drawnTo(frame.drawnTo), clearOf(frame.clearOf), source(source), o(options), graphics(&g), page(page),
      frame(frame), ends(activeEnds), frameBottom(frame.bottom), firstPage(page), blankFrom(frame.y)
{
    pageBegun();
}

TextFlow::~TextFlow()
{
    if (!ends)
        return;
    ends->shortLastPage = false;
    ends->givingPage = 0;
    // Moved whole, the topic changes only the last two pages, as a balanced last page does. It is
    // tried where the last page may have room for what it brings: what follows it there moves
    // down by its part on the page before, less a blank line that may be left out.
    const bool onLastBreak = split.to == page && split.from == page - 1;
    ends->splitTopic = onLastBreak && frame.bottom - y + 2 * split.line >= split.height ? split.topic : 0;
    qint32 lastWriting = 0;
    for (auto it = writing.cbegin(); it != writing.cend(); ++it)
        if (!it.value().isEmpty())
            lastWriting = std::max(lastWriting, it.key());
    const qint32 onLast = qint32(writing.value(page).size());
    // A card of one page, or one without writing, has no last page to balance.
    if (lastWriting == 0 || page == firstPage)
        return;
    if (lastWriting == page && onLast >= LastPageLines)
        return;
    ends->shortLastPage = true;
    // The lines the last page lacks come from the last page with writing before it.
    const qint32 giver = lastWriting == page ? page - 1 : lastWriting;
    const QList<Placed>& given = writing.value(giver);
    const qint32 need = lastWriting == page ? LastPageLines - onLast : LastPageLines;
    if (given.size() < need + LastPageLines)
        return;
    const Placed& first = given.at(given.size() - need);
    const Placed& before = given.at(given.size() - need - 1);
    ends->givingPage = giver;
    // That line no longer fits: its foot reaches past the lowered bottom, the one before it
    // stays above.
    ends->givingBottom = (before.foot + first.foot) / 2;
}

void TextFlow::pageBegun() { frame.bottom = ends && ends->page == page ? ends->bottom : frameBottom; }

void TextFlow::Fit(double height)
{
    const double kept = std::exchange(keep, 0.0);
    // What closes the card goes up over the blank lines that end the writing rather than to
    // a page of its own.
    const double blanks = std::exchange(trailingBlanks, 0.0);
    if (!ended && frame.bottom < y + height + kept && frame.bottom >= y - blanks + height + kept)
        y -= blanks;
    if (ended)
        placeCarried(height + kept);
    else if (frame.bottom < y + height + kept)
        startPage();
}

void TextFlow::Space(double points)
{
    if (ended)
        carried.append({Carried::Room, points});
    else
        y += points;
}

void TextFlow::NextReportPage()
{
    ended = false;
    carried.clear();
    startPage();
}

void TextFlow::startPage()
{
    graphics = &source.NextPage();
    ++page;
    inkedLines = 0;
    clearOf = NewPage(*graphics, page, o.originY, o.originX, o.wf, o.windowTitle);
    drawnTo = qormod::tbl->top + qormod::tbl->tableheight;
    y = drawnTo + 20;
    blankFrom = y;
    pageBegun();
}

void TextFlow::placeCarried(double need)
{
    ended = false;
    const QList<Carried> lines = std::exchange(carried, {});
    startPage();
    for (const Carried& c : lines) {
        // Blank lines never push what follows them off the page.
        if (frame.bottom < y + c.height + need)
            break;
        if (c.kind == Carried::PlainLine)
            drawnTo = y + c.descent;
        else if (c.kind == Carried::StyledLine)
            drawnTo = styledBaseline(c.block, y, c.height, c.ascent, nullptr) + c.descent;
        y += c.height;
    }
}

double TextFlow::styledRise(qint32 block, double line, double height, double ascent,
                            const std::function<double()>& inkAbove) const
{
    if (rise.block == block && rise.page == page)
        return rise.by;
    const double by = std::min(height, line - drawnTo);
    const double base = line - by + ascent;
    if (inkAbove && base - ascent < clearOf.ink) {
        const double above = inkAbove();
        if (base - above < clearOf.ink)
            return line + ascent - std::max({base, clearOf.foot + ascent, clearOf.ink + above});
    }
    return by;
}

double TextFlow::styledBaseline(qint32 block, double line, double height, double ascent,
                                const std::function<double()>& inkAbove)
{
    if (rise.block != block || rise.page != page)
        rise = {block, page, styledRise(block, line, height, ascent, inkAbove)};
    return line - rise.by + ascent;
}

template <typename Has, typename Inked, typename Foot, typename Style, typename Draw>
void TextFlow::place(const Has& has, bool split, const Carried& line, const Inked& inked, const Foot& foot,
                     const Style& style, const Draw& drawLine)
{
    const double lh = line.height;
    const double kept = std::exchange(keep, 0.0);
    const bool afterLoneTitle = has(0) && std::exchange(titleAlone, false);
    const auto count = [&] {
        qint32 n = 0;
        while (has(n))
            ++n;
        return n;
    };
    const auto anyInk = [&] {
        for (qint32 i = 0; has(i); ++i)
            if (inked(i))
                return true;
        return false;
    };
    // How far below its line position the block reaches: its last line, or the text a title
    // keeps with it, which starts a line below the title's last.
    const auto reach = [&] { return kept > 0 ? count() * lh + kept : foot(0, y) - y + (count() - 1) * lh; };
    // A block that moves whole starts the next page only when it has ink; one that follows
    // its title alone on a page stays with it, broken between lines.
    if (!split && has(0) && (ended || (!afterLoneTitle && frame.bottom < y + reach()))) {
        if (!anyInk()) {
            ended = true;
            for (qint32 i = 0; has(i); ++i)
                carried.append(line);
            return;
        }
        if (ended)
            placeCarried(reach());
        else
            startPage();
        style();
    }
    for (qint32 i = 0; has(i); ++i) {
        const bool ink = inked(i);
        if (ended || ((split || i > 0) && frame.bottom < foot(i, y))) {
            if (!ink) {
                ended = true;
                carried.append(line);
                continue;
            }
            if (ended)
                placeCarried(foot(i, y) - y);
            else
                startPage();
            style();
        }
        if (ink && !writingDone)
            writing[page].append(Placed{foot(i, y)});
        if (ink && firstInkPage == 0)
            firstInkPage = page;
        y = drawLine(i, y);
        if (ink)
            ++inkedLines;
        y += lh;
        if (ink)
            blankFrom = y;
    }
}

void TextFlow::PlainParagraph(const QString& text, bool bold, bool italic, bool split)
{
    const auto style = [&] {
        graphics->Bold = bold;
        graphics->Italic = italic;
    };
    style();
    // An empty text (the field before a topic's first comment) takes no room.
    const QStringList lines = text.isEmpty() ? QStringList() : graphics->WrapLines(text, frame.textWidth);
    const Carried blank{Carried::PlainLine, graphics->TextHeight(), graphics->TextAscent(), graphics->TextDescent()};
    // The first line with ink, and the first on each further page, keeps its ink clear of
    // what is drawn above it.
    qint32 pageOfLine = 0;
    const auto inked = [&](qint32 i) { return !lines.at(i).trimmed().isEmpty(); };
    const auto baseline = [&](qint32 i, double at) {
        return pageOfLine != page && inked(i) ? InkClearBaseline(*graphics, at, clearOf, lines.at(i)) : at;
    };
    place([&](qint32 i) { return i < lines.size(); }, split, blank, inked,
          [&](qint32 i, double at) { return baseline(i, at) + graphics->TextDescent(); }, style,
          [&](qint32 i, double at) {
              const double base = baseline(i, at);
              if (inked(i))
                  pageOfLine = page;
              graphics->DrawString(lines.at(i), frame.x, base);
              drawnTo = base + graphics->TextDescent();
              return base;
          });
    graphics->Bold = graphics->Italic = false;
}

void TextFlow::StyledBlock(const QString& text)
{
    QTextDocument doc;
    // A long text is read as far as the flow has reached, a piece at a time: its first page
    // waits for no more of it.
    std::unique_ptr<platform::SteppedRun> reading;
    if (text.contains(QLatin1String("{\\rtf"), Qt::CaseInsensitive)) {
        const QByteArray rtf = RtfForm::BytesOf(text);
        // A text of a few pages and more.
        constexpr qsizetype LongText = 16384;
        if (rtf.size() >= LongText) {
            reading = std::make_unique<platform::SteppedRun>([&doc, &reading, rtf, paragraphs = 1]() mutable {
                // It stops once a paragraph more is whole.
                RtfForm::Read(rtf, doc, {}, [&] {
                    if (doc.blockCount() > std::exchange(paragraphs, doc.blockCount()))
                        reading->Pause();
                });
            });
        } else {
            RtfForm::Read(rtf, doc);
        }
    } else {
        doc.setPlainText(text);
    }
    StyledLines lines(*graphics, doc, frame.textWidth,
                      reading ? std::function<bool()>([&reading] { return !reading->Resume(); }) : nullptr);
    const QColor colour = graphics->ForeColor;
    graphics->ForeColor = Qt::black;
    // The block is placed by its top edge, one line above the line position, but never
    // over the line or box above it; it keeps that place on every page it reaches.
    const qint32 block = ++styledBlocks;
    const Carried blank{Carried::StyledLine, graphics->TextHeight(), graphics->TextAscent(), graphics->TextDescent(),
                        block};
    const auto inked = [&](qint32 i) {
        for (const StyledRun& r : lines.at(i))
            if (r.underline || r.strike ? !r.text.isEmpty() : !r.text.trimmed().isEmpty())
                return true;
        return false;
    };
    // A run's style, a raised or lowered one in its smaller size.
    const double size = graphics->TextSize;
    const double points = size > 0 ? size : 12;
    const auto runStyle = [&](const StyledRun& r) {
        graphics->Bold = r.bold;
        graphics->Italic = r.italic;
        graphics->Underline = r.underline;
        graphics->StrikeOut = r.strike;
        graphics->TextSize = r.script != 0 ? points * ScriptScale : size;
    };
    const auto plainStyle = [&] {
        graphics->Bold = graphics->Italic = graphics->Underline = graphics->StrikeOut = false;
        graphics->TextSize = size;
    };
    // How far the runs of line i reach above their baseline.
    const auto inkAbove = [&](qint32 i) {
        double above = 0;
        for (const StyledRun& r : lines.at(i)) {
            runStyle(r);
            above = std::max(above, InkOf(*graphics, r.text).above + ScriptRise(r.script, points));
        }
        plainStyle();
        return above;
    };
    const auto foot = [&](qint32 i, double line) {
        const double height = graphics->TextHeight();
        const double ascent = graphics->TextAscent();
        return line - styledRise(block, line, height, ascent, [&] { return inkAbove(i); }) + ascent
               + graphics->TextDescent();
    };
    const auto style = [this] { graphics->ForeColor = Qt::black; };
    place([&](qint32 i) { return lines.Has(i); }, true, blank, inked, foot, style, [&](qint32 i, double line) {
        const double base = styledBaseline(block, line, graphics->TextHeight(), graphics->TextAscent(),
                                           [&] { return inkAbove(i); });
        drawnTo = base + graphics->TextDescent();
        for (const StyledRun& r : lines.at(i)) {
            runStyle(r);
            graphics->DrawString(r.text, frame.x + 2 + r.x, base - ScriptRise(r.script, points));
        }
        plainStyle();
        // A line moved down to keep clear of what is above takes the flow down with it, so
        // that what follows the block stands below it.
        if (rise.by < 0)
            return line - std::exchange(rise.by, 0.0);
        return line;
    });
    graphics->ForeColor = colour;
}

void TextFlow::MarkedLines(const QList<CommentField>& comments)
{
    for (const CommentField& field : comments)
        PlainParagraph(field.text, field.bold, field.italic);
}

double TextFlow::firstPartReach(const QString& opening, const QList<CommentField>& comments)
{
    if (opening.isEmpty())
        for (const CommentField& field : comments) {
            if (field.text.isEmpty())
                continue;
            const bool bold = graphics->Bold;
            const bool italic = graphics->Italic;
            graphics->Bold = field.bold;
            graphics->Italic = field.italic;
            const double reach =
                graphics->StringHeight(field.text, frame.textWidth) - graphics->TextHeight() + graphics->TextDescent();
            graphics->Bold = bold;
            graphics->Italic = italic;
            return reach;
        }
    return graphics->TextDescent();
}

void TextFlow::WrittenReport(const WrittenReportStyle& style)
{
    if (!qormod::Shead.isEmpty())
        StyledBlock(BigBullets(qormod::Shead));

    const bool ignore = o.ignoreCBase;
    // Without the comment base the topics are the slots read from the student's file.
    const qint32 count = ignore ? qormod::SFilesUsed : qormod::TopicCount;
    const auto topicText = [&](const QString& text) {
        if (style.topicTextsAsBlocks || text.contains(QLatin1String("{\\rtf"), Qt::CaseInsensitive))
            StyledBlock(text);
        else
            PlainParagraph(text, false, false, true);
    };
    // The topics in the order the report window lists them.
    const QList<qint32> order = ignore ? QList<qint32>() : qormod::TopicsInReportOrder();
    for (qint32 i = 1; i <= count; ++i) {
        const qint32 topic = ignore ? 0 : order.at(i - 1);
        // The topic's slot as the report window finds it: a slot past the topic count (after
        // the record of a topic since deleted from the comment base) prints too.
        const qint32 slot = ignore ? i : studentreport::FindSlot(qormod::StopicFile(topic));
        if (slot == 0)
            continue;
        const qint32 comments = qormod::Scomments(slot);
        const QString opening = qormod::Sopen(slot);
        const QString closing = qormod::Sclose(slot);
        if (comments <= 0 && opening.isEmpty() && closing.isEmpty())
            continue;

        // The page-break topic starts its page once it draws something, as does a topic moved
        // whole to the next.
        if ((ends && ends->wholeTopic == i)
            || (!ignore
                && TopicWithName(qormod::Stopic(topic), style.breakNameAnyCase).compare(o.breakTopic, Qt::CaseInsensitive)
                       == 0)) {
            ended = true;
            carried.clear();
        }
        // Whether the topic begins below other writing on its page, and where.
        const qint32 pageAtStart = page;
        const bool belowWriting = !ended && inkedLines > 0;
        const double startY = y;
        firstInkPage = 0;

        bool printTitle;
        QString title;
        if (ignore) {
            const QString alt = qormod::STopicAlt(slot);
            printTitle = !alt.startsWith(QLatin1Char('F'), Qt::CaseInsensitive);
            title = alt.mid(1);
        } else {
            printTitle = qormod::STOPICPRINT(topic);
            title = qormod::Stopic(topic);
        }

        QStringList chosen;
        for (qint32 bb = 1; bb <= comments; ++bb)
            chosen.append(qormod::SComtxt(slot)(bb));
        const QList<CommentField> fields = CommentFields(chosen);

        titleAlone = false;
        if (printTitle) {
            // A title stays with the first part of what follows it: a layout's own title may
            // leave up to a line of room below itself.
            keep = firstPartReach(opening, fields) + (style.title ? graphics->TextHeight() : 0);
            const qint32 pageBefore = page;
            const qint32 linesBefore = inkedLines;
            qormod::anons = title;
            qormod::parse_it();
            if (style.title)
                style.title(*this, qormod::anons);
            else
                PlainParagraph((qormod::TempReportBlanks ? QString() : QStringLiteral("\n")) + qormod::anons, true, false);
            titleAlone = page != pageBefore || linesBefore == 0;
        }
        if (!opening.isEmpty())
            topicText(BigBullets(opening)
                      + (!qormod::TempReportBlanks && !chosen.isEmpty() ? QStringLiteral("\n") : QString()));
        MarkedLines(fields);
        if (!closing.isEmpty())
            topicText(BigBullets(closing) + (qormod::TempReportBlanks ? QString() : QStringLiteral("\n")));
        if (belowWriting && firstInkPage == pageAtStart && page > pageAtStart)
            split = {i, pageAtStart, page, writing.value(pageAtStart).last().foot - startY, graphics->TextHeight()};
    }

    if (!qormod::Sfoot.isEmpty()) {
        QString closing = BigBullets(qormod::Sfoot);
        if (!qormod::TempReportBlanks) {
            if (closing.contains(QLatin1String("{\\rtf"), Qt::CaseInsensitive))
                closing.replace(QLatin1String("fs24 "), QLatin1String("fs24 \\par\\par"));
            else
                closing.prepend(QLatin1Char('\n'));
        }
        StyledBlock(closing);
    }
    // Blank lines past the page at the end of the writing are left out, and those on it give
    // way to what closes the card (Fit).
    ended = false;
    carried.clear();
    trailingBlanks = std::max(0.0, y - blankFrom);
    writingDone = true;
}

} // namespace printing
