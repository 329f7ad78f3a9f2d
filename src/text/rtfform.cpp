#include "text/rtfform.h"
#include "platform/exceptions.h"
#include "platform/textstream.h"
#include "text/rtfeditfield.h"
#include "text/rtfmodule.h"
#include "text/rtfparser.h"
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QTextBlock>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

using RtfModule::Is;

namespace RtfForm {

namespace {

// A font name as RTF can carry it in its font table.
QString fontTableName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u';' && c != u'{' && c != u'}' && c != u'\\')
            out += c;
    return out.trimmed();
}

QByteArray escapeText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u < 0x20) {
            continue;
        } else {
            const QByteArray ansi = platform::Encode(QString(c), platform::Encoding::WindowsANSI);
            if (ansi.size() == 1 && platform::Decode(ansi, platform::Encoding::WindowsANSI) == QString(c)) {
                out += "\\'" + QByteArray::number(static_cast<unsigned char>(ansi[0]), 16).rightJustified(2, '0');
            } else {
                // Always with a substitute, so the reader never drops the word after it.
                out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + "\\'3f";
            }
        }
    }
    return out;
}

QByteArray alignmentWord(Qt::Alignment alignment)
{
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        return "\\qc";
    case Qt::AlignRight:
        return "\\qr";
    case Qt::AlignJustify:
        return "\\qj";
    default:
        return "\\ql";
    }
}

// The reader's output, gathered and handed on a piece at a time: in pieces, each as soon as it is
// large enough, so that a piece can go into the document while the reader goes on; else whole.
class Gathering : public RtfTarget {
public:
    Gathering(std::function<void(RtfGathered::Piece&&)> sink, bool inPieces)
        : pieceCharacters(inPieces ? 512 : -1), sink(std::move(sink))
    {
    }

    void SetState(RtfState state) override
    {
        gathered.SetState(std::move(state));
        HandOnFull();
    }
    void Write(const QString& text) override { gathered.Write(text); }
    bool Preprocess() override
    {
        gathered.Reset();
        return true;
    }
    bool Postprocess() override
    {
        gathered.WriteBuffer();
        sink(gathered.Take());
        return true;
    }
    void Export(RtfTarget&) override {}
    void SetParagraph(Qt::Alignment alignment, const QList<QTextOption::Tab>& tabs, RtfGathered::Indents indents)
    {
        gathered.SetParagraph(alignment, tabs, indents);
        HandOnFull();
    }

private:
    // The first pieces are small, so the document need not wait long for its first; later ones
    // larger, so that handing them on costs little.
    void HandOnFull()
    {
        if (pieceCharacters > 0 && gathered.Holds(pieceCharacters)) {
            sink(gathered.Take());
            pieceCharacters = std::min<qsizetype>(pieceCharacters * 2, 32768);
        }
    }

    qsizetype pieceCharacters;
    RtfGathered gathered;
    std::function<void(RtfGathered::Piece&&)> sink;
};

// The reader as the styled text's own form needs it: paragraph alignment, indents, tab stops, tabs and
// line breaks kept, font names as written, and a colour without a table taken as black. A table
// row is one paragraph with a stop where each cell but the last ends.
class FormParser : public RtfParser {
public:
    // The field only looks at a state that differs from the one before.
    FormParser(Gathering& field, double pixelsPerPoint) : field(field), pixelsPerPoint(pixelsPerPoint)
    {
        handsEveryState = false;
        cellSeparator = QStringLiteral("\t");
        cellLineBreak = QChar(QChar::LineSeparator);
    }

