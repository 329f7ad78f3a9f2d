// The program's windows on a real X server carry the class its desktop entry names, so that a
// dock shows them under the entry's launcher.
#include "app/install.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
// Last: Xlib's macros (None, Bool, Status) would break the headers after it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The class (the second part of WM_CLASS) of every window at the top of the display.
QStringList WindowClasses(Display* display)
{
    QStringList classes;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Lists just the direct children of the root, so a window that a window manager has put inside
    // a frame would not be found here. A failed query gives an empty list.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return classes;
    for (unsigned int i = 0; i < count; ++i) {
        XClassHint hint {};
        // Zero means the window has no WM_CLASS, and it is skipped. Otherwise both strings belong
        // to the caller, so the unused name is freed too, after the class has been copied.
        if (XGetClassHint(display, children[i], &hint)) {
            classes << QString::fromLocal8Bit(hint.res_class);
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    if (children)
        XFree(children);
    return classes;
}

TEST(DesktopEntry, TheProgramsWindowsCarryTheClassTheEntryNames)
{
    qortest::XServer x;
    if (!x.running())
        GTEST_SKIP() << x.whyNot().toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const install::Report made =
        install::WriteSystemDesktopFiles(QStringLiteral(QOR_PROGRAM_RESOURCES "/Graphics/Qor3Brick02.png"), home.filePath(QStringLiteral("share")));
    ASSERT_TRUE(made.error.isEmpty()) << made.error.toStdString();
    const QString entry = QString::fromUtf8(qortest::readAll(home.filePath(QStringLiteral("share/applications/org.quorlane.Quorlane.desktop"))));
    // The line breaks on both sides make the key match as a whole line: "\nStartupWMClass=abc\n"
    // gives "abc". Without a match the capture is empty, which the next check catches.
    const QString named = QRegularExpression(QStringLiteral("\nStartupWMClass=([^\n]*)\n")).match(entry).captured(1);
    ASSERT_FALSE(named.isEmpty()) << entry.toStdString();

    const QString runtime = home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // If set, this would take precedence over the .config folder under HOME and lead the program
    // out of the temporary home.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // An inherited choice such as offscreen would put no windows on the X server.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QOR_BINARY_DIR "/program/quorlane"), {});
    ASSERT_TRUE(program.waitForStarted(qortest::kPatienceMs));
    // A null name means DISPLAY, which the program also gets through its copy of this environment,
    // so both use the same server.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    QStringList classes;
    // The wait also ends when the program has stopped, so its success alone doesn't prove the
    // class was seen; the check after it does, on the last list taken.
    EXPECT_TRUE(qortest::WaitUntil([&] {
        classes = WindowClasses(display);
        return classes.contains(named) || program.state() == QProcess::NotRunning;
    }));
    EXPECT_TRUE(classes.contains(named)) << classes.join(QLatin1Char(' ')).toStdString();
    XCloseDisplay(display);
    program.kill();
    // Lets the program end before the temporary home and the X server's object are destroyed.
    program.waitForFinished(qortest::kPatienceMs);
}

} // namespace
