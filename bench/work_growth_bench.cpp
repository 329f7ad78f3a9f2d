// How the time of three steps grows with their size, where ten times the size should cost about
// ten times the time: filling one long line of text (150, 1,500 and 6,000 words), writing new
// files one by one into a folder that fills up (300 and 3,000 files), and checking the students
// of a new class (400 and 4,000). The tests count the work of these steps; here is their time.
// Each figure is the fastest of five runs.
#include "classfolder/newclass.h"
#include "platform/folderitem.h"
#include "platform/graphics.h"
#include "shared/qormod.h"
#include "support/benchclass.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A surface that draws nothing: only its measures are used.
class Measuring : public platform::Graphics {
public:
    int Width() const override { return 612; }
    int Height() const override { return 792; }
    void DrawString(const QString&, double, double, double) override {}
    void DrawLine(double, double, double, double) override {}
    void DrawRect(double, double, double, double) override {}
    void FillRect(double, double, double, double) override {}
    void DrawOval(double, double, double, double) override {}
    void DrawPicture(const QImage&, double, double, double, double) override {}
    void NextPage() override {}
};

// The fastest of five runs of what, in ms; prepare runs untimed before each.
double Fastest(const std::function<void()>& prepare, const std::function<void()>& what)
{
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        prepare();
        QElapsedTimer t;
        t.start();
        what();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

double WrapLine(int words)
{
    QStringList list;
    for (int i = 0; i < words; ++i)
        list << QStringLiteral("w%1").arg(i);
    const QString text = list.join(QLatin1Char(' '));
    Measuring g;
    return Fastest([] {}, [&] { g.WrapLines(text, 1e7); });
}

double WriteNewFiles(int count)
{
    std::unique_ptr<QTemporaryDir> dir;
    return Fastest([&] { dir = std::make_unique<QTemporaryDir>(); },
                   [&] {
                       const platform::FolderItem folder(dir->path());
                       for (int i = 0; i < count; ++i) {
                           QFile file(folder.Child(QStringLiteral("Student%1.stu").arg(i)).AbsolutePath());
                           if (file.open(QIODevice::WriteOnly))
                               file.write("report");
                       }
                   });
}

double CheckClass(const QString& root, int students)
{
    qormod::StudentCount = students;
    for (auto* a : {&qormod::StudentID, &qormod::StudentSurname, &qormod::StudentFirstname, &qormod::StudentUsed,
                    &qormod::StudentGender, &qormod::StudentGrade, &qormod::StudentPEN, &qormod::StudentCBase})
        a->redim(students);
    QList<int> all;
    for (int i = 1; i <= students; ++i) {
        qormod::StudentID(i) = QString::number(10000000 + i);
        qormod::StudentSurname(i) = QStringLiteral("Surname%1").arg(i);
        qormod::StudentFirstname(i) = QStringLiteral("First%1").arg(i);
        qormod::StudentUsed(i) = QStringLiteral("Used%1").arg(i);
        qormod::StudentGender(i) = QStringLiteral("F");
        qormod::StudentGrade(i) = QStringLiteral("5");
        qormod::StudentCBase(i) = QStringLiteral("Base");
        all << i;
    }
    qormod::ClassPath = root + QStringLiteral("/Classes");
    qormod::CommentsPath = root + QStringLiteral("/Comments");
    qormod::QorClass = QStringLiteral("Room");
    const newclass::Build build(newclass::Mode::Clone, newclass::Option::Keep, QStringLiteral("Room2"), QString());
    return Fastest([] {}, [&] {
        if (!build.Check(all).isEmpty())
            std::fprintf(stderr, "the class has problems\n");
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("growth of three steps (fastest of five runs)\n");
    for (const int words : {150, 1500, 6000})
        std::printf("fill one line of %5d words: %8.2f ms\n", words, WrapLine(words));
    for (const int files : {300, 3000})
        std::printf("write %4d new files one by one into one folder: %8.1f ms\n", files, WriteNewFiles(files));
    QTemporaryDir root;
    benchclass::MakeData(root.path(), {1, 1, 1, QString(), QString(), QString(), QStringLiteral("%1 %2")});
    for (const int students : {400, 4000})
        std::printf("check a new class of %4d students: %8.2f ms\n", students, CheckClass(root.path(), students));
    return 0;
}