    void DoCommand(const QByteArray& word, int param) override
    {
        // Most words are none of these: their first letter tells.
        const char first = word.isEmpty() ? '\0' : char(word[0] | 0x20);
        if ((first == 't' && Is(word, "tab")) || (first == 'l' && Is(word, "line"))) {
            Write(first == 't' ? QStringLiteral("\t") : QString(QChar(QChar::LineSeparator)));
            HandState();
            return;
        }
        if (first == 'c' && (Is(word, "cf") || Is(word, "cb")) && !colortable) {
            HandState();
            return;
        }
        // A note's paragraphs are set as the notes' own, after the text.
        const bool inText = !InNote();
        const bool nestedRow = first == 'n' && Is(word, "nestrow");
        const bool row = inText && ((first == 'r' && Is(word, "row")) || nestedRow);
        if (row) {
            QList<QTextOption::Tab> stops;
            for (qsizetype i = 0; i + 1 < cellEnds.size(); ++i)
                stops.append(QTextOption::Tab(TabPixels(cellEnds.at(i), pixelsPerPoint), QTextOption::LeftTab));
            SetParagraph(stops);
        }
        RtfParser::DoCommand(word, param);
        if (!inText)
            return;
        if (row) {
            SetParagraph(tabs);
            // A nested table's row ends inside a cell of the outer row, which goes on.
            if (nestedRow)
                cellEnds = outerCellEnds;
        } else if (first == 'n' && Is(word, "nesttableprops")) {
            outerCellEnds = cellEnds;
        } else if ((first == 'l' && Is(word, "listtext")) || (first == 'p' && Is(word, "pntext"))) {
            labelDepth = StackDepth();
        } else if (first == 'p' && Is(word, "pard")) {
            // A list item's label, written after its paragraph's form, resets only itself.
            if (labelDepth > 0 && StackDepth() >= labelDepth)
                return;
            labelDepth = 0;
            alignment = Qt::AlignLeft;
            tabs.clear();
            tabKind = QTextOption::LeftTab;
            indents = {};
            SetParagraph(tabs);
        } else if (first == 'q') {
            if (Is(word, "ql"))
                alignment = Qt::AlignLeft;
            else if (Is(word, "qc"))
                alignment = Qt::AlignHCenter;
            else if (Is(word, "qr"))
                alignment = Qt::AlignRight;
            else if (Is(word, "qj"))
                alignment = Qt::AlignJustify;
            else
                return;
            SetParagraph(tabs);
        } else if (first == 't') {
            if (Is(word, "tqr")) {
                tabKind = QTextOption::RightTab;
            } else if (Is(word, "tqc")) {
                tabKind = QTextOption::CenterTab;
            } else if (Is(word, "tqdec")) {
                tabKind = QTextOption::DelimiterTab;
            } else if (Is(word, "tx") && tabs.size() < MaxStops) {
                tabs.append(QTextOption::Tab(TabPixels(param, pixelsPerPoint), tabKind,
                                             tabKind == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
                tabKind = QTextOption::LeftTab;
                SetParagraph(tabs);
            } else if (Is(word, "trowd")) {
                cellEnds.clear();
            }
        } else if (first == 'c' && Is(word, "cellx") && cellEnds.size() <= MaxStops) {
            cellEnds.append(param);
        } else if ((first == 'l' && Is(word, "li")) || (first == 'f' && Is(word, "fi"))
                   || (first == 'r' && Is(word, "ri"))) {
            (first == 'l' ? indents.left : first == 'f' ? indents.first : indents.right) = IndentPixels(param);
            SetParagraph(tabs);
        }
    }

protected:
    void NotesBegin() override
    {
        alignment = Qt::AlignLeft;
        tabs.clear();
        indents = {};
        SetParagraph(tabs);
    }

    QString FontName(int number) override
    {
        const QString name = fonttable->namefor(number).trimmed();
        return name.isEmpty() ? QStringLiteral("System") : name;
    }

private:
    double IndentPixels(int twips) const { return std::clamp(twips, -(1 << 22), 1 << 22) / 20.0 * pixelsPerPoint; }
    // The paragraph's form as the editor keeps it: an indent within the text's width, stops
    // measured from where the first line starts and past it, as the editor measures them, and a
    // hanging indent a stop of its own, as it is in word processors, unless one comes before it.
    void SetParagraph(const QList<QTextOption::Tab>& stops)
    {
        RtfGathered::Indents shown = indents;
        shown.left = std::max(shown.left, 0.0);
        shown.right = std::max(shown.right, 0.0);
        shown.first = std::max(shown.first, -shown.left);
        const double start = shown.left + shown.first;
        QList<QTextOption::Tab> fromStart;
        for (QTextOption::Tab stop : stops) {
            stop.position -= start;
            if (stop.position > 0)
                fromStart.append(stop);
        }
        if (shown.first < 0
            && std::none_of(fromStart.cbegin(), fromStart.cend(),
                            [&](const QTextOption::Tab& stop) { return stop.position <= -shown.first; }))
            fromStart.prepend(QTextOption::Tab(-shown.first, QTextOption::LeftTab));
        field.SetParagraph(alignment, fromStart, shown);
    }

    // As many stops as word processors keep for a paragraph, and cells for a row.
    static constexpr qsizetype MaxStops = 64;
    Gathering& field;
    double pixelsPerPoint;
    Qt::Alignment alignment = Qt::AlignLeft;
    QList<QTextOption::Tab> tabs; // in the editor's pixels from the text's left edge
    RtfGathered::Indents indents;
    QTextOption::TabType tabKind = QTextOption::LeftTab; // of the next \tx
    QList<int> cellEnds; // where the row's cells end, in twips
    QList<int> outerCellEnds; // the outer row's, while a nested table's row is read
    qint64 labelDepth = 0; // the depth of the list label's group last begun; 0 before any
};

// Reads the text, handing on what it gathers; gives the reader's complaint, else nothing.
QString Gather(const QByteArray& rtf, std::function<void(RtfGathered::Piece&&)> sink, bool inPieces,
               double pixelsPerPoint)
{
    Gathering gathering(std::move(sink), inPieces);
    FormParser parser(gathering, pixelsPerPoint);
    platform::BinaryStream input(rtf);
    QString error;
    try {
        parser.Parse(input, gathering);
    } catch (const platform::RuntimeException& e) {
        error = e.Message();
    }
    // What was read before an error stays.
    gathering.Postprocess();
    return error;
}

// Reads a long text on another thread while this one, which owns the document, puts in what was
// read so far. Nothing, when no thread can be had.
std::optional<QString> ReadAlongside(const QByteArray& rtf, const std::function<void(RtfGathered::Piece&&)>& put,
                                     double pixelsPerPoint)
{
    std::mutex mutex;
    std::condition_variable handed;
    std::deque<RtfGathered::Piece> pieces;
    bool finished = false;
    QString error;
    std::exception_ptr failure;
    std::jthread reader;
    try {
        reader = std::jthread([&] {
            QString message;
            std::exception_ptr caught;
            try {
                message = Gather(rtf, [&](RtfGathered::Piece&& piece) {
                    const std::lock_guard lock(mutex);
                    pieces.push_back(std::move(piece));
                    handed.notify_one();
                }, true, pixelsPerPoint);
            } catch (...) {
                caught = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            error = message;
            failure = caught;
            finished = true;
            handed.notify_one();
        });
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    for (bool last = false; !last;) {
        std::deque<RtfGathered::Piece> taken;
        {
            std::unique_lock lock(mutex);
            handed.wait(lock, [&] { return finished || !pieces.empty(); });
            taken.swap(pieces);
            last = finished;
        }
        for (RtfGathered::Piece& piece : taken)
            put(std::move(piece));
    }
    reader.join();
    if (failure)
        std::rethrow_exception(failure);
    return error;
}

} // namespace

QByteArray Write(const QTextDocument& document)
{
    RtfFont fonts;
    RtfColor colours;
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            body += "\\par\n";
        const QTextBlockFormat form = block.blockFormat();
        body += "\\pard" + alignmentWord(form.alignment());
        // Indents, and stops from the text's left edge, as RTF measures them.
        const auto twips = [](double pixels) { return QByteArray::number(std::lround(pixels / PixelsPerPoint() * 20)); };
        if (form.leftMargin() != 0)
            body += "\\li" + twips(form.leftMargin());
        if (form.textIndent() != 0)
            body += "\\fi" + twips(form.textIndent());
        if (form.rightMargin() != 0)
            body += "\\ri" + twips(form.rightMargin());
        for (const QTextOption::Tab& tab : form.tabPositions()) {
            if (tab.type == QTextOption::RightTab)
                body += "\\tqr";
            else if (tab.type == QTextOption::CenterTab)
                body += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab)
                body += "\\tqdec";
            body += "\\tx" + QByteArray::number(TabTwips(tab.position + form.leftMargin() + form.textIndent()));
        }
        body += ' ';
        QByteArray previous; // the words of the open run: runs that write alike are one
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QByteArray text = escapeText(fragment.text());
            if (text.isEmpty())
                continue; // control characters only: nothing RTF keeps
            const QTextCharFormat format = fragment.charFormat();
            const QFont font = format.font().resolve(document.defaultFont());
            QByteArray words = "{\\plain";
            // Every run names its font, so what is read back names the same.
            QString family = fontTableName(font.families().value(0, font.family()));
            if (family.isEmpty())
                family = fontTableName(document.defaultFont().family());
            if (!family.isEmpty()) {
                if (fonts.getid(family) == 0)
                    fonts.addfont(family);
                words += "\\f" + QByteArray::number(fonts.getid(family));
            }
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
            words += "\\fs" + QByteArray::number(std::lround(points * 2));
            int colour = 0;
            if (format.foreground().style() != Qt::NoBrush) {
                if (colours.getid(format.foreground().color()) == 0)
                    colours.addcolor(format.foreground().color());
                colour = colours.getid(format.foreground().color());
            }
            words += "\\cf" + QByteArray::number(colour);
            if (font.bold())
                words += "\\b";
            if (font.italic())
                words += "\\i";
            if (font.underline())
                words += "\\ul";
            if (format.textOutline().style() != Qt::NoPen)
                words += "\\outl";
            const RtfState look = RtfEditField::StateOf(format);
            if (look.shadow)
                words += "\\shad";
            if (look.strike)
                words += "\\strike";
            if (look.script != 0)
                words += look.script > 0 ? "\\super" : "\\sub";
            if (format.hasProperty(QTextFormat::FontLetterSpacing) && format.fontLetterSpacing() != 0
                && format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
                words += "\\expnd" + QByteArray::number(std::lround(format.fontLetterSpacing() * 4));
            if (words != previous) {
                if (!previous.isEmpty())
                    body += '}';
                body += words + ' ';
                previous = words;
            }
            body += text;
        }
        if (!previous.isEmpty())
            body += '}';
    }
    return "{\\rtf1\\ansi\\ansicpg1252" + fonts.getstring().toLatin1() + colours.getstring().toLatin1() + "\n" + body
        + "}";
}

QByteArray BytesOf(const QString& rtf)
{
    // Made once: which byte each character of Windows ANSI is read from.
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> from;
        for (int b = 0x80; b < 0x100; ++b) {
            const QString c = platform::Decode(QByteArray(1, char(b)), platform::Encoding::WindowsANSI);
            if (c.size() == 1 && c.front() != QChar::ReplacementCharacter)
                from.insert(c.front().unicode(), char(b));
        }
        return from;
    }();
    // A byte for each character, written in place: a long text is mostly ASCII, and appending
    // byte by byte cost a teacher's long opening a noticeable wait. An escape makes room for itself.
    QByteArray out(rtf.size(), Qt::Uninitialized);
    char* to = out.data();
    qsizetype n = 0;
    for (const QChar c : rtf) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            to[n++] = char(u);
        } else if (const auto b = bytes.constFind(u); b != bytes.constEnd()) {
            to[n++] = *b;
        } else {
            const QByteArray escape = "\\u" + QByteArray::number(static_cast<qint16>(u)) + "\\'3f";
            out.resize(out.size() + escape.size() - 1);
            to = out.data();
            std::copy(escape.cbegin(), escape.cend(), to + n);
            n += escape.size();
        }
    }
    return out;
}

