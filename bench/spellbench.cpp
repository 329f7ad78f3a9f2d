// Spelling suggestions: 500 misspellings made from the word list (fixed seed, one random
// edit each, words longer than four letters) checked and given suggestions by our checker
// and by "hunspell -d en_CA -a", in the same run; also the time to open the dictionary and
// the memory the program holds.
#include "platform/folderitem.h"
#include "text/magicspeller.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {

QStringList WordList()
{
    QFile in(QStringLiteral(QOR_WORD_LIST));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString Misspell(const QString& word, std::mt19937& rng)
{
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> at(0, static_cast<int>(word.size()) - 1);
    QString w = word;
    const int i = at(rng);
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: w.insert(i, QChar(letter(rng))); break;
    case 1: w.remove(i, 1); break;
    case 2: w[i] = QChar(letter(rng)); break;
    default:
        if (i + 1 < w.size())
            std::swap(w[i], w[i + 1]);
        else
            w[i] = QChar(letter(rng));
    }
    return w;
}

// Wall time of one hunspell run over the words, in milliseconds; -1 when it cannot run.
double HunspellRun(const QStringList& words)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), QStringLiteral("en_CA"), QStringLiteral("-a")});
    if (!p.waitForStarted())
        return -1;
    p.write((words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? ms : -1;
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

    std::mt19937 rng(19);
    std::uniform_int_distribution<qsizetype> pick(0, words.size() - 1);
    QStringList misspelt;
    while (misspelt.size() < 500) {
        const QString w = words[pick(rng)];
        if (w.size() <= 4)
            continue;
        const QString bad = Misspell(w, rng);
        if (MagicSpeller::wordSpelledWrong(bad) && !misspelt.contains(bad))
            misspelt << bad;
    }
    // Opening the lists happens on first use: start from a fresh open so that it is counted.
    // This open finds the user dictionary in place, as every start-up after the first does.
    open.restart();
    MagicSpeller::MagicSpeller_initialize(dict);
    const double reopenMs = open.nsecsElapsed() / 1e6;
    MagicSpeller::MagicSpeller_maxSuggestions = 7;

    QList<double> ours;
    int withSuggestions = 0;
    for (const QString& w : misspelt) {
        QElapsedTimer t;
        t.start();
        if (MagicSpeller::wordSpelledWrong(w))
            MagicSpeller::getSuggestions(w);
        ours << t.nsecsElapsed() / 1e6;
        withSuggestions += MagicSpeller::MagicSpeller_wordSuggestions.ubound() >= 0;
    }
    double oursTotal = 0;
    for (double v : ours)
        oursTotal += v;
    std::sort(ours.begin(), ours.end());

    const double hunStart = HunspellRun({});
    const double hunAll = HunspellRun(misspelt);
    std::printf("dictionary: %lld words, %lld bytes; open %.2f ms the first time (making the user dictionary), "
                "%.2f ms with it in place (target < 100 ms)\n",
                static_cast<long long>(words.size()), static_cast<long long>(QFile(dict.AbsolutePath()).size()), openMs,
                reopenMs);
    std::printf("ours:     %.3f ms per word (median %.3f, slowest %.3f), %d of 500 with suggestions\n",
                oursTotal / 500, ours[250], ours.last(), withSuggestions);
    if (hunAll < 0) {
        std::printf("hunspell: could not run hunspell -d en_CA -a (install hunspell and hunspell-en-ca)\n");
    } else {
        const double perWord = (hunAll - hunStart) / 500;
        std::printf("hunspell: %.3f ms per word (run of 500 %.1f ms less its start-up %.1f ms)\n", perWord, hunAll, hunStart);
        std::printf("ratio:    hunspell / ours = %.1f (target >= 10)\n", perWord / (oursTotal / 500));
    }
    std::printf("memory:   %ld MB peak resident (target < 150 MB)\n", MaxRssMB());
    return 0;
}
