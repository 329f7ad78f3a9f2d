/*
 * Checks spelling against word lists held in one database volume and against a user dictionary, a
 * text file of one word per line. MagicSpeller_initialize comes first, since without a database
 * the checks find nothing wrong. A dialog run goes through its texts from the last word to the
 * first, stops at a doubtful word, and goes on when replaceWord, skipWord, ignoreWord or addWord
 * is called. Inline checking instead pairs InlineKeyDown with InlineSelChange and colours the word
 * the caret has left. Both ways share the namespace's current word, positions and text area, so
 * neither is meant for two threads at once.
 */
#include "text/magicspeller.h"
#include "platform/exceptions.h"
#include "platform/beside.h"
#include "platform/messages.h"
#include "settings/settingsfiles.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace MagicSpeller {

using platform::Encoding;
using platform::FolderItem;

namespace {

// The lines of a text file: a line end is CR, LF or CR LF; a last line end opens no line.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // The LF of a CR LF pair is stepped over, or it would count as an empty line. "a", CR
            // LF, "b", CR gives the two lines a and b.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // Only text after the last line end makes a further line, so an empty file has no lines.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString DecodeText(const QByteArray& bytes, Encoding encoding)
{
    QByteArray data = bytes;
    // The byte order mark is cut off before decoding, so that it cannot cling to the first word of
    // a list and keep it from matching.
    if (encoding == Encoding::UTF8 && data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    return platform::Decode(data, encoding);
}

// The user dictionary's lines; a missing or unreadable file throws NilObjectException.
QStringList UserWords()
{
    // The file is read anew on each call, so a word learned a moment ago counts for the next word
    // checked.
    return SplitLines(DecodeText(platform::ReadFileBytes(MagicSpellerUserDictLoc), gDictEncoding));
}

// The number a decimal conversion reads from the start of the text (0 when none).
double LeadingNumber(const QString& text)
{
    // "3rd" gives 3, "-.5x" gives -0.5 and "1e3" gives 1000. A text that begins with a letter
    // gives 0, as does "0th".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// The words of a stripped text: the pieces between single spaces.
QStringList Words(const QString& stripped)
{
    // Two blanks in a row give an empty piece, which is kept: the count of pieces is then the
    // count of blanks plus one, and positions can be worked out from the lengths alone.
    return stripped.split(QLatin1Char(' '));
}

// Moves to the blank before the current word. In "one twoo" the second word starts at 4, so the
// end becomes 3 and word 1 is next. After "one" the number is 0, which ends the search.
void StepBack()
{
    checkedStringWordEnd = checkedStringWordStart - 1;
    checkedStringWordNum -= 1;
}

// Puts text in the place of the current word, in text area 0 or in text 0 of the run.
void PutInPlaceOfCurrentWord(const QString& text)
{
    // Text areas come before strings, in the same order as the run. Going from back to front means
    // a replacement of another length shifts only text already checked, so the positions of the
    // words still to come hold.
    if (MagicSpeller_fieldsToCheck.ubound() >= 0) {
        TextArea* area = MagicSpeller_fieldsToCheck(0);
        area->Select(checkedStringWordStart, static_cast<int>(thisWord.size()));
        area->SetSelTextColor(MagicSpeller_textColor);
        area->SetSelText(text);
    } else if (MagicSpeller_stringsToCheck.ubound() >= 0) {
        QString& s = MagicSpeller_stringsToCheck(0);
        s = s.left(checkedStringWordStart) + text + s.mid(checkedStringWordEnd);
    }
}

// Sets the search to the end of a new text. Stripping swaps characters one for one, so a position
// in the stripped text is the same position in the original. An empty text has 0 words and is
// passed over.
void TakeUp(const QString& text)
{
    checkedStringText = stripNonWordChars(text);
    checkedStringWordEnd = static_cast<qint32>(checkedStringText.size());
    checkedStringWordNum = checkedStringText.isEmpty() ? 0 : static_cast<qint32>(checkedStringText.count(QLatin1Char(' ')) + 1);
}

void ShowWord(bool textAreas)
{
    Window->SetLoadingLst(true);
    Window->SetWord(thisWord);
    const int before = textAreas ? 21 : 26;
    const int after = textAreas ? 40 : 50;
    const int start = std::max(0, checkedStringWordStart - before);
    // The length counts from the start of the extract and includes the word. In a text area, a
    // 5-letter word at 100 is shown from 79 over 45 characters: 21 before it, the word, and 19
    // after. Near the start of the text, fewer before means more after.
    const int length = std::min(static_cast<int>(thisWord.size()) + after, static_cast<int>(checkedStringText.size()));
    Window->SetContext(QStringLiteral("...") + checkedStringText.mid(start, length) + QStringLiteral("..."));
    getSuggestions(thisWord);
    QStringList rows;
    for (const QString& s : MagicSpeller_wordSuggestions)
        rows << s;
    // The row is there to be read, not chosen as a word; MagicSpeller_wordSuggestions itself stays
    // empty.
    if (rows.isEmpty())
        rows << QStringLiteral("no suggestions");
    Window->SetSuggestionRows(rows);
    Window->SetLoadingLst(false);
    Window->toggleControlEnable(true);
}

// Looks at the words of the text in progress from the current one back to the first;
// true when it stopped at a word and showed it.
bool LookAtWords(bool textAreas)
{
    const QStringList words = Words(checkedStringText);
    while (checkedStringWordNum != 0) {
        thisWord = words.value(checkedStringWordNum - 1);
        // The start follows from the end and the word's length, so checkedStringWordEnd must be
        // right before each turn. StepBack sees to that.
        checkedStringWordStart = checkedStringWordEnd - static_cast<qint32>(thisWord.size());
        if (wordSpelledWrong(thisWord) && !ignoringWord(thisWord)) {
            ShowWord(textAreas);
            return true;
        }
        StepBack();
    }
    return false;
}

void SelectIn(TextArea& area, int start, int length)
{
    // Cuts the range to the text as it now is. Start 8 and length 5 in a text of 10 selects 2
    // characters, and a start of 12 selects nothing at the end.
    const int size = static_cast<int>(area.Text().size());
    start = std::clamp(start, 0, size);
    area.Select(start, std::clamp(length, 0, size - start));
}

} // namespace

// ---- Word database

const WordDatabase::List& WordDatabase::list(const QString& name, Encoding encoding) const
{
    // A list is decoded on first use and kept under its name, so the encoding given matters only
    // that first time.
    auto it = decoded.find(name);
    if (it != decoded.end())
        return *it;
    const int index = vol.find(name);
    // A missing list is an error and not an empty one, which is why BuildDatabase writes even the
    // lists that hold no words.
    if (index < 0)
        throw platform::NilObjectException(QStringLiteral("The word list %1 is missing from the dictionary").arg(name));
    List l;
    l.lines = SplitLines(DecodeText(vol.content(index), encoding));
    l.lowered.reserve(l.lines.size());
    // Lowered runs parallel to lines, index for index: matching uses the lowered form, while
    // suggestions show the word as the list spells it. The set serves the yes-or-no lookup.
    for (const QString& line : l.lines)
        l.lowered.append(line.toLower());
    l.words = QSet<QString>(l.lowered.begin(), l.lowered.end());
    return *decoded.insert(name, std::move(l));
}

State::State() = default;
State::~State() = default;
State& State::operator=(State&&) = default;

void ResetState()
{
    state = State{};
}

// Knows three encodings, whatever the case of the name. For another name it gives nothing, and
// both callers in this namespace then stay with MacRoman.
std::optional<Encoding> EncodingByName(const QString& ianaName)
{
    const QString name = ianaName.toLower();
    if (name == QLatin1String("macintosh") || name == QLatin1String("x-mac-roman"))
        return Encoding::MacRoman;
    if (name == QLatin1String("utf-8"))
        return Encoding::UTF8;
    if (name == QLatin1String("windows-1252"))
        return Encoding::WindowsANSI;
    return std::nullopt;
}

QString RangeSuffix(QChar c)
{
    // Every character outside ASCII has a code of 128 or more in the dictionary encodings.
    const char16_t code = c.toLower().unicode();
    // The letter is lowered first, so T and t share a list. Characters below a, such as an
    // apostrophe, fall into the first range too.
    if (code <= 101)
        return QStringLiteral("_a_e");
    if (code <= 111)
        return QStringLiteral("_f_o");
    return QStringLiteral("_p_z");
}

QString ListName(int length)
{
    // Words of 15 letters and more share one list: a word of 7 is in letters_7, one of 18 in
    // letters_15plus.
    return length >= 15 ? QStringLiteral("letters_15plus") : QStringLiteral("letters_") + QString::number(length);
}

namespace {

// A database file opens as a volume when it is a sound dictionary file.
std::shared_ptr<WordDatabase> ReadVolume(const FolderItem& file)
{
    if (file.IsNull() || !file.Exists() || file.Directory())
        return nullptr;
    QByteArray bytes;
    // Whatever keeps the file from being read or understood ends as null, which lets the caller
    // try another place. The function may run on the reader's thread and so works on nothing but
    // its argument.
    try {
        bytes = platform::ReadFileBytes(file);
    } catch (const platform::RuntimeException&) {
        return nullptr;
    }
    dictvolume::ReadResult r = dictvolume::read(bytes);
    if (!r.errorText.isEmpty())
        return nullptr;
    return std::make_shared<WordDatabase>(std::move(r.volume));
}

// A database read begun by PrefetchDatabase, good for the next open only.
struct Prefetch {
    // Tells which file the read was for. A result is used only when the file being opened has this
    // path.
    QString path;
    platform::Beside<> reader;
    // The read, ended and not yet taken.
    std::optional<platform::Outcome<std::shared_ptr<WordDatabase>>> volume;
};

Prefetch& Pending()
{
    static Prefetch pending;
    return pending;
}

// Gives the prefetched database when there is one for this file, and otherwise reads the file on
// the spot.
std::shared_ptr<WordDatabase> OpenVolume(const FolderItem& file)
{
    Prefetch& pending = Pending();
    // Waits for the read when it is this file's; another file's read is dropped.
    if (!file.IsNull() && pending.path == file.AbsolutePath())
        pending.reader.Wait();
    else
        pending.reader.Cancel();
    if (pending.volume) {
        platform::Outcome<std::shared_ptr<WordDatabase>> volume = std::move(*pending.volume);
        // Emptied before the result is handed on, so it serves one open. Opening the same path
        // again reads the file afresh.
        pending.volume.reset();
        if (!file.IsNull() && pending.path == file.AbsolutePath())
            return volume.Get();
    }
    return ReadVolume(file);
}

// Where the user dictionary goes: beside the database, or in the user's settings folder
// when the teacher cannot write there.
FolderItem UserDictIn(const FolderItem& folder) { return qormod::WritableFolderFor(folder).Child(UserDictName); }

} // namespace

void PrefetchDatabase(const FolderItem& databaseFile, std::function<void()> read)
{
    // The application ends only once the read has: no thread outlives what it posts to.
    static const bool awaited = (qAddPostRoutine([] { Pending().reader.Cancel(); }), true);
    Q_UNUSED(awaited);
    Prefetch& pending = Pending();
    // The old read is ended and its result dropped before the path changes. In another order, the
    // old file's database could be taken for the new one's.
    pending.reader.Cancel();
    pending.volume.reset();
    pending.path = databaseFile.AbsolutePath();
    // The file is captured by value, as the read goes on after this call has returned.
    pending.reader.Start([databaseFile](platform::Beside<>::Run&) { return ReadVolume(databaseFile); },
                         [read = std::move(read)](platform::Outcome<std::shared_ptr<WordDatabase>> volume) {
                             Pending().volume.emplace(std::move(volume));
                             // Told after whatever waited for the read here has taken it.
                             if (read)
                                 QTimer::singleShot(0, QCoreApplication::instance(), read);
                         });
}

// Opens the database, or failing that a file of the same name in the program's folder. A user
// dictionary location set beforehand is kept; otherwise it follows the folder the database came
// from.
void MagicSpeller_initialize(const FolderItem& databaseFile)
{
    gDictEncoding = Encoding::MacRoman;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres a window from half its size: on a screen of 1920 by 1080 the corner is at 777,
        // 347.
        windowX = screen->geometry().width() / 2 - 183;
        windowY = screen->geometry().height() / 2 - 193;
    }
    MagicSpellerDB.reset();
    MagicSpellerDB = OpenVolume(databaseFile);
    bool opened = true;
    if (MagicSpellerDB) {
        for (const dictvolume::Entry& e : MagicSpellerDB->volume().entries) {
            // The encoding stands in the name of an entry, as in "encoding=utf-8", and not in its
            // content. The first such entry decides, and a name that is not known leaves MacRoman.
            if (e.name.section(QLatin1Char('='), 0, 0).compare(QLatin1String("encoding"), Qt::CaseInsensitive) != 0)
                continue;
            if (const auto enc = EncodingByName(e.name.section(QLatin1Char('='), 1, 1)))
                gDictEncoding = *enc;
            break;
        }
        if (MagicSpellerUserDictLoc.IsNull())
            MagicSpellerUserDictLoc = UserDictIn(databaseFile.Parent());
    } else {
        const FolderItem program = platform::ProgramFolder();
        MagicSpellerDB = OpenVolume(program.Child(databaseFile.Name()));
        if (MagicSpellerDB) {
            if (MagicSpellerUserDictLoc.IsNull())
                MagicSpellerUserDictLoc = UserDictIn(program);
        } else {
            platform::MsgBox(QStringLiteral("The spelling database could not be opened."));
            opened = false;
        }
    }
    // UserWords throws when the file is missing, so an empty one is made before the first word is
    // checked.
    if (opened && !MagicSpellerUserDictLoc.Exists())
        platform::WriteFileAtomic(MagicSpellerUserDictLoc, QByteArray());
    MagicSpeller_hiliteColor = QColor(255, 0, 0);
}

bool wordSpelledWrong(const QString& word, bool)
{
    // These pass unchecked: single letters, words that begin with a number, and words holding a 0
    // or a double hyphen. The 0 needs its own test because "0th" reads as the number 0, just like
    // a word without one.
    if (word.isEmpty() || !MagicSpellerDB || word.size() < 2 || LeadingNumber(word) != 0
        || word.contains(QLatin1Char('0')) || word.contains(QLatin1String("--")))
        return false;
    const QString key = word.toLower();
    // Learned words are accepted in whatever case they appear, and they win before the database is
    // asked.
    for (const QString& line : UserWords())
        if (line.toLower() == key)
            return false;
    // Only the one list that could hold the word is searched. "Teh" has 3 letters and begins with
    // t, so it is looked up in letters_3_p_z_start.
    const QString file = ListName(static_cast<int>(word.size())) + RangeSuffix(key[0]) + QStringLiteral("_start");
    return !MagicSpellerDB->list(file, gDictEncoding).words.contains(key);
}

// Judges by the first character alone, so "Paris" counts and "pARIS" does not.
bool MagicSpeller_isUppercase(const QString& text)
{
    if (text.isEmpty())
        return false;
    const char16_t code = text[0].unicode();
    return (code >= 65 && code <= 90) || (code >= 132 && code <= 134) || (code >= 153 && code <= 155) || code == 165;
}

bool Learnable(const QString& word)
{
    // Texts are cut at blanks and the dictionary at line ends, so an entry holding either could
    // never match a word being checked.
    static const QRegularExpression breaks(QStringLiteral("[ \\t\\r\\n\\x{2028}\\x{2029}]"));
    if (!word.contains(breaks))
        return true;
    platform::MsgBox(NotLearnable);
    return false;
}

void addWord(const QString& word)
{
    // One line of the user dictionary holds one word.
    if (!Learnable(word))
        return;
    // A refused word has returned already, leaving the run where it stood. From here on the word
    // is written, put into the text and stepped over.
    if (MagicSpellerDB) {
        auto out = platform::TextOutputStream::Append(MagicSpellerUserDictLoc, gDictEncoding, QStringLiteral("\n"));
        out->WriteLine(word);
        // Closed before the run goes on, because the next check reads the dictionary from the file
        // again.
        out->Close();
    }
    // The word learned may differ from the one in the text, so it is put there too. This must come
    // before StepBack, which gives up the current position.
    PutInPlaceOfCurrentWord(word);
    StepBack();
    checkSpellingWithDialog();
}

bool ignoringWord(const QString& word)
{
    for (const QString& w : ignoreList)
        if (w.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Each word goes into two lists, one by its first letter and one by its last: "house" into
// letters_5_f_o_start and letters_5_a_e_end. The first kind serves the check and matching
// beginnings, the second matching endings.
QByteArray BuildDatabase(const QStringList& words, const QString& encodingName)
{
    // A name that is not known falls back to MacRoman here and again when the database is opened,
    // so writing and reading agree.
    const Encoding encoding = EncodingByName(encodingName).value_or(Encoding::MacRoman);
    static const QStringList ends = {QStringLiteral("_start"), QStringLiteral("_end")};
    static const QStringList ranges = {QStringLiteral("_a_e"), QStringLiteral("_f_o"), QStringLiteral("_p_z")};
    QHash<QString, QString> contents;
    for (const QString& word : words) {
        // Single letters are left out, as wordSpelledWrong never looks them up.
        if (word.size() < 2)
            continue;
        const QString list = ListName(static_cast<int>(word.size()));
        contents[list + RangeSuffix(word.front()) + QStringLiteral("_start")] += word + QLatin1Char('\n');
        contents[list + RangeSuffix(word.back()) + QStringLiteral("_end")] += word + QLatin1Char('\n');
    }
    QList<dictvolume::File> files;
    if (!encodingName.isEmpty())
        files.append({QStringLiteral("encoding=") + encodingName, QByteArray()});
    // Writes 14 lengths, 2 ends and 3 ranges, 84 lists in all, empty ones included. Length 15
    // stands for the shared list of the longest words.
    for (int n = 2; n <= 15; ++n)
        for (const QString& end : ends)
            for (const QString& range : ranges) {
                const QString name = ListName(n) + range + end;
                files.append({name, platform::Encode(contents.value(name), encoding)});
            }
    return dictvolume::write(files);
}

// ---- Suggestions

int MatchLength(int wordLength)
{
    // A third never ends in a half, so rounding to the nearest is adding one and dividing.
    return std::max(1, (wordLength + 1) / 3);
}

// Names the lists worth searching: the user's words, the word's own length and its neighbours. A
// word of 7 letters looks in 7, 6 and 8. The order counts, because suggestions that are equally
// near keep it, user words first.
QStringList SuggestionSources(int n)
{
    const QString user = QStringLiteral("userWords");
    if (n <= 2)
        return {user, ListName(2), ListName(3)};
    if (n <= 13)
        return {user, ListName(n), ListName(n - 1), ListName(n + 1)};
    if (n == 14)
        return {user, ListName(14), ListName(13), ListName(15)};
    return {user, ListName(15), ListName(14)};
}

// Counts the fewest insertions, deletions and substitutions between the two words, keeping two
// rows of the table. Swapped letters cost 2, as in "teh" and "the", and a difference in case
// counts as a substitution.
qint32 EditDistance(const QString& word, const QString& candidate)
{
    const qsizetype m = candidate.size();
    QList<qint32> row(m + 1);
    // Row 0 is the distance from no letters at all: j letters of the candidate take j insertions.
    for (qsizetype j = 0; j <= m; ++j)
        row[j] = static_cast<qint32>(j);
    QList<qint32> next(m + 1);
    for (qsizetype i = 1; i <= word.size(); ++i) {
        next[0] = static_cast<qint32>(i);
        const QChar w = word[i - 1];
        for (qsizetype j = 1; j <= m; ++j)
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (w == candidate[j - 1] ? 0 : 1)});
        row.swap(next);
    }
    return row[m];
}

// Collects candidates that share the first or last k letters with the word. For "recieve", k is 2:
// letters_7_p_z_start is searched for "re" and letters_7_a_e_end for "ve". The word must not be
// empty, as its first and last letters choose the lists.
void getSuggestionsSearchCriteria(const QString& word, const QString& listName)
{
    const int k = MatchLength(static_cast<int>(word.size()));
    const QString beginning = word.left(k).toLower();
    const QString ending = word.right(k).toLower();
    const QString rangeWord = word.toLower();
    const bool capital = MagicSpeller_isUppercase(word.left(1));
    auto take = [&](const QString& line) {
        QString candidate = line;
        // The capital is carried over before measuring, so it adds nothing to the distance and the
        // suggestion fits the start of a sentence.
        if (capital && !candidate.isEmpty())
            candidate[0] = candidate[0].toUpper();
        // Distance and word are joined by a tab, which getSuggestions splits again. A word that
        // matches at both ends is added twice.
        initialSuggestions.append(QString::number(EditDistance(word, candidate)) + QLatin1Char('\t') + candidate);
    };
    auto pass = [&](const QStringList& lines, const QStringList& lowered, bool atStart) {
        const QString& part = atStart ? beginning : ending;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& l = lowered[i];
            if (l.size() >= k && (atStart ? l.startsWith(part) : l.endsWith(part)))
                take(lines[i]);
        }
    };
    if (listName.compare(QLatin1String("userWords"), Qt::CaseInsensitive) == 0) {
        const QStringList lines = UserWords();
        QStringList lowered;
        for (const QString& l : lines)
            lowered.append(l.toLower());
        // User words are not sorted by ending, so the same lines are gone through once for each
        // end.
        pass(lines, lowered, true);
        pass(lines, lowered, false);
        return;
    }
    const WordDatabase::List& starts =
        MagicSpellerDB->list(listName + RangeSuffix(rangeWord.front()) + QStringLiteral("_start"), gDictEncoding);
    pass(starts.lines, starts.lowered, true);
    const WordDatabase::List& ends =
        MagicSpellerDB->list(listName + RangeSuffix(rangeWord.back()) + QStringLiteral("_end"), gDictEncoding);
    pass(ends.lines, ends.lowered, false);
}

