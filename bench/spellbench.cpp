// Spelling suggestions for the everyday misspellings of bench/misspellings.txt, each with
// the word meant: how often the first suggestion, and one of the first five, is the word
// meant, and the time per word, for our checker and for "hunspell -d en_CA -a" in the same
// run; also the time to open the dictionary and the memory the program holds.
#include "platform/folderitem.h"
#include "support/benchclass.h"
#include "text/magicspeller.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

QStringList WordList()
{
    QFile in(QStringLiteral(QOR_WORD_LIST));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct Pair {
    QString wrong;
    QString meant;
};

QList<Pair> Misspellings()
{
    QFile in(QStringLiteral(QOR_BENCH_DIR "/misspellings.txt"));
    QList<Pair> pairs;
    if (!in.open(QIODevice::ReadOnly))
        return pairs;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (!line.startsWith(QLatin1Char('#')) && f.size() == 2)
            pairs.append({f[0], f[1]});
    }
    return pairs;
}

// Wall time of one hunspell run over the words, in milliseconds, -1 when it cannot run; with
// suggestions, each word's suggestions in order.
double HunspellRun(const QStringList& words, QList<QStringList>* suggestions = nullptr)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), QStringLiteral("en_CA"), QStringLiteral("-a")});
    if (!p.waitForStarted())
        return -1;
    // "^" makes every line a text to check, never a command.
    QString input;
    for (const QString& w : words)
        input += QLatin1Char('^') + w + QLatin1Char('\n');
    p.write(input.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    if (suggestions) {
        // After the banner, one result line per word and a blank line after each input line.
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        QStringList current;
        bool inLine = false;
        for (int i = 1; i < lines.size(); ++i) {
            const QString& l = lines[i];
            if (l.isEmpty()) {
                if (inLine)
                    suggestions->append(current);
                current.clear();
                inLine = false;
                continue;
            }
            inLine = true;
            if (l.startsWith(QLatin1Char('&')))
                current = l.section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
        }
    }
    return ms;
}

long MaxRssMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList words = WordList();
    if (words.isEmpty()) {
        std::printf("spellbench: no word list at %s (install wcanadian)\n", QOR_WORD_LIST);
        return 1;
    }
    QTemporaryDir dir;
    const platform::FolderItem dict(dir.path() + QStringLiteral("/dictionary"));
    {
        QFile out(dict.AbsolutePath());
        out.open(QIODevice::WriteOnly);
        out.write(MagicSpeller::BuildDatabase(words, QStringLiteral("utf-8")));
    }
    platform::SetProgramFolder(dir.path());

    QElapsedTimer open;
    open.start();
    MagicSpeller::MagicSpeller_initialize(dict);
    const double openMs = open.nsecsElapsed() / 1e6;
    MagicSpeller::MagicSpeller_maxSuggestions = 7;

    // Only pairs whose misspelling our word list lacks and whose word meant it has.
    const QList<Pair> all = Misspellings();
    QList<Pair> pairs;
    for (const Pair& p : all)
        if (MagicSpeller::wordSpelledWrong(p.wrong) && !MagicSpeller::wordSpelledWrong(p.meant))
            pairs.append(p);
    // Opening the lists happens on first use: start from a fresh open so that it is counted.
    // This open finds the user dictionary in place, as every start-up after the first does.
    open.restart();
    MagicSpeller::MagicSpeller_initialize(dict);
    const double reopenMs = open.nsecsElapsed() / 1e6;
    MagicSpeller::MagicSpeller_maxSuggestions = 7;

    QList<double> ours;
    int first = 0, five = 0, ties = 0;
    for (const Pair& p : pairs) {
        QElapsedTimer t;
        t.start();
        if (MagicSpeller::wordSpelledWrong(p.wrong))
            MagicSpeller::getSuggestions(p.wrong);
        ours << t.nsecsElapsed() / 1e6;
        QStringList s;
        for (int i = 0; i <= MagicSpeller::MagicSpeller_wordSuggestions.ubound(); ++i)
            s << MagicSpeller::MagicSpeller_wordSuggestions(i);
        const qsizetype at = s.indexOf(p.meant);
        first += at == 0;
        five += at >= 0 && at < 5;
        // A miss where the word meant is as near as the first suggestion: the tie went by file order.
        ties += at > 0 && MagicSpeller::EditDistance(p.wrong, p.meant) == MagicSpeller::EditDistance(p.wrong, s[0]);
    }
    double oursTotal = 0;
    for (double v : ours)
        oursTotal += v;
    std::sort(ours.begin(), ours.end());
    const int n = static_cast<int>(pairs.size());

    QStringList wrong;
    for (const Pair& p : pairs)
        wrong << p.wrong;
    // Several runs over the words, each beside a run over none, its start-up: a single pair
    // swings with whatever else the machine does.
    constexpr int hunRuns = 7;
    QList<QStringList> theirs;
    std::vector<double> hunPerWord, hunAlls, hunStarts;
    for (int i = 0; i < hunRuns; ++i) {
        const double start = HunspellRun({});
        QList<QStringList> suggestions;
        const double all = HunspellRun(wrong, &suggestions);
        if (start < 0 || all < 0)
            break;
        if (i == 0)
            theirs = suggestions;
        hunStarts.push_back(start);
        hunAlls.push_back(all);
        hunPerWord.push_back((all - start) / n);
    }
    const double hunAll = hunPerWord.size() == hunRuns ? benchclass::Median(hunAlls) : -1;
    const double hunStart = hunAll < 0 ? -1 : benchclass::Median(hunStarts);
    std::printf("dictionary: %lld words, %lld bytes; open %.2f ms the first time (making the user dictionary), "
                "%.2f ms with it in place (target < 100 ms)\n",
                static_cast<long long>(words.size()), static_cast<long long>(QFile(dict.AbsolutePath()).size()), openMs,
                reopenMs);
    std::printf("misspellings: %d of the %lld in bench/misspellings.txt (the others are words of the list, or the word "
                "meant is not)\n", n, static_cast<long long>(all.size()));
    std::printf("ours:     first suggestion right %.1f%%, right in the first five %.1f%%; %.3f ms per word (median %.3f, "
                "slowest %.3f)\n",
                100.0 * first / n, 100.0 * five / n, oursTotal / n, ours[n / 2], ours.last());
    std::printf("          ours ranks as the rule prescribes, nearest first and ties in the order of the word list: "
                "%d of its %d first-suggestion misses are such ties\n", ties, n - first);
    if (hunAll < 0 || theirs.size() != n) {
        std::printf("hunspell: could not run hunspell -d en_CA -a (install hunspell and hunspell-en-ca)\n");
    } else {
        int hFirst = 0, hFive = 0;
        for (int i = 0; i < n; ++i) {
            const qsizetype at = theirs[i].indexOf(pairs[i].meant);
            hFirst += at == 0;
            hFive += at >= 0 && at < 5;
        }
        const double perWord = benchclass::Median(hunPerWord);
        std::printf("hunspell: first suggestion right %.1f%%, right in the first five %.1f%%; %.3f ms per word (median "
                    "of %d runs of %d, each less the start-up timed beside it; medians %.1f ms and %.1f ms)\n",
                    100.0 * hFirst / n, 100.0 * hFive / n, perWord, hunRuns, n, hunAll, hunStart);
        std::printf("ratio:    hunspell / ours time per word = %.1f (target >= 10)\n", perWord / (oursTotal / n));
    }
    std::printf("memory:   %ld MB peak resident (target < 150 MB)\n", MaxRssMB());
    return 0;
}
