#pragma once
// The spell checker: the word database and user dictionary, the word test, the
// suggestions, the dialog run over queued texts or text areas, and the inline checking
// of the checking text area. Module state lives here; the two windows
// (MagicSpellerInterfaceWnd, MagicSpellerTA) only mirror it.
#include "platform/array.h"
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include "text/dictvolume.h"
#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace MagicSpeller {

// A text area the checker reads and changes. Line ends come out of Text() as CR, so that
// the words of two lines are never joined. Changes made through this interface are the
// program's own and start no inline check.
class TextArea {
public:
    virtual ~TextArea() = default;
    virtual QString Text() const = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void Select(int start, int length) = 0;
    virtual QString SelText() const = 0;
    virtual void SetSelText(const QString& text) = 0;
    virtual void SetSelTextColor(const QColor& colour) = 0;
    virtual QColor StandardTextColor() const = 0;
    virtual void Beep() = 0;
};

// What a dialog run shows: the Spell Check window's side of the run.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    virtual void SetLoadingLst(bool loading) = 0;
    virtual void SetWord(const QString& word) = 0;         // theWordEF
    virtual void SetContext(const QString& context) = 0;   // contextFld
    virtual void SetReplacement(const QString& text) = 0;  // replacementEF
    virtual void SetSuggestionRows(const QStringList& rows) = 0; // suggestionsLst, emptied first
    virtual void toggleProgress(bool show) = 0;
    virtual void toggleControlEnable(bool enable) = 0;
    virtual void completeSpelling() = 0;
};

// The open word database: the volume and its word lists, decoded once on first use.
class WordDatabase {
public:
    explicit WordDatabase(dictvolume::Volume volume) : vol(std::move(volume)) {}
    const dictvolume::Volume& volume() const { return vol; }
    struct List {
        QStringList lines;   // as written
        QStringList lowered; // each line lower-cased
        QSet<QString> words; // the lowered lines, for the word test
    };
    // The word list file called name; throws NilObjectException when the volume lacks it.
    const List& list(const QString& name, platform::Encoding encoding) const;

private:
    dictvolume::Volume vol;
    mutable QHash<QString, List> decoded;
};

// ---- Module state: every property in one value, with its start value; the names below
// refer into the one instance, so resetting the module is one assignment.
struct State {
    // Out of line: every source that includes this header would otherwise compile them.
    State();
    ~State();
    State& operator=(State&&);
    std::shared_ptr<WordDatabase> MagicSpellerDB; // unset while no database is open
    platform::FolderItem MagicSpellerUserDictLoc;  // null while unset
    platform::Encoding gDictEncoding = platform::Encoding::MacRoman;
    qint32 MagicSpeller_maxSuggestions = 0;
    bool gDisableInlineChecking = false;
    bool gAudibleFeedback = false;
    QColor MagicSpeller_hiliteColor = QColor(0, 0, 0);
    QColor MagicSpeller_textColor = QColor(0, 0, 0);
    qint32 windowX = 0;
    qint32 windowY = 0;
    QString thisWord;
    TextArea* theField = nullptr;
    qint32 originPos = 0;
    qint32 preCMselStart = 0;
    platform::Array<TextArea*> MagicSpeller_fieldsToCheck;
    platform::Array<QString> MagicSpeller_stringsToCheck;
    platform::Array<QString> MagicSpeller_checkedStrings;
    QString checkedStringText;
    qint32 checkedStringWordNum = 0;
    qint32 checkedStringWordStart = 0;
    qint32 checkedStringWordEnd = 0;
    platform::Array<QString> ignoreList;
    platform::Array<QString> MagicSpeller_wordSuggestions;
    platform::Array<QString> initialSuggestions;
    // The Spell Check window while a run shows in it.
    RunWindow* Window = nullptr;
};
inline State state;
inline auto& MagicSpellerDB = state.MagicSpellerDB;
inline auto& MagicSpellerUserDictLoc = state.MagicSpellerUserDictLoc;
inline auto& gDictEncoding = state.gDictEncoding;
inline auto& MagicSpeller_maxSuggestions = state.MagicSpeller_maxSuggestions;
inline auto& gDisableInlineChecking = state.gDisableInlineChecking;
inline auto& gAudibleFeedback = state.gAudibleFeedback;
inline auto& MagicSpeller_hiliteColor = state.MagicSpeller_hiliteColor;
inline auto& MagicSpeller_textColor = state.MagicSpeller_textColor;
inline auto& windowX = state.windowX;
inline auto& windowY = state.windowY;
inline auto& thisWord = state.thisWord;
inline auto& theField = state.theField;
inline auto& originPos = state.originPos;
inline auto& preCMselStart = state.preCMselStart;
inline auto& MagicSpeller_fieldsToCheck = state.MagicSpeller_fieldsToCheck;
inline auto& MagicSpeller_stringsToCheck = state.MagicSpeller_stringsToCheck;
inline auto& MagicSpeller_checkedStrings = state.MagicSpeller_checkedStrings;
inline auto& checkedStringText = state.checkedStringText;
inline auto& checkedStringWordNum = state.checkedStringWordNum;
inline auto& checkedStringWordStart = state.checkedStringWordStart;
inline auto& checkedStringWordEnd = state.checkedStringWordEnd;
inline auto& ignoreList = state.ignoreList;
inline auto& MagicSpeller_wordSuggestions = state.MagicSpeller_wordSuggestions;
inline auto& initialSuggestions = state.initialSuggestions;
inline auto& Window = state.Window;