void getSuggestions(const QString& word)
{
    // Leaves the former suggestions standing, as they are cleared only below.
    if (word.isEmpty() || !MagicSpellerDB)
        return;
    MagicSpeller_wordSuggestions.redim(-1);
    initialSuggestions.redim(-1);
    if (MagicSpeller_maxSuggestions < 1)
        MagicSpeller_maxSuggestions = 5;
    const int max = MagicSpeller_maxSuggestions;
    for (const QString& source : SuggestionSources(static_cast<int>(word.size())))
        getSuggestionsSearchCriteria(word, source);
    struct Scored {
        int score;
        QString word;
    };
    QList<Scored> scored;
    for (const QString& entry : initialSuggestions)
        scored.append({entry.section(QLatin1Char('\t'), 0, 0).toInt(), entry.section(QLatin1Char('\t'), 1)});
    // A stable sort keeps words of equal distance in the order of their sources.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
    QStringList result;
    // A word found by both its beginning and its ending comes twice. With 5 suggestions wanted,
    // the 10 nearest entries are therefore looked at and repeats dropped.
    for (qsizetype i = 0; i < scored.size() && i < 2 * max; ++i)
        if (!result.contains(scored[i].word))
            result.append(scored[i].word);
    for (qsizetype i = 0; i < result.size() && i < max; ++i)
        MagicSpeller_wordSuggestions.append(result[i]);
}

