/*
 * Tests the spell checker from its stored word lists up to the dialog run: the container of list
 * files, opening it as the database, testing a word, ranking suggestions, checking while typing
 * and correcting queued texts. The module keeps its database, user dictionary place, encoding and
 * current word in globals, so a test opens a database before it looks anything up. Calls that work
 * on a text or report to a window find them through theField and Window, or take a fake area as an
 * argument. Message boxes are announced to the script before the call that raises them.
 */
#include "spell_fixture.h"
#include "platform/exceptions.h"
#include "text/dictvolume.h"
#include <QFile>
#include <unistd.h>

using namespace MagicSpeller;

namespace {

// Every one of the 84 word list files, empty unless given; more files may be added.
QByteArray Volume(const QHash<QString, QByteArray>& given = {}, const QStringList& leaveOut = {},
                  const QList<dictvolume::File>& first = {})
{
    // The given extra files stand before the lists, and their order matters: the first encoding
    // entry is the one that counts.
    QList<dictvolume::File> files = first;
    for (int n = 2; n <= 15; ++n)
        for (const char* range : {"_a_e", "_f_o", "_p_z"})
            for (const char* end : {"_start", "_end"}) {
                // Fourteen lengths, three letter ranges and two ends make the 84 names. Length 15
                // gives the "15plus" list, which also serves longer words.
                const QString name = ListName(n) + QLatin1String(range) + QLatin1String(end);
                // Leaving a list out differs from leaving it empty: an empty list simply has no
                // words, a missing one makes the lookup throw.
                if (!leaveOut.contains(name))
                    files.append({name, given.value(name)});
            }
    return dictvolume::write(files);
}

QStringList WordsOf(const QString& stripped)
{
    // Stripping puts blanks in place of characters, so several may stand in a row. Skipping the
    // empty parts leaves the words alone.
    return stripped.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// ---- The container

TEST(DictVolume, RoundTripsNamesAndContentsInOrder)
{
    // The first entry has a name and no content, which is how an encoding entry is stored, so
    // empty contents have to survive the round trip.
    const QList<dictvolume::File> files = {{QStringLiteral("encoding=utf-8"), QByteArray()},
                                           {QStringLiteral("letters_2_a_e_start"), QByteArray("an\nat\n")}};
    const dictvolume::ReadResult r = dictvolume::read(dictvolume::write(files));
    ASSERT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
    ASSERT_EQ(r.volume.entries.size(), 2);
    EXPECT_EQ(r.volume.entries[0].name, QStringLiteral("encoding=utf-8"));
    EXPECT_EQ(r.volume.content(1), QByteArray("an\nat\n"));
    EXPECT_EQ(r.volume.find(QStringLiteral("letters_2_a_e_start")), 1);
    EXPECT_EQ(r.volume.find(QStringLiteral("letters_3_a_e_start")), -1);
}

TEST(DictVolume, RefusesDamagedFiles)
{
    // The undamaged volume is the base for most of the copies below. Each changes one thing, so a
    // refusal can be put down to that change.
    const QByteArray good = dictvolume::write({{QStringLiteral("a"), QByteArray("xyz")}, {QStringLiteral("b"), QByteArray("q")}});
    QList<QByteArray> bad;
    bad << QByteArray() << QByteArray("QORVOL0") << QByteArray("NOTAVOL1") + good.mid(8);
    // The cuts begin just behind the eight signature bytes and go on in steps of three.
    for (int cut = 9; cut < good.size(); cut += 3)
        bad << good.left(cut); // every truncation
    QByteArray hugeCount = good;
    hugeCount[11] = char(0x7f);
    QByteArray offsetOut = good;
    offsetOut[15] = char(0xff); // first entry's offset far past the end
    QByteArray lengthOut = good;
    lengthOut[22] = char(0xff);
    // find() answers with one index for a name, so two entries of the same name would be
    // ambiguous. The whole volume is refused for it, as it is for a name holding a path.
    QByteArray dupNames = dictvolume::write({{QStringLiteral("a"), QByteArray()}, {QStringLiteral("a"), QByteArray()}});
    QByteArray slash = dictvolume::write({{QStringLiteral("../x"), QByteArray()}});
    bad << hugeCount << offsetOut << lengthOut << dupNames << slash;
    for (const QByteArray& b : bad)
        EXPECT_FALSE(dictvolume::read(b).errorText.isEmpty()) << b.toHex().toStdString();
}

// ---- Initialisation

TEST_F(SpellFixture, InitialisationCreatesTheUserDictionaryAndKeepsItsPlace)
{
    openWords(fixtureWords());
    ASSERT_TRUE(MagicSpellerDB);
    EXPECT_TRUE(box.exists(UserDictName));
    EXPECT_EQ(MagicSpeller_hiliteColor, QColor(255, 0, 0));
    setUserDict("wrold\n");
    const platform::FolderItem first = MagicSpellerUserDictLoc;
    // A second database elsewhere keeps the user dictionary where it was, unchanged.
    box.write(QStringLiteral("other/dictionary"), BuildDatabase(fixtureWords()));
    // The user dictionary's place is already set by the first opening, and a later one does not
    // move it, so learned words survive a change of database.
    MagicSpeller_initialize(box.program().Child(QStringLiteral("other")).Child(QStringLiteral("dictionary")));
    EXPECT_EQ(MagicSpellerUserDictLoc, first);
    EXPECT_EQ(userDict(), QByteArray("wrold\n"));
    EXPECT_FALSE(box.exists(QStringLiteral("other/") + UserDictName));
}

TEST_F(SpellFixture, ADamagedOrMissingDatabaseSaysSoOnceAndLeavesSpellingOff)
{
    // A good database is opened first, so that the checks below show a failed opening switching
    // off one that worked.
    openWords(fixtureWords());
    QByteArray damaged = BuildDatabase(fixtureWords());
    damaged.truncate(damaged.size() / 2);
    for (const QByteArray& bytes : {damaged, QByteArray("plain text")}) {
        // One message for each failed opening. The lookups that follow add none, which the total
        // of three at the end confirms.
        script.expectMsgBox(QStringLiteral("The spelling database could not be opened."));
        open(bytes);
        EXPECT_FALSE(MagicSpellerDB);
        // With no database nothing counts as misspelt, not even a plainly wrong word.
        EXPECT_FALSE(wordSpelledWrong(QStringLiteral("wrold")));
        // Without a database getSuggestions() returns before it clears anything, so the entry put
        // here has to be there afterwards.
        MagicSpeller_wordSuggestions.append(QStringLiteral("kept"));
        getSuggestions(QStringLiteral("wrold"));
        EXPECT_EQ(suggestions(), QStringList{QStringLiteral("kept")});
        // A bound of -1 empties the array, so the second round starts without the entry of the
        // first.
        MagicSpeller_wordSuggestions.redim(-1);
    }
    // The dictionary update hands over the program folder itself.
    script.expectMsgBox(QStringLiteral("The spelling database could not be opened."));
    MagicSpeller_initialize(box.program());
    EXPECT_FALSE(MagicSpellerDB);
    EXPECT_EQ(script.messages().size(), 3);
}

TEST_F(SpellFixture, AFileThatIsNoDatabaseFallsBackToTheSameNameInTheProgramFolder)
{
    // This database names UTF-8, yet Mac OS Roman is expected below: that contrast shows the
    // encoding entry going unread on this path.
    box.write(QStringLiteral("dictionary"), BuildDatabase(fixtureWords(), QStringLiteral("utf-8")));
    box.write(QStringLiteral("elsewhere/dictionary"), QByteArray("not a volume"));
    MagicSpeller_initialize(box.program().Child(QStringLiteral("elsewhere")).Child(QStringLiteral("dictionary")));
    ASSERT_TRUE(MagicSpellerDB);
    // The user dictionary goes with the database that was really opened, not with the folder that
    // was asked for.
    EXPECT_EQ(MagicSpellerUserDictLoc, box.program().Child(UserDictName));
    // That path reads no encoding entry.
    EXPECT_EQ(gDictEncoding, platform::Encoding::MacRoman);
}

TEST_F(SpellFixture, TheFirstEncodingEntryNamesTheEncodingOfListsAndUserDictionary)
{
    const QByteArray cafeUtf8 = QStringLiteral("caf\u00e9\n").toUtf8();
    // Two encoding entries that disagree show that the first one decides, and its capitals show
    // that the case of the entry does not matter.
    open(Volume({{QStringLiteral("letters_4_a_e_start"), cafeUtf8}}, {},
                {{QStringLiteral("Encoding=UTF-8"), QByteArray()}, {QStringLiteral("encoding=macintosh"), QByteArray()}}));
    EXPECT_EQ(gDictEncoding, platform::Encoding::UTF8);
    EXPECT_FALSE(wordSpelledWrong(QStringLiteral("Caf\u00e9")));
    addWord(QStringLiteral("na\u00efve"));
    // An added word is written in the encoding of the lists, since the same encoding is used to
    // read it back.
    EXPECT_EQ(userDict(), QStringLiteral("na\u00efve\n").toUtf8());
    EXPECT_FALSE(wordSpelledWrong(QStringLiteral("na\u00efve")));

    // An encoding the platform lacks, or none: Mac OS Roman.
    open(Volume({}, {}, {{QStringLiteral("encoding=x-klingon"), QByteArray()}}));
    // The opening before this one had set UTF-8, so the encoding is decided anew at each opening
    // and does not linger.
    EXPECT_EQ(gDictEncoding, platform::Encoding::MacRoman);
    open(Volume());
    EXPECT_EQ(gDictEncoding, platform::Encoding::MacRoman);
}

TEST_F(SpellFixture, TheUserDictionaryMovesToTheSettingsFolderWhenTheProgramFolderIsReadOnly)
{
    // Permission bits do not stop root, so the folder would not be read-only and the test would
    // prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes everywhere";
    box.write(QStringLiteral("ro/dictionary"), BuildDatabase(fixtureWords()));
    // The write permission is withdrawn only after the database is in the folder, and just for the
    // one call that has to find it read-only.
    QFile::setPermissions(box.programPath() + QStringLiteral("/ro"), QFile::ReadOwner | QFile::ExeOwner);
    MagicSpeller_initialize(box.program().Child(QStringLiteral("ro")).Child(QStringLiteral("dictionary")));
    // Given back before the expectations, so that the folder can be cleared away whichever of them
    // fails.
    QFile::setPermissions(box.programPath() + QStringLiteral("/ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(MagicSpellerUserDictLoc,
              platform::PreferencesFolder().Child(QStringLiteral("Quorlane4")).Child(UserDictName));
    EXPECT_TRUE(MagicSpellerUserDictLoc.Exists());
}

// ---- The word test

TEST_F(SpellFixture, WordsThatAreNeverMisspeltReadNoFile)
{
    // No word list at all: a word that is looked up fails on the missing file.
    open(dictvolume::write({}));
    // The volume has no lists, so any lookup in one throws. Getting false here therefore proves
    // that the word was passed over without a lookup: empty, one letter, an ordinal, a zero or a
    // double hyphen inside.
    for (const char* w : {"", "a", "3rd", "42nd", "a0b", "well--known", "-5th"})
        EXPECT_FALSE(wordSpelledWrong(QString::fromUtf8(w))) << w;
    // The counterpart: a digit alone does not exempt a word, so "x1" is looked up and fails on the
    // missing list.
    EXPECT_THROW(wordSpelledWrong(QStringLiteral("x1")), platform::NilObjectException);
    // The user dictionary is read first.
    setUserDict("Zorb\r\nqux\rfrob\n");
    for (const char* w : {"zorb", "QUX", "frob"})
        EXPECT_FALSE(wordSpelledWrong(QString::fromUtf8(w))) << w;
}

struct FileCase {
    const char* word;
    const char* file;
};

class FileChoice : public SpellFixture, public ::testing::WithParamInterface<FileCase> {};

// Two openings prove one file: with the word in its own list alone it is found, and with the word
// in the 83 others it is not. A lookup that strayed into a neighbouring list would fail the second
// half.
TEST_P(FileChoice, AWordIsFoundOnlyInTheStartFileOfItsLengthAndFirstLetter)
{
    const QString word = QString::fromUtf8(GetParam().word);
    const QString file = QString::fromUtf8(GetParam().file);
    // The list holds the word in small letters, while the parameter may start with a capital, as
    // "Apple" does.
    open(Volume({{file, word.toLower().toUtf8() + "\n"}}, {}, {{QStringLiteral("encoding=utf-8"), QByteArray()}}));
    EXPECT_FALSE(wordSpelledWrong(word));
    // Anywhere else it is not found.
    QHash<QString, QByteArray> everywhereElse;
    for (int n = 2; n <= 15; ++n)
        for (const char* range : {"_a_e", "_f_o", "_p_z"})
            for (const char* end : {"_start", "_end"}) {
                const QString name = ListName(n) + QLatin1String(range) + QLatin1String(end);
                if (name != file)
                    everywhereElse[name] = word.toLower().toUtf8() + "\n";
            }
    open(Volume(everywhereElse, {}, {{QStringLiteral("encoding=utf-8"), QByteArray()}}));
    EXPECT_TRUE(wordSpelledWrong(word));
}

INSTANTIATE_TEST_SUITE_P(Lookup, FileChoice, ::testing::Values(
    FileCase{"apple", "letters_5_a_e_start"}, FileCase{"Apple", "letters_5_a_e_start"},
    FileCase{"oven", "letters_4_f_o_start"}, FileCase{"pear", "letters_4_p_z_start"},
    FileCase{"'twas", "letters_5_a_e_start"},
    FileCase{"\xc3\xa9t\xc3\xa9", "letters_3_p_z_start"}, FileCase{"accomplishment", "letters_14_a_e_start"},
    FileCase{"administrations", "letters_15plus_a_e_start"},
    FileCase{"internationalisation", "letters_15plus_f_o_start"}));

TEST_F(SpellFixture, CaseIsIgnoredButEveryOtherCharacterCounts)
{
    // The second entry ends in a blank, which is part of the stored word, so "coffee" does not
    // match it. The capital in "Canada" does no harm.
    open(Volume({{QStringLiteral("letters_6_a_e_start"), "Canada\ncoffee \n"}}));
    for (const char* w : {"canada", "Canada", "CANADA"})
        EXPECT_FALSE(wordSpelledWrong(QString::fromUtf8(w))) << w;
    EXPECT_TRUE(wordSpelledWrong(QStringLiteral("coffee")));
}

TEST(UpperCaseTest, FirstCharacterCodes)
{
    // Only the code of the first character decides, as the small x behind it shows. The second
    // loop takes the codes next to these, so a range that is too wide fails there.
    for (int code : {65, 90, 132, 134, 153, 155, 165})
        EXPECT_TRUE(MagicSpeller_isUppercase(QString(QChar(code)) + QStringLiteral("x"))) << code;
    for (int code : {97, 64, 91, 131, 135, 152, 156, 164, 166})
        EXPECT_FALSE(MagicSpeller_isUppercase(QString(QChar(code)))) << code;
    EXPECT_FALSE(MagicSpeller_isUppercase(QString()));
}

TEST_F(SpellFixture, IgnoredWordsMatchInAnyCase)
{
    EXPECT_FALSE(ignoringWord(QStringLiteral("teh")));
    ignoreList.append(QStringLiteral("Teh"));
    EXPECT_TRUE(ignoringWord(QStringLiteral("teh")));
    EXPECT_TRUE(ignoringWord(QStringLiteral("TEH")));
}

// ---- Suggestions

TEST(EditDistanceTest, LevenshteinWithoutTranspositionAndWithCase)
{
    // Two deletions, a and t, and one change from r to n make 3.
    EXPECT_EQ(EditDistance(QStringLiteral("saturday"), QStringLiteral("sunday")), 3);
    // Swapped letters have no step of their own: e and h are changed one by one, so the distance
    // is 2.
    EXPECT_EQ(EditDistance(QStringLiteral("teh"), QStringLiteral("the")), 2);
    // A capital and its small letter are different characters here, unlike in the word test, and
    // this influences the order of the suggestions.
    EXPECT_EQ(EditDistance(QStringLiteral("The"), QStringLiteral("the")), 1);
    EXPECT_EQ(EditDistance(QString(), QStringLiteral("abc")), 3);
    EXPECT_EQ(EditDistance(QStringLiteral("abc"), QString()), 3);
    EXPECT_EQ(EditDistance(QStringLiteral("kitten"), QStringLiteral("sitting")), 3);
}

TEST(MatchLengthTest, AThirdOfTheLengthRounded)
{
    // 4/3 is 1.33 and gives 1, 5/3 is 1.67 and gives 2. Length 1 would round to 0 but gives 1, so
    // there is always a letter to compare.
    const QList<QPair<int, int>> cases = {{1, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {13, 4}, {14, 5}, {17, 6}, {19, 6}, {20, 7}};
    for (const auto& [length, k] : cases)
        EXPECT_EQ(MatchLength(length), k) << length;
}

// Parameters are the length of the misspelt word and the lengths of the candidates in the order in
// which they are found.
class Sources : public SpellFixture, public ::testing::WithParamInterface<QPair<int, QList<int>>> {};

TEST_P(Sources, AreTheUserDictionaryThenTheListsOfTheLengthAndItsNeighbours)
{
    // Each list holds one word sharing the misspelt word's beginning; its length tells the source.
    const int n = GetParam().first;
    // For n = 5 the word is "tqqqq" and k is 2. The list of length m then holds "tq" followed by
    // z, which shares the beginning but never the ending, so each list word is entered once.
    const QString word = QStringLiteral("t") + QString(n - 1, QLatin1Char('q'));
    const int k = MatchLength(n);
    QHash<QString, QByteArray> files;
    // Lengths 15 and 16 have the same list name, so the words are appended. Assigning them would
    // lose the one with 15 letters.
    for (int m = k; m <= 16; ++m)
        files[ListName(m) + QStringLiteral("_p_z_start")] += (word.left(k) + QString(m - k, QLatin1Char('z'))).toUtf8() + "\n";
    open(Volume(files));
    // This word of 31 letters shares both the beginning and the ending of the misspelt one, so it
    // is entered twice. That is why each expected list starts with 31, 31.
    setUserDict("tqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq\n");
    getSuggestions(word);
    QList<int> lengths;
    // An entry is the score, a tab and the word, so the part after the tab has the length that
    // names its source.
    for (const QString& entry : initialSuggestions)
        lengths << static_cast<int>(entry.section(QLatin1Char('\t'), 1).size());
    EXPECT_EQ(lengths, GetParam().second);
}

// The list of the word's own length comes first, then the shorter and the longer neighbour. From
// 15 letters on the longest list is the own one and 14 the neighbour, so 15 and 20 give the same
// result. Length 2 has no shorter list.
INSTANTIATE_TEST_SUITE_P(ByLength, Sources, ::testing::Values(
    QPair<int, QList<int>>{2, {31, 31, 2, 3}},
    QPair<int, QList<int>>{5, {31, 31, 5, 4, 6}},
    QPair<int, QList<int>>{13, {31, 31, 13, 12, 14}},
    QPair<int, QList<int>>{14, {31, 31, 14, 13, 15, 16}},
    QPair<int, QList<int>>{15, {31, 31, 15, 16, 14}},
    QPair<int, QList<int>>{20, {31, 31, 15, 16, 14}}));

TEST_F(SpellFixture, TehGetsTenBeforeTheWithCapitals)
{
    // With three letters one is compared: "the" and "ten" share the first letter t, "eth" the last
    // letter h, which is in the f to o range.
    open(Volume({{QStringLiteral("letters_3_p_z_start"), "the\nten\n"}, {QStringLiteral("letters_3_f_o_end"), "eth\n"}}));
    getSuggestions(QStringLiteral("Teh"));
    EXPECT_EQ(suggestions(), (QStringList{QStringLiteral("Ten"), QStringLiteral("The"), QStringLiteral("Eth")}));
    QStringList scored;
    for (const QString& e : initialSuggestions)
        scored << e;
    // These entries stand in the order of finding. Sorting by score puts "Ten" with 1 before "The"
    // with 2, and "Eth", also 2, stays behind "The".
    EXPECT_EQ(scored, (QStringList{QStringLiteral("2\tThe"), QStringLiteral("1\tTen"), QStringLiteral("2\tEth")}));
    // All capitals: only the first letter of a candidate is raised, and case counts in the score.
    getSuggestions(QStringLiteral("TEH"));
    // Against "TEH" both "The" and "Ten" differ in two letters, so the list order decides and
    // "The" leads. "Eth" needs three steps.
    EXPECT_EQ(suggestions(), (QStringList{QStringLiteral("The"), QStringLiteral("Ten"), QStringLiteral("Eth")}));
    EXPECT_EQ(initialSuggestions(0), QStringLiteral("2\tThe"));
}

TEST_F(SpellFixture, EqualScoresKeepUserDictionaryThenBeginningThenFileOrder)
{
    // All at distance 1 from "wrold".
    open(Volume({{QStringLiteral("letters_5_p_z_start"), "wrolf\nwrola\n"},
                 {QStringLiteral("letters_5_a_e_end"), "xrold\nwrolf\n"}}));
    setUserDict("wrole\n");
    getSuggestions(QStringLiteral("wrold"));
    // All scores are equal, so this order shows that sorting leaves ties as they were found.
    EXPECT_EQ(suggestions(), (QStringList{QStringLiteral("wrole"), QStringLiteral("wrolf"), QStringLiteral("wrola"),
                                          QStringLiteral("xrold")}));
}

TEST_F(SpellFixture, OnlyTheFourteenBestAreConsideredBeforeDuplicatesGo)
{
    open(Volume({{QStringLiteral("letters_5_a_e_start"), "abyde\nabzde\n"}}));
    QByteArray user;
    // Each copy matches by beginning and by ending, so ten lines give twenty entries of distance
    // 1. They fill all fourteen places, and "abyde" and "abzde", just as near but found later,
    // drop out before the duplicates are merged into one.
    for (int i = 0; i < 10; ++i)
        user += "abxde\n";
    setUserDict(user);
    getSuggestions(QStringLiteral("abcde"));
    EXPECT_EQ(suggestions(), QStringList{QStringLiteral("abxde")});
}

TEST_F(SpellFixture, ResultIsCutToTheMaximumAndAMaximumBelowOneBecomesFive)
{
    QByteArray words;
    for (char c = 'a'; c <= 'j'; ++c)
        words += QByteArray("wo") + c + "ld\n";
    open(Volume({{QStringLiteral("letters_5_p_z_start"), words}}));
    getSuggestions(QStringLiteral("woxld"));
    // Ten words are equally near, which is fewer than fourteen, so the cut to seven comes from the
    // maximum in force.
    ASSERT_EQ(suggestions().size(), 7);
    EXPECT_EQ(suggestions().first(), QStringLiteral("woald"));
    MagicSpeller_maxSuggestions = 0;
    getSuggestions(QStringLiteral("woxld"));
    EXPECT_EQ(suggestions().size(), 5);
    // The corrected maximum is written back to the global, so it also holds for later searches.
    EXPECT_EQ(MagicSpeller_maxSuggestions, 5);
    // No candidate: empty. An empty word leaves the last result.
    getSuggestions(QStringLiteral("qqqqq"));
    EXPECT_TRUE(suggestions().isEmpty());
    // An empty word returns before the result is cleared, whereas the search above that found
    // nothing did clear it.
    MagicSpeller_wordSuggestions.append(QStringLiteral("kept"));
    getSuggestions(QString());
    EXPECT_EQ(suggestions(), QStringList{QStringLiteral("kept")});
}

TEST_F(SpellFixture, ApostropheAndAccentedEndingsPickTheirFiles)
{
    open(Volume({{QStringLiteral("letters_5_a_e_start"), "'twas\n"}, {QStringLiteral("letters_4_p_z_end"), QStringLiteral("caf\u00e9\n").toUtf8()}},
                {}, {{QStringLiteral("encoding=utf-8"), QByteArray()}}));
    // With five characters two are compared, "'t" here. The apostrophe as first character leads to
    // the a to e list.
    getSuggestions(QStringLiteral("'twaz"));
    EXPECT_EQ(suggestions(), QStringList{QStringLiteral("'twas")});
    getSuggestions(QStringLiteral("zaf\u00e9"));
    EXPECT_EQ(suggestions(), QStringList{QStringLiteral("caf\u00e9")});
}

TEST_F(SpellFixture, AListMissingFromTheDatabaseFailsTheSearchWithAnEmptyResult)
{
    // The word has five letters, so the list missing here is that of its shorter neighbour: the
    // search needs the neighbours too.
    open(Volume({}, {QStringLiteral("letters_4_p_z_start")}));
    MagicSpeller_wordSuggestions.append(QStringLiteral("old"));
    EXPECT_THROW(getSuggestions(QStringLiteral("wrold")), platform::NilObjectException);
    // The old entry is gone although the search threw, so the result is cleared before the lists
    // are read and a failure leaves no outdated suggestions.
    EXPECT_TRUE(suggestions().isEmpty());
}

// ---- Stripping and the word at a position

TEST(StripTest, KeepsLengthAndWordCharacters)
{
    // Mixes characters that part words with ones that belong to them. Curly double quotes, commas,
    // brackets and the carriage return part words; curly single quotes, the long dash, the tab,
    // the line feed and the signs %, # and @ stay.
    const QString text = QStringLiteral("\u201CWell-known,\u201D don't (teacher's) \u2018quoted\u2019 a\u2014b x\ty\nz\rend\u2026 \u00BFs\u00ED? 50% #1 @me");
    const QString s = stripNonWordChars(text);
    // Each removed character is replaced by one blank, so a position in the stripped text is the
    // same position in the original. Finding and replacing words relies on it.
    EXPECT_EQ(s.size(), text.size());
    EXPECT_EQ(WordsOf(s), (QStringList{QStringLiteral("Well-known"), QStringLiteral("don't"), QStringLiteral("teacher's"),
                                       QStringLiteral("\u2018quoted\u2019"), QStringLiteral("a\u2014b"),
                                       QStringLiteral("x\ty\nz"), QStringLiteral("end"), QStringLiteral("s\u00ED"),
                                       QStringLiteral("50%"), QStringLiteral("#1"), QStringLiteral("@me")}));
}

struct PositionCase {
    const char* text;
    int pos;
    const char* word;
};
class WordAt : public ::testing::TestWithParam<PositionCase> {};

TEST_P(WordAt, SelectsTheWordAroundThePosition)
{
    FakeArea area(QString::fromUtf8(GetParam().text));
    // getThisWord() takes its input from these globals and leaves its result in thisWord and in
    // the selection of the area, so both have to be set before the call.
    theField = &area;
    originPos = GetParam().pos;
    getThisWord();
    EXPECT_EQ(thisWord, QString::fromUtf8(GetParam().word));
    EXPECT_EQ(area.SelText(), thisWord);
}

// Position 3 in "cat dog" is right behind "cat" and still belongs to it, and 7, the end of the
// text, belongs to "dog". In the last case position 30 gives the 40 characters from index 9 to 48
// of the 52, so a longer word is cut at both ends.
INSTANTIATE_TEST_SUITE_P(Positions, WordAt, ::testing::Values(
    PositionCase{"cat dog", 4, "dog"}, PositionCase{"cat dog", 3, "cat"}, PositionCase{"cat dog", 7, "dog"},
    PositionCase{"xxxxxxxxxxxxxxxxxxxx cat dog", 25, "cat"},
    PositionCase{"xxxxxxxxxxxxxxxxxxxx cat dog", 28, "dog"},
    PositionCase{"xxxxxxxxxxxxxxxxxxxx cat dog.", 24, "cat"},
    PositionCase{"The wrold, it said.", 9, "wrold"},
    // Only the part of a long word inside the window.
    PositionCase{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 30, "jklmnopqrstuvwxyzabcdefghijklmnopqrstuvw"}));

// ---- The inline check and the contextual menu

class Inline : public SpellFixture {
protected:
    void SetUp() override
    {
        SpellFixture::SetUp();
        openWords(fixtureWords());
        gAudibleFeedback = true;
        // Comes last, as the inline state has to start from the area as it is and with the word
        // lists already open.
        InlineOpen(area, state);
    }
    // Types text at the caret, one key at a time, as the control reports it.
    void type(const QString& keys)
    {
        for (QChar k : keys) {
            // The key is reported before the text changes and the new caret afterwards. The check
            // depends on this order: it decides on the key and acts when the caret has moved.
            InlineKeyDown(area, state, QString(k), false);
            if (k == QChar(8)) {
                // Backspace takes the character before the caret, so a test has to keep the caret
                // behind at least one character.
                area.Select(area.start - 1, 1);
                area.SetSelText(QString());
            } else if (k.unicode() < 28 || k.unicode() > 31) {
                area.SetSelText(QString(k));
            }
            // Leaves a bare caret at the end of what was typed, moved by one to the left for 28
            // and to the right for 29.
            area.Select(area.start + area.length + (k == QChar(28) ? -1 : k == QChar(29) ? 1 : 0), 0);
            InlineSelChange(area, state);
        }
    }
    // A click moves the caret without a key, so only the change of selection is reported.
    void click(int pos)
    {
        area.Select(pos, 0);
        InlineSelChange(area, state);
    }
    FakeArea area;
    InlineState state;
};

TEST_F(Inline, LeavingAMisspeltWordMarksItWithABeep)
{
    type(QStringLiteral("helo "));
    EXPECT_TRUE(area.red(QStringLiteral("helo")));
    EXPECT_EQ(area.beeps, 1);
    // Marking a word must not disturb the typing: the caret is still behind the blank, with
    // nothing selected.
    EXPECT_EQ(area.start, 5);
    EXPECT_EQ(area.length, 0);
    type(QStringLiteral("hello "));
    EXPECT_FALSE(area.red(QStringLiteral("hello")));
    EXPECT_EQ(area.beeps, 1);
    // What is typed next is black.
    EXPECT_EQ(area.typing, QColor(0, 0, 0));
}

TEST_F(Inline, OnlyTheLeavingKeysCheck)
{
    for (const QString& key : {QStringLiteral("?"), QStringLiteral("'"), QString(QChar(13)), QString(QChar(9))}) {
        // A fresh text and InlineOpen() for each key, so that no state of the last word reaches
        // the next one.
        area.setText(QString());
        InlineOpen(area, state);
        type(QStringLiteral("helo") + key);
        EXPECT_FALSE(area.red(QStringLiteral("helo"))) << key.toStdString();
    }
    for (const QString& key : {QStringLiteral(","), QStringLiteral("."), QStringLiteral(")")}) {
        area.setText(QString());
        InlineOpen(area, state);
        type(QStringLiteral("helo") + key);
        EXPECT_TRUE(area.red(QStringLiteral("helo"))) << key.toStdString();
    }
    // The hyphen belongs to the word.
    area.setText(QString());
    InlineOpen(area, state);
    // The hyphen sets off the check and is part of the word checked. "hello" is known, "hello-" is
    // not, hence the mark.
    type(QStringLiteral("hello-"));
    EXPECT_TRUE(area.red(QStringLiteral("hello-")));
}

TEST_F(Inline, ClickingIntoAMarkUnmarksItAndLeavingMarksItAgain)
{
    type(QStringLiteral("helo world"));
    click(2);
    EXPECT_FALSE(area.red(QStringLiteral("helo")));
    EXPECT_EQ(area.start, 2);
    // Typing has already caused beeps, so the checks below compare with this count rather than
    // with a fixed number.
    const int beeps = area.beeps;
    click(3); // within the same word: nothing checked
    EXPECT_FALSE(area.red(QStringLiteral("helo")));
    click(8);
    EXPECT_TRUE(area.red(QStringLiteral("helo")));
    EXPECT_EQ(area.beeps, beeps + 1);
    // Backspace at a marked word unmarks it, and never marks or beeps.
    area.setText(QStringLiteral("helo world"));
    // The mark is painted by hand, so the test does not depend on the check having set it.
    for (int i = 0; i < 4; ++i)
        area.colours[i] = QColor(255, 0, 0);
    // With the caret at 2 the backspace removes the e at index 1 and leaves "hlo".
    area.Select(2, 0);
    type(QString(QChar(8)));
    EXPECT_EQ(area.text, QStringLiteral("hlo world"));
    EXPECT_FALSE(area.red(QStringLiteral("hlo")));
    EXPECT_EQ(area.beeps, beeps + 1);
}

TEST_F(Inline, SelectionsAndTheSwitchMarkNothing)
{
    type(QStringLiteral("helo "));
    area.Select(0, area.text.size()); // Ctrl-A
    InlineKeyDown(area, state, QStringLiteral("a"), true);
    InlineSelChange(area, state);
    // The blank had marked "helo", but a key pressed with the control key and a selection of the
    // whole text leave it unmarked instead of marking it anew.
    EXPECT_FALSE(area.red(QStringLiteral("helo")));
    area.setText(QString());
    gDisableInlineChecking = true;
    type(QStringLiteral("helo "));
    EXPECT_FALSE(area.red(QStringLiteral("helo")));
    gDisableInlineChecking = false;
    area.setText(QString());
    // One-letter words are never misspelt, so "x" stays black, while "qz" shows that the check is
    // on again.
    type(QStringLiteral("a x qz "));
    EXPECT_FALSE(area.red(QStringLiteral("x")));
    EXPECT_TRUE(area.red(QStringLiteral("qz")));
}

TEST_F(Inline, ContextualMenuItems)
{
    area.setText(QStringLiteral("the wrold qqqq"));
    // Building the menu selects the word asked about. The caret set here is the one that has to
    // come back after the choice.
    area.Select(1, 0);
    const auto texts = [](const QList<MenuItem>& items) {
        QStringList out;
        for (const MenuItem& i : items)
            out << i.text;
        return out;
    };
    EXPECT_EQ(texts(ConstructContextualMenu(area, 1)), QStringList{QStringLiteral("no spelling error")});
    EXPECT_EQ(texts(ConstructContextualMenu(area, 12)),
              (QStringList{QStringLiteral("no suggestions"), QStringLiteral("-"), QStringLiteral("Learn")}));
    // The menus above have moved the selection, so the caret is put back at 1 before the one whose
    // result is checked.
    area.Select(1, 0);
    const QList<MenuItem> items = ConstructContextualMenu(area, 6);
    EXPECT_EQ(texts(items), (QStringList{QStringLiteral("world"), QStringLiteral("would"), QStringLiteral("writes"),
                                         QStringLiteral("-"), QStringLiteral("Learn")}));
    // Choosing a suggestion replaces only that word, in the normal colour; the caret goes back.
    gDisableInlineChecking = true;
    // The switch is turned on beforehand so that the check below can show it unchanged: a
    // replacement leaves it as it found it.
    MagicSpeller_CMreplace(items[0]);
    EXPECT_EQ(area.text, QStringLiteral("the world qqqq"));
    EXPECT_EQ(area.start, 1);
    EXPECT_EQ(area.length, 0);
    EXPECT_TRUE(gDisableInlineChecking);
    // A caret after the word moves with the text behind it: "wrold" became "world", "qqqq" ->
    // "qq" shortens by two.
    area.Select(14, 0);
    ConstructContextualMenu(area, 12);
    MagicSpeller_CMreplace({MenuItem::Action::Replace, QStringLiteral("qq")});
    EXPECT_EQ(area.text, QStringLiteral("the world qq"));
    EXPECT_EQ(area.start, 12);
    area.setText(QStringLiteral("the wrold is round"));
    // "round" starts at 13. The new text has ten letters instead of five, so the caret has to move
    // by five to 18.
    area.Select(13, 0);
    ConstructContextualMenu(area, 6);
    MagicSpeller_CMreplace({MenuItem::Action::Replace, QStringLiteral("wide world")});
    EXPECT_EQ(area.text, QStringLiteral("the wide world is round"));
    EXPECT_EQ(area.start, 18); // still before "round"
    // "no spelling error" changes nothing but the caret.
    area.setText(QStringLiteral("the world qqqq"));
    ConstructContextualMenu(area, 1);
    // The menu line is an action of its own, so its text is not taken for a replacement.
    MagicSpeller_CMreplace({MenuItem::Action::NoSpellingError, QStringLiteral("no spelling error")});
    EXPECT_EQ(area.text, QStringLiteral("the world qqqq"));
}

TEST_F(Inline, LearnAppendsTheWordAndASuggestionReadingLearnIsStillASuggestion)
{
    area.setText(QStringLiteral("Lern qqqq"));
    // Each choice works on the word that the last menu found, so a menu is built before every
    // choice.
    ConstructContextualMenu(area, 7);
    MagicSpeller_CMreplace({MenuItem::Action::Learn, QStringLiteral("Learn")});
    ConstructContextualMenu(area, 7);
    MagicSpeller_CMreplace({MenuItem::Action::Learn, QStringLiteral("Learn")});
    // Learning the same word twice writes it twice: the file is appended to without a look at what
    // it holds.
    EXPECT_EQ(userDict(), QByteArray("qqqq\nqqqq\n"));
    EXPECT_FALSE(wordSpelledWrong(QStringLiteral("qqqq")));
    // A suggestion whose text is "Learn" replaces the word; the misspelling is not learned.
    ConstructContextualMenu(area, 2);
    // The action decides, not the text of the item, so a suggestion that reads like the command is
    // still put into the text.
    MagicSpeller_CMreplace({MenuItem::Action::Replace, QStringLiteral("Learn")});
    EXPECT_EQ(area.text, QStringLiteral("Learn qqqq"));
    EXPECT_EQ(userDict(), QByteArray("qqqq\nqqqq\n"));
}

TEST_F(Inline, LearnWithoutAUsableUserDictionarySaysSo)
{
    area.setText(QStringLiteral("qqqq"));
    ConstructContextualMenu(area, 2);
    // The place is kept and put back, as it is a global and the checks of the user dictionary
    // further down need the real one.
    const platform::FolderItem loc = MagicSpellerUserDictLoc;
    // An empty folder item stands for no place at all and has a message different from that of a
    // file that cannot be opened.
    MagicSpellerUserDictLoc = platform::FolderItem();
    script.expectMsgBox(QStringLiteral("The user dictionary could not be found. The word has not been learned."));
    MagicSpeller_CMreplace({MenuItem::Action::Learn, QStringLiteral("Learn")});
    // A folder where the file should be cannot be opened for appending.
    MagicSpellerUserDictLoc = loc;
    ConstructContextualMenu(area, 2);
    MagicSpellerUserDictLoc = box.program().Child(QStringLiteral("Graphics"));
    script.expectMsgBox(QStringLiteral("The user dictionary could not be opened. The word has not been learned."));
    MagicSpeller_CMreplace({MenuItem::Action::Learn, QStringLiteral("Learn")});
    MagicSpellerUserDictLoc = loc;
    EXPECT_EQ(area.text, QStringLiteral("qqqq"));
    EXPECT_EQ(userDict(), QByteArray());
    // Words holding a tab or a line break would not read back as one word.
    area.setText(QStringLiteral("qq\tqq"));
    ConstructContextualMenu(area, 1);
    // Stripping leaves the tab alone, so it can be part of a word, and the refusal has to come
    // when the word is learned.
    EXPECT_EQ(thisWord, QStringLiteral("qq\tqq"));
    script.expectMsgBox(NotLearnable);
    MagicSpeller_CMreplace({MenuItem::Action::Learn, QStringLiteral("Learn")});
    EXPECT_EQ(userDict(), QByteArray());
}

// ---- Dialog runs

class Run : public SpellFixture {
protected:
    void SetUp() override
    {
        SpellFixture::SetUp();
        openWords(fixtureWords());
        // A run reports its words, rows and context through this pointer, so it has to be set
        // before start().
        Window = &window;
    }
    // Queues the texts, drops the results of an earlier run and starts. The run stops at the first
    // misspelling it meets and goes on with each replaceWord(), skipWord(), ignoreWord() or
    // addWord().
    void start(const QStringList& texts)
    {
        for (const QString& t : texts)
            MagicSpeller_stringsToCheck.append(t);
        MagicSpeller_checkedStrings.redim(-1);
        checkSpellingWithDialog();
    }
    QStringList results() const
    {
        QStringList out;
        for (const QString& s : MagicSpeller_checkedStrings)
            out << s;
        return out;
    }
    FakeWindow window;
};

TEST_F(Run, GoesFromTheLastWordToTheFirstAndReplacesInPlace)
{
    start({QStringLiteral("Teh cat sat on teh mat")});
    EXPECT_EQ(window.word, QStringLiteral("teh"));
    // Working from the end keeps the starts of the words still to come valid, even when a
    // replacement is longer or shorter than the word.
    EXPECT_EQ(checkedStringWordStart, 15);
    EXPECT_EQ(window.rows, (QStringList{QStringLiteral("ten"), QStringLiteral("the")}));
    EXPECT_EQ(window.context, QStringLiteral("...Teh cat sat on teh mat..."));
    EXPECT_FALSE(window.wheel);
    replaceWord(QStringLiteral("the"));
    EXPECT_EQ(window.word, QStringLiteral("Teh"));
    EXPECT_EQ(checkedStringWordStart, 0);
    replaceWord(QStringLiteral("The"));
    EXPECT_TRUE(window.complete);
    EXPECT_EQ(results(), QStringList{QStringLiteral("The cat sat on the mat")});
    endSpellCheck();
    // Ending a run that is already complete hands nothing over a second time.
    EXPECT_EQ(results(), QStringList{QStringLiteral("The cat sat on the mat")});
}

TEST_F(Run, PunctuationStaysAroundAReplacement)
{
    start({QStringLiteral("The wrold, it said.")});
    EXPECT_EQ(window.word, QStringLiteral("wrold"));
    // The replacement is longer than the word and has a blank in it. Only the five letters of the
    // word are exchanged, so the comma stays right behind.
    replaceWord(QStringLiteral("big world"));
    EXPECT_EQ(results(), QStringList{QStringLiteral("The big world, it said.")});
}

TEST_F(Run, IgnoreLastsAcrossRunsAndSkipDoesNot)
{
    start({QStringLiteral("teh TEH Teh")});
    // Skipping passes over this one "Teh", so "TEH" is still reported.
    skipWord();
    EXPECT_EQ(window.word, QStringLiteral("TEH"));
    // Ignoring covers every case of the word, so the "teh" at the beginning is no longer reported
    // and the run is complete.
    ignoreWord();
    EXPECT_TRUE(window.complete);
    endSpellCheck();
    // The fake window keeps its flag from the first run, and without the reset the last check
    // would pass on its own.
    window.complete = false;
    start({QStringLiteral("Teh qqqq")});
    EXPECT_EQ(window.word, QStringLiteral("qqqq"));
    // Only "Teh" is left, and it is still ignored from the first run.
    skipWord();
    EXPECT_TRUE(window.complete);
}

TEST_F(Run, ClosingEarlyHandsBackTheTextsUpToTheOneInProgress)
{
    start({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("wrold teh"), QStringLiteral("qqqq"), QStringLiteral("zzzz")});
    EXPECT_EQ(window.word, QStringLiteral("teh"));
    replaceWord(QStringLiteral("the"));
    EXPECT_EQ(window.word, QStringLiteral("wrold"));
    endSpellCheck();
    // The text in progress comes back with the one correction made and "wrold" as it was. The last
    // two texts are missing, so a caller has to expect fewer results than it queued.
    EXPECT_EQ(results(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("wrold the")}));
    // The queue is emptied as well, so the texts not reached do not turn up in the next run.
    EXPECT_EQ(MagicSpeller_stringsToCheck.ubound(), -1);
}

TEST_F(Run, NothingQueuedCompletesAtOnce)
{
    start({});
    EXPECT_TRUE(window.complete);
    EXPECT_TRUE(results().isEmpty());
}

TEST_F(Run, AddLearnsTheWordAndGoesOn)
{
    start({QStringLiteral("qqqq cat qqqq")});
    // The last "qqqq" is learned, which makes the first one a known word, so the run goes through
    // to its end with one line in the file.
    addWord(QStringLiteral("qqqq"));
    EXPECT_TRUE(window.complete);
    EXPECT_EQ(userDict(), QByteArray("qqqq\n"));
    script.expectMsgBox(NotLearnable);
    addWord(QStringLiteral("two words"));
    EXPECT_EQ(userDict(), QByteArray("qqqq\n"));
}

TEST_F(Run, TextAreasHaveEachWordSelectedAndCorrectedInPlace)
{
    FakeArea first(QStringLiteral("helo\rwrold"));
    FakeArea second(QStringLiteral("good work"));
    // Colours a letter of "wrold" as an inline mark would, so that the replacement has something
    // to reset.
    first.colours[6] = QColor(255, 0, 0);
    // The queue holds addresses, so corrections go straight into these areas, which have to
    // outlive the run.
    MagicSpeller_fieldsToCheck.append(&first);
    MagicSpeller_fieldsToCheck.append(&second);
    checkSpellingWithDialog();
    EXPECT_EQ(window.word, QStringLiteral("wrold"));
    EXPECT_EQ(first.SelText(), QStringLiteral("wrold"));
    // The carriage return between the lines is shown as a blank in the context.
    EXPECT_EQ(window.context, QStringLiteral("...helo wrold..."));
    replaceWord(QStringLiteral("world"));
    EXPECT_EQ(first.text, QStringLiteral("helo\rworld"));
    EXPECT_EQ(first.colours[6], QColor(0, 0, 0));
    // Moving on selects the next misspelt word in the area itself, so the user sees it there too.
    EXPECT_EQ(first.SelText(), QStringLiteral("helo"));
    skipWord();
    // The second area has nothing misspelt, so skipping the last word of the first one ends the
    // run.
    EXPECT_TRUE(window.complete);
    EXPECT_EQ(MagicSpeller_fieldsToCheck.ubound(), -1);
}

TEST_F(SpellFixture, ADatabaseReadAheadServesTheNextOpenOfThatFileOnly)
{
    box.write(QStringLiteral("dictionary"), BuildDatabase({QStringLiteral("world")}, QStringLiteral("utf-8")));
    // The two files have no word in common, so a lookup tells which of them was opened.
    box.write(QStringLiteral("other/dictionary"), BuildDatabase({QStringLiteral("planet")}, QStringLiteral("utf-8")));
    const platform::FolderItem main = box.program().Child(QStringLiteral("dictionary"));
    const platform::FolderItem other = box.program().Child(QStringLiteral("other")).Child(QStringLiteral("dictionary"));

    PrefetchDatabase(main);
    MagicSpeller_initialize(main);
    ASSERT_TRUE(MagicSpellerDB);
    EXPECT_FALSE(wordSpelledWrong(QStringLiteral("world")));
    EXPECT_EQ(gDictEncoding, platform::Encoding::UTF8);

    // Read ahead for one file, opened for another: the other is what opens.
    PrefetchDatabase(main);
    MagicSpeller_initialize(other);
    EXPECT_FALSE(wordSpelledWrong(QStringLiteral("planet")));
    // "world" is only in the file read ahead, so finding it wrong proves that those bytes were not
    // used for the other file.
    EXPECT_TRUE(wordSpelledWrong(QStringLiteral("world")));

    // A read ahead is used once: a file changed since is read anew on the next open.
    PrefetchDatabase(other);
    MagicSpeller_initialize(other);
    // Written after the opening that used up the read ahead, so only a new reading of the file can
    // know "comet".
    box.write(QStringLiteral("other/dictionary"), BuildDatabase({QStringLiteral("comet")}, QStringLiteral("utf-8")));
    MagicSpeller_initialize(other);
    EXPECT_FALSE(wordSpelledWrong(QStringLiteral("comet")));

    // A file that is no database still says so when the read ahead finds it damaged.
    box.write(QStringLiteral("dictionary"), QByteArray("plain text"));
    box.write(QStringLiteral("other/dictionary"), QByteArray("plain text"));
    script.expectMsgBox(QStringLiteral("The spelling database could not be opened."));
    PrefetchDatabase(other);
    MagicSpeller_initialize(other);
    EXPECT_FALSE(MagicSpellerDB);
}