double PixelsPerPoint()
{
    static const double pixels = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return (screen ? screen->logicalDotsPerInchY() : 96) / 72;
    }();
    return pixels;
}

double TabPixels(int twips, double pixelsPerPoint)
{
    // Up to a few metres: beyond any page.
    return std::clamp(twips, 0, 1 << 22) / 20.0 * pixelsPerPoint;
}

int TabTwips(double pixels, double pixelsPerPoint)
{
    return int(std::lround(std::clamp(pixels / pixelsPerPoint * 20, 0.0, 1e9)));
}

namespace {

// Thrown by a sink that has what it wanted: the reader stops there.
struct Enough {};

} // namespace

QString ReadBeginning(const QByteArray& rtf, QTextDocument& document, qsizetype characters,
                      const std::function<double(const QTextCharFormat&)>& lineHeight)
{
    RtfEditField field(&document);
    field.lineHeight = lineHeight;
    field.Preprocess();
    qsizetype taken = 0;
    QString error;
    try {
        error = Gather(rtf, [&](RtfGathered::Piece&& piece) {
            taken += piece.text.size();
            field.Put(std::move(piece));
            if (taken >= characters)
                throw Enough();
        }, true, PixelsPerPoint());
    } catch (const Enough&) {
    }
    field.Postprocess();
    return error;
}

QString Read(const QByteArray& rtf, QTextDocument& document,
             const std::function<double(const QTextCharFormat&)>& lineHeight,
             const std::function<void()>& afterPiece)
{
    RtfEditField field(&document);
    field.lineHeight = lineHeight;
    field.Preprocess();
    const auto put = [&field, &afterPiece](RtfGathered::Piece&& piece) {
        field.Put(std::move(piece));
        if (afterPiece)
            afterPiece();
    };
    std::optional<QString> error;
    const double pixelsPerPoint = PixelsPerPoint();
    // A report is read in little more time than a second thread takes to start and be
    // handed its pieces, longer on a busy machine: only a long text gains by it.
    constexpr qsizetype ReadAlongsideFrom = 262144;
    // A reader that stops between the pieces reads them here, where it stops.
    if (afterPiece)
        error = Gather(rtf, put, true, pixelsPerPoint);
    else if (rtf.size() >= ReadAlongsideFrom)
        error = ReadAlongside(rtf, put, pixelsPerPoint);
    if (!error)
        error = Gather(rtf, put, false, pixelsPerPoint);
    field.Postprocess();
    return *error;
}

} // namespace RtfForm