// ---- The dialog run

QString stripNonWordChars(const QString& text)
{
    QString s = text;
    // Each character is swapped for one blank and none is removed, which keeps positions valid in
    // the original text. Apostrophe and hyphen are not in the list, so "don't" stays one word.
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 13: case 33: case 34: case 40: case 41: case 44: case 46: case 47: case 58: case 59: case 60:
        case 62: case 63: case 91: case 92: case 93: case 123: case 124: case 125: case 126:
        case 0x00BF: // inverted question mark
        case 0x00A1: // inverted exclamation mark
        case 0x2026: // horizontal ellipsis
        case 0x00B7: // middle dot
        case 0x201A: // single low-9 quotation mark
        case 0x201E: // double low-9 quotation mark
        case 0x201C: case 0x201D: // curly double quotation marks
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return s;
}

// Runs until a word needs an answer and then returns, leaving the position in the shared state.
// Each answer calls it again and the search goes on from there. Text areas are finished before
// strings.
void checkSpellingWithDialog()
{
    if (MagicSpellerDB && Window) {
        Window->toggleProgress(true);
        if (MagicSpeller_fieldsToCheck.ubound() >= 0) {
            Window->toggleControlEnable(false);
            Window->SetReplacement(QString());
            // An empty checkedStringText means that no text is in progress. Otherwise the run goes
            // on in the text already taken up, without reading it again.
            if (checkedStringText.isEmpty())
                TakeUp(MagicSpeller_fieldsToCheck(0)->Text());
            for (;;) {
                if (LookAtWords(true)) {
                    SelectIn(*MagicSpeller_fieldsToCheck(0), checkedStringWordStart, static_cast<int>(thisWord.size()));
                    Window->toggleProgress(false);
                    return;
                }
                // A finished text area leaves the list, so index 0 is the one being checked
                // throughout.
                MagicSpeller_fieldsToCheck.remove(0);
                if (MagicSpeller_fieldsToCheck.ubound() < 0) {
                    checkedStringText.clear();
                    break;
                }
                TakeUp(MagicSpeller_fieldsToCheck(0)->Text());
            }
        }
        if (MagicSpeller_stringsToCheck.ubound() < 0) {
            if (MagicSpeller_fieldsToCheck.ubound() < 0) {
                checkedStringText.clear();
                Window->completeSpelling();
            }
        } else {
            if (checkedStringText.isEmpty()) {
                TakeUp(MagicSpeller_stringsToCheck(0));
                // Results of the former run go when the first string of a new one is taken up.
                MagicSpeller_checkedStrings.redim(-1);
            }
            for (;;) {
                if (LookAtWords(false))
                    break;
                // The string is copied with its replacements before it is removed, so the checked
                // strings keep the order they were given in.
                MagicSpeller_checkedStrings.append(MagicSpeller_stringsToCheck(0));
                MagicSpeller_stringsToCheck.remove(0);
                if (MagicSpeller_stringsToCheck.ubound() < 0) {
                    checkedStringText.clear();
                    Window->completeSpelling();
                    break;
                }
                TakeUp(MagicSpeller_stringsToCheck(0));
            }
        }
    }
    if (Window)
        Window->toggleProgress(false);
}

