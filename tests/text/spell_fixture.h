#pragma once
// A sandboxed program folder with a word database built from a small word list, and
// stand-ins for a text area and the Spell Check window that record what the checker does.
#include "support/support.h"
#include "text/magicspeller.h"
#include <QList>
#include <gtest/gtest.h>

// A text area in memory: its text, selection, the colour of each character and its beeps.
class FakeArea : public MagicSpeller::TextArea {
public:
    explicit FakeArea(const QString& t = QString()) { setText(t); }
    void setText(const QString& t)
    {
        text = t;
        colours = QList<QColor>(t.size(), QColor(0, 0, 0));
        start = length = 0;
    }
    QString Text() const override { return text; }
    int SelStart() const override { return start; }
    int SelLength() const override { return length; }
    void Select(int s, int l) override
    {
        start = s;
        length = l;
    }
    QString SelText() const override { return text.mid(start, length); }
    void SetSelText(const QString& t) override
    {
        text.replace(start, length, t);
        colours.remove(start, length);
        colours.insert(start, t.size(), typing);
        length = static_cast<int>(t.size());
    }
    void SetSelTextColor(const QColor& c) override
    {
        if (length == 0)
            typing = c;
        for (int i = start; i < start + length; ++i)
            colours[i] = c;
    }
    QColor StandardTextColor() const override { return QColor(0, 0, 0); }
    void Beep() override { ++beeps; }

    // Whether every character of the first occurrence of word is red.
    bool red(const QString& word) const
    {
        const qsizetype at = text.indexOf(word);
        for (qsizetype i = at; i < at + word.size(); ++i)
            if (colours[i] != QColor(255, 0, 0))
                return false;
        return at >= 0;
    }

    QString text;
    QList<QColor> colours;
    QColor typing = QColor(0, 0, 0);
    int start = 0;
    int length = 0;
    int beeps = 0;
};

// The Spell Check window's side of a run, recorded.
class FakeWindow : public MagicSpeller::RunWindow {
public:
    void SetLoadingLst(bool l) override { loading = l; }
    void SetWord(const QString& w) override { word = w; }
    void SetContext(const QString& c) override { context = c; }
    void SetReplacement(const QString& t) override { replacement = t; }
    void SetSuggestionRows(const QStringList& r) override { rows = r; }
    void toggleProgress(bool s) override { wheel = s; }
    void toggleControlEnable(bool e) override { enabled = e; }
    void completeSpelling() override
    {
        complete = true;
        word = QStringLiteral("spell check complete");
    }
    bool loading = false, wheel = false, enabled = true, complete = false;
    QString word, context, replacement;
    QStringList rows;
};

class SpellFixture : public ::testing::Test {
protected:
    void SetUp() override { MagicSpeller::ResetState(); }
    void TearDown() override { MagicSpeller::ResetState(); }

    static QStringList fixtureWords()
    {
        return QString::fromUtf8(qortest::fixture(QStringLiteral("text/words.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Writes "dictionary" into the program folder and opens it as the start-up does.
    void open(const QByteArray& database)
    {
        box.write(QStringLiteral("dictionary"), database);
        MagicSpeller::MagicSpeller_initialize(box.program().Child(QStringLiteral("dictionary")));
        MagicSpeller::MagicSpeller_maxSuggestions = 7;
    }
    void openWords(const QStringList& words, const QString& encoding = QStringLiteral("utf-8"))
    {
        open(MagicSpeller::BuildDatabase(words, encoding));
    }
    QByteArray userDict() const { return box.read(MagicSpeller::UserDictName); }
    void setUserDict(const QByteArray& bytes) const { box.write(MagicSpeller::UserDictName, bytes); }
    static QStringList suggestions()
    {
        QStringList out;
        for (const QString& s : MagicSpeller::MagicSpeller_wordSuggestions)
            out << s;
        return out;
    }

    qortest::Sandbox box;
    qortest::DialogScript script;
};