// Puts every property back to its start value (tests).
void ResetState();

// ---- Word database and user dictionary
inline const QString UserDictName = QStringLiteral("MagicSpeller user dict");
void MagicSpeller_initialize(const platform::FolderItem& databaseFile);
// Begins reading the database on a thread of its own, which touches nothing else; the next
// MagicSpeller_initialize of the same file takes that read instead of reading it again (waiting
// for it if it is not done). read, when given, runs on the application's thread once the read
// is done, so the set-up that follows need not wait.
void PrefetchDatabase(const platform::FolderItem& databaseFile, std::function<void()> read = {});
bool wordSpelledWrong(const QString& word, bool unused = false);
bool MagicSpeller_isUppercase(const QString& text);
void addWord(const QString& word);
bool ignoringWord(const QString& word);
// True when the word may go into the user dictionary; a word holding a blank, tab or line
// break would not read back as one word, so it is refused with NotLearnable.
bool Learnable(const QString& word);
inline const QString NotLearnable =
    QStringLiteral("A word with a space, a tab or a line break in it cannot be added to the user dictionary.");
// A word database of these words, written in the encoding encodingName names (with an
// encoding entry), or in Mac OS Roman without one when encodingName is empty.
QByteArray BuildDatabase(const QStringList& words, const QString& encodingName = QString());
// The encoding an IANA name stands for, when the platform offers it.
std::optional<platform::Encoding> EncodingByName(const QString& ianaName);
// "_a_e", "_f_o" or "_p_z": the letter range of a character.
QString RangeSuffix(QChar c);
// The length list that holds words of length n ("letters_7", "letters_15plus").
QString ListName(int length);

// ---- Suggestions
void getSuggestions(const QString& word);
void getSuggestionsSearchCriteria(const QString& word, const QString& listName);
qint32 EditDistance(const QString& word, const QString& candidate);
int MatchLength(int wordLength);
// The sources a search of a word of that length reads, in order.
QStringList SuggestionSources(int wordLength);

// ---- The dialog run and word extraction
void checkSpellingWithDialog();
void replaceWord(const QString& replacement);
void skipWord();
void ignoreWord();
void endSpellCheck();
QString stripNonWordChars(const QString& text);
void getThisWord();

// ---- The checking text area's inline check and contextual menu
// Key codes the text area reports: arrows 28 to 31, backspace 8.
struct InlineState {
    QString theLastKey;
    qint32 prevSelPos = 0;
};
void InlineOpen(TextArea& area, InlineState& state);
// Ctrl-A (Command-A) selects the whole text in the control; the rest only notes the key.
void InlineKeyDown(TextArea& area, InlineState& state, const QString& key, bool selectAll);
void InlineSelChange(TextArea& area, InlineState& state);

// A contextual-menu item: what it does, and its text.
struct MenuItem {
    enum class Action { Replace, NoSuggestions, Separator, Learn, NoSpellingError };
    Action action;
    QString text;
};
// The items the checking text area appends for a click at character position pos.
QList<MenuItem> ConstructContextualMenu(TextArea& area, int pos);
void MagicSpeller_CMreplace(const MenuItem& choice);

} // namespace MagicSpeller