void replaceWord(const QString& replacement)
{
    PutInPlaceOfCurrentWord(replacement);
    StepBack();
    checkSpellingWithDialog();
}

void skipWord()
{
    StepBack();
    checkSpellingWithDialog();
}

void ignoreWord()
{
    // Noted before the run goes on, so earlier occurrences in the text are passed over as well,
    // whatever their case. skipWord passes over this one occurrence only.
    ignoreList.append(thisWord);
    StepBack();
    checkSpellingWithDialog();
}

void endSpellCheck()
{
    MagicSpeller_fieldsToCheck.redim(-1);
    // The string in progress is kept with the replacements made so far.
    if (MagicSpeller_stringsToCheck.ubound() >= 0)
        MagicSpeller_checkedStrings.append(MagicSpeller_stringsToCheck(0));
    // Without this, the next run would take itself for a continuation and use the old text and
    // positions.
    checkedStringText.clear();
    MagicSpeller_stringsToCheck.redim(-1);
}

void getThisWord()
{
    TextArea& area = *theField;
    const QString t = area.Text();
    const int l = static_cast<int>(t.size());
    const int p = originPos;
    const int o = std::max(p - 20, 0);
    const int windowStart = std::max(p - 21, 0);
    // Only a stretch around the position is looked at, not the whole text. At 100 in a long text
    // it covers the 40 characters from 79.
    const QString window = t.mid(windowStart, std::max(0, std::min(20, l - p) + p - o));
    const QStringList words = Words(stripNonWordChars(window));
    const int reference = p - o;
    int sum = 0;
    int offset = 0;
    for (qsizetype w = 0; w < words.size(); ++w) {
        offset = sum;
        sum += static_cast<int>(words[w].size()) + 1;
        if (reference < sum) {
            int length = static_cast<int>(words[w].size());
            const char16_t last = t.isEmpty() ? 0 : t.back().unicode();
            // Past position 20 the stretch begins one character earlier but is no longer for it,
            // so near the end it misses the last letter: at 50 in a text of 50 it covers 29 to 48.
            // The extra character brings that letter in, and SelectIn cuts it off when there is
            // none.
            if (w == words.size() - 1 && window.size() < 40 && last >= 65 && last <= 122)
                ++length;
            SelectIn(area, windowStart + offset, length);
            thisWord = area.SelText();
            return;
        }
    }
    // No word at the position (a caret past the end of the text).
    SelectIn(area, p, 0);
    thisWord.clear();
}

// ---- Inline checking

void InlineOpen(TextArea& area, InlineState& state)
{
    MagicSpeller_textColor = QColor(0, 0, 0);
    state.prevSelPos = area.SelStart();
}

// Must run before the key takes effect: it notes where the caret stood, which is where
// InlineSelChange looks for the word being left.
void InlineKeyDown(TextArea& area, InlineState& state, const QString& key, bool selectAll)
{
    if (selectAll)
        return;
    state.theLastKey = key;
    state.prevSelPos = area.SelStart();
}

namespace {

bool Arriving(char16_t c, bool noKey)
{
    // With no key noted, the caret moved some other way, such as by a click, and then counts as
    // arriving at a word.
    return noKey || (c >= 28 && c <= 31);
}

bool Leaving(char16_t c, bool noKey)
{
    // Backspace, the blank, digits and most punctuation count as leaving. Code 39, the apostrophe,
    // is left out, so "don't" is not checked at "don".
    return noKey || c == 8 || (c >= 28 && c <= 38) || (c >= 40 && c <= 62) || (c >= 91 && c <= 93)
        || (c >= 123 && c <= 125);
}

} // namespace

// Checks the word the caret has just left. After "teh" and a blank, the noted position is 3,
// getThisWord selects "teh", and it is coloured as wrong.
void InlineSelChange(TextArea& area, InlineState& state)
{
    const int a = area.SelStart();
    const bool noKey = state.theLastKey.isEmpty();
    const char16_t c = noKey ? 0 : state.theLastKey[0].unicode();
    if (area.Text().isEmpty()) {
        area.SetSelTextColor(MagicSpeller_textColor);
        return;
    }
    if (gDisableInlineChecking || !MagicSpellerDB)
        return;
    if (area.SelLength() == 0) {
        theField = &area;
        QString arrived;
        bool arrivedTaken = false;
        // The word the caret comes to gets the normal colour while it may be edited, and it is
        // remembered for the comparison below.
        if (Arriving(c, noKey)) {
            originPos = a;
            getThisWord();
            area.SetSelTextColor(MagicSpeller_textColor);
            arrived = thisWord;
            arrivedTaken = true;
        }
        if (Leaving(c, noKey)) {
            originPos = state.prevSelPos;
            getThisWord();
            // A move within one word finds the same word at both positions, and it is then left
            // unmarked.
            if (thisWord.size() >= 2 && (!arrivedTaken || thisWord.compare(arrived, Qt::CaseInsensitive) != 0)) {
                // After a Backspace the word is still being corrected, so it gets the normal
                // colour.
                if (wordSpelledWrong(thisWord) && c != 8) {
                    area.SetSelTextColor(MagicSpeller_hiliteColor);
                    if (gAudibleFeedback)
                        area.Beep();
                } else {
                    area.SetSelTextColor(MagicSpeller_textColor);
                }
            }
            // getThisWord has moved the selection, so the caret is put back. Whatever counts as
            // arriving also counts as leaving, so this covers both cases.
            area.Select(a, 0);
        }
    }
    // The key counts for one change only. A later move without a key must not be judged by it.
    state.theLastKey.clear();
    state.prevSelPos = area.SelStart();
    // Set at the caret, so that text typed next to a marked word does not take on its colour.
    area.SetSelTextColor(MagicSpeller_textColor);
}

QList<MenuItem> ConstructContextualMenu(TextArea& area, int pos)
{
    QList<MenuItem> items;
    if (!MagicSpellerDB)
        return items;
    originPos = pos;
    theField = &area;
    // Noted before getThisWord selects the word. MagicSpeller_CMreplace needs this caret, the text
    // area and that selection when the teacher has chosen.
    preCMselStart = area.SelStart();
    getThisWord();
    if (wordSpelledWrong(thisWord)) {
        getSuggestions(thisWord);
        for (const QString& s : MagicSpeller_wordSuggestions)
            items.append({MenuItem::Action::Replace, s});
        if (items.isEmpty())
            items.append({MenuItem::Action::NoSuggestions, QStringLiteral("no suggestions")});
        items.append({MenuItem::Action::Separator, QStringLiteral("-")});
        items.append({MenuItem::Action::Learn, QStringLiteral("Learn")});
    } else {
        items.append({MenuItem::Action::NoSpellingError, QStringLiteral("no spelling error")});
    }
    return items;
}

// Carries out a choice from ConstructContextualMenu on the word that is still selected, so the
// selection must not change in between.
void MagicSpeller_CMreplace(const MenuItem& choice)
{
    // Inline checking is off while the text and selection change here, and the former setting is
    // put back at the end instead of simply switching it on.
    const bool wasDisabled = gDisableInlineChecking;
    gDisableInlineChecking = true;
    TextArea& area = *theField;
    int caret = preCMselStart;
    if (choice.action == MenuItem::Action::Replace) {
        // A caret after the word stays with the text that followed it.
        const int wordEnd = area.SelStart() + area.SelLength();
        // Worked out before the text is replaced, while SelLength is still that of the old word.
        // With "helo" at 0 replaced by "hello", a caret at 6 moves to 7. A caret before or inside
        // the word stays where it was.
        if (caret >= wordEnd)
            caret += static_cast<int>(choice.text.size()) - area.SelLength();
        area.SetSelText(choice.text);
        area.SetSelTextColor(area.StandardTextColor());
    } else if (choice.action == MenuItem::Action::Learn) {
        if (MagicSpellerUserDictLoc.IsNull()) {
            platform::MsgBox(QStringLiteral("The user dictionary could not be found. The word has not been learned."));
        } else if (Learnable(area.SelText())) {
            // A dictionary that cannot be written is reported, and the run goes on to restore the
            // caret and the inline setting.
            try {
                auto out = platform::TextOutputStream::Append(MagicSpellerUserDictLoc, gDictEncoding, QStringLiteral("\n"));
                out->WriteLine(area.SelText());
                out->Close();
            } catch (const platform::RuntimeException&) {
                platform::MsgBox(QStringLiteral("The user dictionary could not be opened. The word has not been learned."));
            }
        }
        area.SetSelTextColor(area.StandardTextColor());
    }
    area.Select(caret, 0);
    gDisableInlineChecking = wasDisabled;
}

} // namespace MagicSpeller
