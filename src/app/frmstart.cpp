#include "app/frmstart.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "app/datafolder.h"
#include "app/frmexcalibur.h"
#include "app/menubars.h"
#include "app/pictures.h"
#include "classfolder/datafolderrows.h"
#include "classfolder/frmsr1.h"
#include "commentbase/frmcb1.h"
#include "overview/frmover.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/anchors.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "settings/frmpw.h"
#include "settings/frmutilities.h"
#include "settings/printprefs.h"
#include "settings/qorini.h"
#include "settings/settingsfiles.h"
#include "services/screen/displayoverlord.h"
#include "services/screen/frmcapturewindow.h"
#include "services/update/downloads.h"
#include "services/update/selfupdater.h"
#include "services/update/versions.h"
#include "shared/qormod.h"
#include "text/magicspeller.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

using platform::FolderItem;

namespace {

const QString kStartTitle = QStringLiteral("Quorlane");
const QString kUpdatesCaption = QStringLiteral("Check For Online Updates");

} // namespace

QStringList frmstart::AlderbrookSchools()
{
    return {
        QStringLiteral("Alderbrook Elementary"),   QStringLiteral("Birch Hollow Elementary"),
        QStringLiteral("Cedar Ridge Elementary"),  QStringLiteral("Dunmore Elementary"),
        QStringLiteral("Eastgate Elementary"),     QStringLiteral("Fairview Elementary"),
        QStringLiteral("Glenwood Elementary"),     QStringLiteral("Harbourside Elementary"),
        QStringLiteral("Ironwood Elementary"),     QStringLiteral("Juniper Park Elementary"),
        QStringLiteral("Kingsley Elementary"),     QStringLiteral("Lakeview Elementary"),
        QStringLiteral("Maple Grove Elementary"),  QStringLiteral("Northfield Elementary"),
        QStringLiteral("Oak Valley Elementary"),
    };
}

frmstart::frmstart()
{
    // The logo, which the start-up puts up before the window shows, is read while the window
    // is built.
    PrefetchQor3Brick02();
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_EnableMenuItems();
    Event_Open();
}

void frmstart::Layout()
{
    MenuBar1::instance().Install(*this);
    setWindowTitle(kStartTitle);
    setMinimumSize(64, 64);
    resize(730, 560 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmstart::CreateControls()
{
    _CreateControls0();
}

void frmstart::_CreateControls0()
{
    auto* content = new QWidget(this);
    content->resize(730, 560);
    setCentralWidget(content);
    const QString helvetica = QStringLiteral("Helvetica");

    lblversion = new QLabel(QStringLiteral("... checking for updates ..."), content);
    lblversion->setGeometry(32, 45, 364, 24);
    lblversion->setFont(platform::DesignFont(QStringLiteral("Arial"), 20));

    picQor = new QLabel(content);
    picQor->setGeometry(50, 94, 328, 360);
    picQor->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto bevel = [&](const QString& caption, int left, int top, int width, int height, int size) {
        auto* button = new QPushButton(caption, content);
        button->setGeometry(left, top, width, height);
        button->setFont(platform::DesignFont(helvetica, size));
        // Tab reaches it; a click leaves the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setEnabled(false);
        return button;
    };
    cmdCBase = bevel(QStringLiteral("Comment Bases"), 437, 141, 220, 49, 18);
    cmdReports = bevel(QStringLiteral("Student Reports"), 437, 189, 220, 49, 18);
    cmdOverviews = bevel(QStringLiteral("Overviews"), 437, 237, 220, 49, 18);
    cmdOverviews->setVisible(false);
    cmdUtilities = bevel(QStringLiteral("Utilities"), 437, 339, 220, 25, 12);
    cmdAbout = bevel(QStringLiteral("About"), 437, 387, 220, 25, 12);
    cmdQuit = bevel(QStringLiteral("Quit"), 437, 411, 220, 25, 12);
    cmdQuit->setEnabled(true);

    lblCorvant = new QLabel(QStringLiteral("Quorlane Learning Systems"), content);
    lblCorvant->setGeometry(461, 543, 171, 16);
    lblCorvant->setFont(platform::DesignFont(helvetica, 10));

    fraAlderbrookSchool = new QGroupBox(
        QStringLiteral("Alderbrook Schools: Select your Alderbrook School from the list below"), content);
    fraAlderbrookSchool->setGeometry(400, 456, 320, 53);
    fraAlderbrookSchool->setFont(platform::DesignFont(helvetica, 10));
    fraAlderbrookSchool->setVisible(false);
    cboAlderbrook = new QComboBox(fraAlderbrookSchool);
    cboAlderbrook->setGeometry(410 - 400, 476 - 456, 300, 20);
    cboAlderbrook->setFont(platform::DesignFont(helvetica, 12));

    cmdUpdates = bevel(kUpdatesCaption, 20, 524, 386, 25, 12);
    cmdUpdates->setFont(platform::DesignFont(helvetica, 12, true));
    cmdTutorials = bevel(QStringLiteral("Go To Online Video Tutorials"), 437, 363, 220, 25, 12);

    lblRestore = new QLabel(QStringLiteral("(Press Ctrl+W to restore default screen resolution)"), content);
    lblRestore->setGeometry(76, 73, 280, 13);
    lblRestore->setFont(platform::DesignFont(helvetica, 10));
    lblRestore->setVisible(false);

    // Tab goes down the button column as it reads, then to the school chooser and the line below.
    QWidget* previous = cmdCBase;
    for (QWidget* next : std::initializer_list<QWidget*>{cmdReports, cmdOverviews, cmdUtilities, cmdTutorials, cmdAbout,
                                                         cmdQuit, cboAlderbrook, cmdUpdates}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // The button column and the school chooser stretch with the window; the lower line keeps
    // to the bottom edge.
    auto* anchors = new platform::Anchors(content);
    using A = platform::Anchors;
    for (QPushButton* button : {cmdCBase, cmdReports, cmdOverviews, cmdUtilities, cmdTutorials, cmdAbout, cmdQuit})
        anchors->add(button, A::Left | A::Top | A::Right);
    anchors->add(fraAlderbrookSchool, A::Left | A::Right | A::Bottom);
    anchors->add(cmdUpdates, A::Left | A::Bottom);
    anchors->add(lblCorvant, A::Left | A::Bottom);
    auto* frameAnchors = new platform::Anchors(fraAlderbrookSchool);
    frameAnchors->add(cboAlderbrook, A::Left | A::Top | A::Right);
    anchors->KeepUsable(this);

    connect(cmdCBase, &QPushButton::clicked, this, platform::guarded([this] { cmdCBase_Action(); }));
    connect(cmdReports, &QPushButton::clicked, this, platform::guarded([this] { cmdReports_Action(); }));
    connect(cmdOverviews, &QPushButton::clicked, this, platform::guarded([this] { cmdOverviews_Action(); }));
    connect(cmdUtilities, &QPushButton::clicked, this, platform::guarded([this] { cmdUtilities_Action(); }));
    connect(cmdAbout, &QPushButton::clicked, this, platform::guarded([this] { cmdAbout_Action(); }));
    connect(cmdQuit, &QPushButton::clicked, this, platform::guarded([this] { cmdQuit_Action(); }));
    connect(cmdUpdates, &QPushButton::clicked, this, platform::guarded([this] { cmdUpdates_Action(); }));
    connect(cmdTutorials, &QPushButton::clicked, this, platform::guarded([this] { cmdTutorials_Action(); }));
    connect(cboAlderbrook, &QComboBox::currentIndexChanged, this,
            platform::guarded([this](int) { cboAlderbrook_Change(); }));
}

// ---- Start-up

void frmstart::Event_Open()
{
    try {
        // 1. Logo.
        picQor->setPixmap(Qor3Brick02());

        // 2. Text constants.
        qormod::Qleft = QString(QChar(0x201C));
        qormod::Qright = QString(QChar(0x201D));
        qormod::BULLET = QString(QChar(0x00B7));
        qormod::BigBULLET = QString(QChar(0x2022));
        qormod::SEP = QStringLiteral("/");

        // 3. Program folder, in its real letter case.
        qormod::QorPath = platform::ProgramFolder().AbsolutePath();
        if (!qormod::QorPath.endsWith(qormod::SEP))
            qormod::QorPath += qormod::SEP;
        const FolderItem program(qormod::QorPath);
        // Before anything is written: who besides the teacher may read it.
        app::ReadDataReaders();

        // 4. A complete program folder, or nothing else happens.
        if (!program.Child(QStringLiteral("Graphics")).Exists()) {
            platform::MsgBox(QStringLiteral("WARNING: Quorlane is not located in a full Quorlane folder.  You may need "
                                            "to drag your Quorlane program icon into your Quorlane folder.\n\n"
                                            "Quorlane will shut down now."));
            app::Quit(1);
            return;
        }

        // 5. Version, and the installation's update host and key.
        qormod::version = app::ShortVersion();
        update::ReadUpdateSettings();

        // 6. Preferences folder: prepared on a first run, repaired when its settings file has grown.
        FolderItem prefs = platform::PreferencesFolder().Child(QStringLiteral("Quorlane4"));
        if (!prefs.Exists() || prefs.Count() == 0 || !prefs.Child(QStringLiteral("Qor.ini")).Exists()) {
            newTeacher = true;
            qormod::MakeNewTeachersSettings();
        } else if (prefs.Child(QStringLiteral("Qor.ini")).Length() > 100000) {
            platform::MsgBox(QStringLiteral("Quorlane has had to re-set its preferences file.  You may find that some "
                                            "default settings have changed."));
            FolderItem oversized = prefs.Child(QStringLiteral("Qor.ini"));
            oversized.Delete();
            qormod::CopySchoolsQorIni();
        }

        // 7. Build date, without the time.
        qormod::Qordate = platform::NthField(app::BuildDate(), QStringLiteral(" "), 1);

        // 8. Run state; the volumes are counted in FinishOpen.
        qormod::Passed = 0;

        // 9. Default data paths.
        qormod::DefClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::DefCommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::DefOverPath = qormod::QorPath + QStringLiteral("Overview");
        qormod::DefTextPath = qormod::QorPath + QStringLiteral("text");
        qormod::DefClistPath = qormod::QorPath + QStringLiteral("CList");
        qormod::DefaultPSRSaveDrive = qormod::Floppy;

        // 10. Settings.
        qormod::QoriniGetItems();

        // 11. Start-up update check, once per run of the program.
        qormod::AutoCheckforUpdate = qormod::QorProfile->AutoUpdateCheck;
        firstStart = !update::SUGlobals().startUpStepsDone;
        update::SUGlobals().startUpStepsDone = true;
        // The update host is asked beside the window once it has painted (StartOnline), so
        // nothing here waits for it.
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": Open"), e);
        return;
    }
    FinishOpen();
}

void frmstart::FinishOpen()
{
    try {
        const FolderItem program(qormod::QorPath);
        qormod::numvolumes = platform::VolumeCount();

        // 11, the check itself, and 13, the updater check that follows its answer, run beside
        // the window once its buttons are enabled (StartOnline).

        // 12. A stale updater archive goes in every case, before an updater is fetched.
        if (FolderItem stale = qormod::ProgramFile(program, QStringLiteral("Qor4Updater.zip")); stale.Exists())
            stale.Delete();

        // 14. Print preferences.
        qormod::loadprefs();
        qormod::PrintFormat = qormod::defprintformat;

        // 15. Data folders; working files of saves and unpacks cut short in the last run go
        // once the window has painted: with much data the walk takes a while.
        // Made again later in the run, the window leaves the data paths as the teacher set them.
        if (!firstStart) {
            qormod::makefolder(qormod::QorPath);
        } else if (!FindDataFolders()) {
            StopStartUp();
            app::Quit(0);
            return;
        }
        leftoversDue = firstStart;

        // 16. Version label.
        lblversion->setText(QStringLiteral("v") + qormod::version + QStringLiteral(" for Linux"));

        // 17. Master password, kept in its stored form.
        qormod::QorPW = qormod::QorProfile->PW;

        // 18. Fenmark logo name.
        if (firstStart)
            qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");

        // 19. Overviews.
        cmdOverviews->setVisible(true);

        // 20. District settings.
        if (platform::SameText(qormod::District, QStringLiteral("fenmark"))) {
            cmdOverviews->setVisible(false);
            // Fetched beside the window, after the updater check.
            fenmarkDue = firstStart
                         && !qormod::ProgramFile(program.Child(QStringLiteral("Graphics")), qormod::FenmarkLogo).Exists();
        } else if (platform::SameText(qormod::District, QStringLiteral("westhaven"))) {
            if (qormod::SchoolFile(QStringLiteral("eSISATTEND.dat")).Exists()) {
                qormod::eSISAttendance = true;
                qormod::TurboAttendance = false;
            } else {
                qormod::eSISAttendance = false;
                qormod::TurboAttendance = qormod::SchoolFile(QStringLiteral("Attlabel.dat")).Exists();
            }
        }

        // 21. School chooser.
        qormod::AlderbrookSchoolID = qormod::QorProfile->AlderbrookSchoolID;
        if (platform::SameText(qormod::District, QStringLiteral("alderbrook"))) {
            fraAlderbrookSchool->setVisible(true);
            {
                const QSignalBlocker quiet(cboAlderbrook);
                cboAlderbrook->clear();
                cboAlderbrook->addItems(AlderbrookSchools());
                cboAlderbrook->setCurrentIndex(-1);
            }
            // A saved row outside the list selects none, and nothing is saved.
            if (qormod::AlderbrookSchoolID >= 0 && qormod::AlderbrookSchoolID < cboAlderbrook->count())
                cboAlderbrook->setCurrentIndex(qormod::AlderbrookSchoolID);
            qormod::AlderbrookSchool = cboAlderbrook->currentText();
        }

        // 22. Spell checker.
        qormod::Dict = update::DictionaryFile(program);
        if (qormod::Dict.Exists()) {
            // Reading the dictionary need not hold up the first window: see paintEvent.
            spellerDue = true;
        } else {
            platform::MsgBox(QStringLiteral("Quorlane can't find its dictionary file.  Make sure it is in your Quorlane "
                                            "folder.\n\nClick on Utilities to download the dictionary file from ")
                             + app::MakerHost()
                             + QStringLiteral("\n\nWithout a dictionary file, spellchecking will be disabled."));
            qormod::Excalibur = false;
        }

        // 23. Backups.
        qormod::BackupsEnabled = qormod::QorProfile->BackupsEnabled;

        // 24, 25. The version line at full size.
        lblversion->setFont(platform::DesignFont(QStringLiteral("Arial"), 30));

        // 26. Buttons; the first holds the focus, so the teacher sees where the keyboard is.
        for (QPushButton* button : {cmdCBase, cmdReports, cmdOverviews, cmdUpdates, cmdTutorials, cmdUtilities, cmdAbout})
            button->setEnabled(true);
        cmdCBase->setFocus();

        // The teacher need not wait for the update host: it is asked beside the window, once
        // the sweep of leftovers after the first paint is done with the folders it fetches into.
        onlineDue = firstStart && (qormod::AutoCheckforUpdate || fenmarkDue);
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": Open"), e);
    }
}

void frmstart::UpdaterCheck()
{
    const FolderItem folder = qormod::WritableProgramFolder();
    const QString installed = update::InstalledUpdaterVersion();
    QString offered;
    // The list as the get brought it: a window opened meanwhile may have fetched or removed it.
    if (listRead.found) {
        // Only the updater's own line offers a version; without it none is offered.
        if (const auto& line = listRead.updater)
            offered = line->version;
        FolderItem app = folder.Child(QStringLiteral("Qor4Updater.app"));
        if (update::VersionNewer(offered, installed) && app.Exists())
            qormod::DeleteFolder(app.AbsolutePath(), folder.AbsolutePath());
    }
    if (!folder.Child(QStringLiteral("Qor4Updater.app")).Exists())
        AutoUpdateUpdater(offered);
    else
        FenmarkStep();
}

void frmstart::StartOnline()
{
    onlineDue = true;
    // Quitting from another window ends the gets too: no thread outlives the program.
    quitHook = connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { StopStartUp(); });
    if (qormod::AutoCheckforUpdate)
        AutoUpdateCheck();
    else
        FenmarkStep();
}

void frmstart::WhenFree(std::function<void()> step)
{
    whenFree = std::move(step);
    RunWhenFree();
}

void frmstart::RunWhenFree()
{
    // A message of the online steps never comes over another window or dialog: it waits until
    // the teacher is back at this one.
    if (!whenFree || quitting || !isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    const std::function<void()> step = std::move(whenFree);
    whenFree = nullptr;
    try {
        step();
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": Open"), e);
        OnlineDone();
    }
}

bool frmstart::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    const QEvent::Type type = event->type();
    if (whenFree && (type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::WindowUnblocked))
        QTimer::singleShot(0, this, platform::guarded([this] { RunWhenFree(); }));
    return handled;
}

void frmstart::FenmarkStep()
{
    if (fenmarkDue && !quitting) {
        fenmarkDue = false;
        AutoUpdateFenmarkGFX();
    } else {
        OnlineDone();
    }
}

void frmstart::OnlineDone()
{
    onlineDue = false;
    fenmarkDue = false;
    disconnect(quitHook);
}

void frmstart::AutoUpdateCheck()
{
    try {
        update::SUGlobals().SUThisAppsCode = QStringLiteral("QOR4OSX");
        const FolderItem versions = update::VersionsListFile();
        if (versions.Exists())
            QFile::remove(versions.AbsolutePath());
        // The get runs beside the window, whose buttons the teacher may use meanwhile.
        auto fetched = std::make_shared<update::Fetched>(update::Fetched::NotDownloaded);
        platform::StartGet(
            SUbeside,
            [host = update::UpdateSettings(), versions, fetched](platform::HTTPSocket& socket) {
                *fetched = update::FetchVersionsList(socket, host, versions, 3);
            },
            [this, versions, fetched](const platform::GetEnded& ended) {
                listRead = {};
                if (!ended.thrown && *fetched == update::Fetched::Done && versions.Exists())
                    listRead = {true, update::FindVersionLine(versions, QStringLiteral("QOR4OSX")),
                                update::FindVersionLine(versions, QStringLiteral("QOR4UPD"))};
                WhenFree([this, fetched, ended] {
                    try {
                        ended.Rethrow();
                    } catch (const std::exception& e) {
                        qormod::ShowError(kStartTitle + QStringLiteral(": open"), e);
                        *fetched = update::Fetched::NotDownloaded;
                    }
                    CheckAnswered(*fetched, ended.socket);
                });
            });
        return;
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": open"), e);
    }
    CheckAnswered(update::Fetched::NotDownloaded, platform::HTTPSocket());
}

void frmstart::CheckAnswered(update::Fetched fetched, const platform::HTTPSocket& socket)
{
    try {
        if (fetched == update::Fetched::Done) {
            SUdownloadComplete(socket);
        } else {
            cmdUpdates->setText(QStringLiteral("Unable to check for updates"));
            NoNetwork = true;
            // Not a network fault, and no retry mends it: whoever set the host must hear of it.
            if (fetched == update::Fetched::NotSecure)
                platform::MsgBox(update::FailureMessage(fetched, socket, QStringLiteral("list of updates"), QString()));
        }
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": open"), e);
    }
    // 13. Updater check; where the administrator updates the program, no updater is fetched.
    if (!quitting && !NoNetwork && qormod::AutoCheckforUpdate && firstStart && !update::AdministratorUpdates())
        UpdaterCheck();
    else
        FenmarkStep();
}

void frmstart::SUdownloadComplete(const platform::HTTPSocket& socket)
{
    if (listRead.found) {
        // A list without the program's line offers nothing. The line is the program's, whatever
        // an update window opened before this answer set for its own download.
        if (const auto& line = listRead.line)
            SUResult(line->version, line->info);
        else
            SUResult(QString(), QString());
    } else {
        platform::MsgBox(QStringLiteral("Unable to download MACversions file:  Error ")
                         + QString::number(socket.HTTPStatusCode()));
    }
    qormod::anon = 0;
}

void frmstart::SUResult(const QString& version, const QString& info)
{
    try {
        QFont font = cmdUpdates->font();
        if (update::VersionNewer(version, qormod::version)) {
            font.setBold(true);
            cmdUpdates->setFont(font);
            cmdUpdates->setText(QStringLiteral("An update to version ") + version + QStringLiteral(" is available - Click here"));
            if (info.contains(QStringLiteral("MANDATORY"), Qt::CaseInsensitive))
                platform::MsgBox(QStringLiteral("A MANDATORY update to version ") + version + QStringLiteral(" is available.  ")
                                 + (update::AdministratorUpdates()
                                        ? update::AdministratorUpdatesText(QString())
                                              + QStringLiteral("  Please tell your administrator about it now.")
                                        : QStringLiteral("Please download it now and update your Quorlane program.")));
        } else {
            font.setBold(false);
            cmdUpdates->setFont(font);
        }
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": SUResult"), e);
    }
}

void frmstart::AutoUpdateUpdater(const QString& offeredVersion)
{
    // What the job hands back: the outcome and what it has to tell.
    struct Fetch {
        update::Fetched fetched = update::Fetched::NotDownloaded;
        QStringList told;
    };
    const auto answered = [this, offeredVersion](const Fetch& fetch, const platform::GetEnded& ended) {
        try {
            ended.Rethrow();
            for (const QString& message : fetch.told)
                platform::MsgBox(message);
            if (fetch.fetched != update::Fetched::Done) {
                platform::MsgBox(update::FailureMessage(fetch.fetched, ended.socket, QStringLiteral("updater file"),
                                                        QStringLiteral("run Quorlane again")));
            } else {
                platform::MsgBox(QStringLiteral("Quorlane has downloaded  a new updater file."));
                update::WriteUpdaterVersion(offeredVersion);
            }
        } catch (const std::exception& e) {
            qormod::ShowError(kStartTitle + QStringLiteral(": AutoUpdateUpdater"), e);
        }
        FenmarkStep();
    };
    try {
        qormod::anon = -1;
        const FolderItem folder = qormod::WritableProgramFolder();
        auto fetch = std::make_shared<Fetch>();
        platform::StartGet(
            SUbeside,
            [host = update::UpdateSettings(), folder, fetch](platform::HTTPSocket& socket) {
                fetch->fetched = update::FetchUpdater(socket, host, folder, fetch->told);
            },
            [this, fetch, answered](const platform::GetEnded& ended) {
                WhenFree([fetch, answered, ended] { answered(*fetch, ended); });
            });
        return;
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": AutoUpdateUpdater"), e);
    }
    FenmarkStep();
}

void frmstart::AutoUpdateFenmarkGFX()
{
    try {
        const FolderItem graphics = qormod::WritableFolderFor(FolderItem(qormod::QorPath).Child(QStringLiteral("Graphics")));
        const FolderItem target = graphics.Child(QStringLiteral("Fenmarklogo.pct"));
        qormod::anon = -1;
        auto fetched = std::make_shared<update::Fetched>(update::Fetched::NotDownloaded);
        platform::StartGet(
            SUbeside,
            [host = update::UpdateSettings(), target, fetched](platform::HTTPSocket& socket) {
                *fetched = update::FetchUnsigned(socket, host, QStringLiteral("FenmarkSD3a.pct"), target, 10);
            },
            [this, target, fetched](const platform::GetEnded& ended) {
                WhenFree([this, target, fetched, ended] {
                    FenmarkAnswered(target, *fetched, ended);
                    OnlineDone();
                });
            });
        return;
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": AutoUpdateFenmarkGFX"), e);
    }
    OnlineDone();
}

void frmstart::FenmarkAnswered(FolderItem target, update::Fetched fetched, const platform::GetEnded& ended)
{
    try {
        ended.Rethrow();
        if (fetched == update::Fetched::Done) {
            qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
            target.Rename(qormod::FenmarkLogo);
            platform::MsgBox(QStringLiteral("Quorlane has downloaded the new Fenmark logo file for use on 2009-2010 reports."));
        } else {
            platform::MsgBox(update::FailureMessage(fetched, ended.socket,
                                                    QStringLiteral("new Fenmark logo file"),
                                                    QStringLiteral("run Quorlane again")));
            qormod::FenmarkLogo = QStringLiteral("FenmarkSD3.pct");
            if (target.Exists())
                target.Rename(QStringLiteral("xxx.pct"));
        }
    } catch (const std::exception& e) {
        qormod::ShowError(kStartTitle + QStringLiteral(": AutoUpdateFenmarkGFX"), e);
    }
}

void frmstart::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (!painted) {
        painted = true;
        // After this paint is on the screen.
        QTimer::singleShot(0, this, platform::guarded([this] { AfterFirstPaint(); }));
    }
}

void frmstart::AfterFirstPaint()
{
    // Quitting meanwhile leaves the rest undone.
    const bool leftovers = leftoversDue && !quitting;
    leftoversDue = false;
    // The spelling dictionary, which no paint needs, is read beside the window; the spell
    // checker is set up on this thread once it is in, so no click waits for the read.
    if (spellerDue && !quitting)
        MagicSpeller::PrefetchDatabase(qormod::Dict, [self = QPointer<frmstart>(this)] {
            if (self)
                platform::guarded([&self] { self->InitializeSpeller(); })();
        });
    else
        spellerDue = false;
    if (leftovers) {
        platform::RemoveLeftovers(FolderItem(qormod::QorPath));
        for (const QString& root : app::DataRootsElsewhere())
            platform::RemoveLeftovers(FolderItem(root));
        platform::RemoveLeftovers(platform::PreferencesFolder().Child(QStringLiteral("Quorlane4")));
    }
    if (onlineDue && !quitting)
        StartOnline();
}

bool frmstart::FindDataFolders()
{
    const FolderItem program(qormod::QorPath);
    const QString kept = app::KeptDataFolder();
    const QString schoolLine = app::SchoolDataFolderLine();
    // A folder chosen in place of the school's serves this session alone: the school's is hers
    // (what the school backs up and sees), so the next start looks for it again.
    const QString tell = QStringLiteral("\n\nPlease tell your school's administrator.");
    const QString meanwhile = QStringLiteral("\n\nChoose a folder to work in meanwhile. Quorlane will use it until you quit, and will look for your "
                                             "school's folder again at the next start; what you make meanwhile stays in "
                                             "the folder you choose.");
    bool forThisSession = false;
    QString why;
    if (!kept.isEmpty()) {
        // Named before her first start (quorlane --set-setting 'DataFolder=...'), it is made then.
        if (app::UseDataFolder(FolderItem(kept), newTeacher))
            return true;
        // Nothing is made in its place: the folder may come back with the drive that holds it.
        why = QStringLiteral("Quorlane cannot reach, or cannot write in, the folder that holds your classes and comment bases:\n\n") + kept;
        if (!schoolLine.isEmpty() && app::FolderFor(schoolLine) == kept) {
            forThisSession = true;
            why += QStringLiteral("\n\nIt is the folder your school named for you, perhaps on a network drive that is not "
                                  "connected. Nothing in it has been changed.")
                   + tell + meanwhile;
        } else {
            why += QStringLiteral("\n\nIf it is on a drive that is not connected, connect the drive and choose the folder "
                                  "again; if it is on your school's network, please tell your school's administrator. "
                                  "Nothing in it has been changed.");
        }
    } else if (const QString& line = schoolLine; !line.isEmpty()) {
        // The folder the school names for each teacher is made at the teacher's first start and
        // kept as the teacher's: a later start never makes it again in place of one not reached.
        const QString school = app::FolderFor(line);
        forThisSession = true;
        if (!app::NamesEachTeachersFolder(line)) {
            // Never shared without a word: the first teacher would own it, and the others read hers.
            why = QStringLiteral("Your school names one folder for the classes and comment bases of every teacher:\n\n")
                  + school
                  + QStringLiteral("\n\nQuorlane keeps each teacher's in a folder of that teacher's own, so it does not use "
                                   "this one. Please tell your school's administrator: the first line of ")
                  + qormod::SchoolFile(QStringLiteral("DataFolder.txt")).AbsolutePath()
                  + QStringLiteral(" should name a folder for each teacher, with %u for the teacher's account name, such "
                                   "as /srv/classes/%u.")
                  + meanwhile;
        } else if (!school.isEmpty() && platform::BelongsToAnother(school)) {
            why = QStringLiteral("The folder your school named for your classes and comment bases belongs to another "
                                 "account:\n\n")
                  + school + tell + meanwhile;
        } else if (!school.isEmpty() && app::UseDataFolder(FolderItem(school), true)) {
            app::KeepDataFolder(school);
            return true;
        } else {
            why = QStringLiteral("Quorlane cannot make, or cannot write in, the folder your school named for your classes "
                                 "and comment bases:\n\n")
                  + (school.isEmpty() ? line : school) + tell + meanwhile;
        }
    } else if (platform::CanWriteIn(program)) {
        qormod::makefolder(qormod::QorPath);
        return true;
    } else {
        why = QStringLiteral("Quorlane cannot save your classes and comment bases in its program folder, which you "
                             "are not allowed to change:\n\n")
              + program.AbsolutePath()
              + QStringLiteral("\n\nChoose a folder of yours for them. Quorlane will use it from now on.");
    }
    for (;;) {
        platform::MessageDialog question;
        question.icon = platform::MessageDialog::Icon::Caution;
        question.title = QStringLiteral("Quorlane - Choose a Folder for Your Data");
        question.message = why;
        question.actionCaption = QStringLiteral("Choose Folder...");
        question.cancelCaption = QStringLiteral("Quit");
        question.cancelVisible = true;
        if (question.ShowModal(this) != platform::MessageDialog::Button::Action)
            return false;
        bool failed = false;
        // Opened in the home folder: the program folder is the one that cannot be written.
        const FolderItem root = PickDataTree(this, QStringLiteral("Classes"), QStringLiteral("Quorlane - Not a Quorlane4 folder"),
                                             QStringLiteral("Create folder"), failed, FolderItem(QDir::homePath()));
        if (root.IsNull() && !failed)
            continue;
        if (failed || !app::UseDataFolder(root)) {
            platform::MsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
            continue;
        }
        if (!forThisSession && !app::KeepDataFolder(root.AbsolutePath()))
            platform::MsgBox(QStringLiteral("Quorlane cannot note the folder in its settings folder, so it will ask again "
                                            "at the next start:\n\n")
                             + qormod::SettingsFolder().AbsolutePath());
        return true;
    }
}

void frmstart::InitializeSpeller()
{
    if (!spellerDue || quitting)
        return;
    spellerDue = false;
    MagicSpeller::MagicSpeller_initialize(qormod::Dict);
    MagicSpeller::MagicSpeller_maxSuggestions = 7;
    MagicSpeller::gDisableInlineChecking = !qormod::QorProfile->AutoCorrect;
    MagicSpeller::gAudibleFeedback = qormod::QorProfile->AutoCorrect;
    qormod::Excalibur = true;
}

// ---- Buttons

void frmstart::ResetUpdatesCaption()
{
    cmdUpdates->setText(kUpdatesCaption);
}

bool frmstart::PassGate()
{
    if (!qormod::QorPW.isEmpty() && qormod::Passed == 0)
        Check_Pass();
    return qormod::QorPW.isEmpty() || qormod::Passed != 0;
}

void frmstart::Check_Pass()
{
    qormod::Pass = 3;
    platform::ShowModal(*frmPW::instance());
    if (qormod::Pass == 1)
        qormod::Passed = 1;
    else
        platform::MsgBox(QStringLiteral("Unsuccessful password entry."));
}

void frmstart::ResetTopicArrays()
{
    qormod::TopicCountMax = 20;
    qormod::Stopic.redim(20);
    qormod::StopicFile.redim(20);
    qormod::StopicSeq.redim(20);
    qormod::StopicCount.redim(20);
    qormod::STOPICPRINT.redim(20);
}

void frmstart::cmdCBase_Action()
{
    ResetUpdatesCaption();
    if (!PassGate())
        return;
    ResetTopicArrays();
    frmCB1::instance()->show();
    hide();
}

void frmstart::cmdReports_Action()
{
    ResetUpdatesCaption();
    if (!PassGate())
        return;
    qormod::DefaultClass.clear();
    ResetTopicArrays();
    frmSR1::instance()->show();
    hide();
}

void frmstart::cmdOverviews_Action()
{
    ResetUpdatesCaption();
    if (!PassGate())
        return;
    frmOver::instance()->show();
    hide();
}

void frmstart::cmdUtilities_Action()
{
    ResetUpdatesCaption();
    if (!PassGate())
        return;
    platform::ShowModal(*frmUtilities::instance());
}

void frmstart::cmdAbout_Action()
{
    ResetUpdatesCaption();
    platform::ShowModal(*frmExcalibur::instance());
}

void frmstart::cmdTutorials_Action()
{
    ResetUpdatesCaption();
    app::OpenMakersPage(QStringLiteral("/vt/qvt.htm"));
}

void frmstart::cmdQuit_Action()
{
    StopStartUp();
    qormod::QoriniSaveItems();
    if (FolderItem versions = update::VersionsListFile(); versions.Exists())
        versions.Delete();
    app::Quit(0);
}

void frmstart::cboAlderbrook_Change()
{
    qormod::AlderbrookSchoolID = cboAlderbrook->currentIndex();
    qormod::AlderbrookSchool = cboAlderbrook->currentText();
    qormod::QorProfile->AlderbrookSchoolID = qormod::AlderbrookSchoolID;
    qormod::QoriniSaveItems();
}

void frmstart::cmdUpdates_Action()
{
    ResetUpdatesCaption();
    qormod::anon = 0;
    platform::ShowModal(*new SelfUpdater(this));
}

// ---- Menus

QAction* frmstart::mScreen() const { return FindMenuItem(*this, QStringLiteral("mScreen")); }
QAction* frmstart::FileRestoreScreen() const { return FindMenuItem(*this, QStringLiteral("FileRestoreScreen")); }
QAction* frmstart::FileScreenResolution() const { return FindMenuItem(*this, QStringLiteral("FileScreenResolution")); }
QAction* frmstart::EditMenu() const { return FindMenuItem(*this, QStringLiteral("EditMenu")); }
QAction* frmstart::EditSelectAll() const { return FindMenuItem(*this, QStringLiteral("EditSelectAll")); }
QAction* frmstart::UntitledMenu0() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu0")); }
QAction* frmstart::EditClear() const { return FindMenuItem(*this, QStringLiteral("EditClear")); }
QAction* frmstart::EditPaste() const { return FindMenuItem(*this, QStringLiteral("EditPaste")); }
QAction* frmstart::EditCopy() const { return FindMenuItem(*this, QStringLiteral("EditCopy")); }
QAction* frmstart::EditCut() const { return FindMenuItem(*this, QStringLiteral("EditCut")); }
QAction* frmstart::UntitledMenu1() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu1")); }
QAction* frmstart::EditUndo() const { return FindMenuItem(*this, QStringLiteral("EditUndo")); }
QAction* frmstart::FileMenu() const { return FindMenuItem(*this, QStringLiteral("FileMenu")); }
QAction* frmstart::FileQuit() const { return FindMenuItem(*this, QStringLiteral("FileQuit")); }

void frmstart::AddMenuHandlers()
{
    connect(FileQuit(), &QAction::triggered, this, platform::guarded([this] { _FileQuit_Action(); }));
    connect(FileRestoreScreen(), &QAction::triggered, this, platform::guarded([this] { _FileRestoreScreen_Action(); }));
    connect(FileScreenResolution(), &QAction::triggered, this,
            platform::guarded([this] { _FileScreenResolution_Action(); }));
    // The menus are brought up to date each time one of them opens.
    for (QMenu* menu : MenuBar1::instance().Menus())
        connect(menu, &QMenu::aboutToShow, this, platform::guarded([this] { Event_EnableMenuItems(); }));
}

void frmstart::Event_EnableMenuItems()
{
    FileMenu()->setVisible(false);
    mScreen()->setEnabled(true);
    FileScreenResolution()->setEnabled(true);
    FileRestoreScreen()->setEnabled(true);
}

bool frmstart::_FileQuit_Action()
{
    StopStartUp();
    qormod::QoriniSaveItems();
    app::Quit(0);
    return true;
}

bool frmstart::_FileScreenResolution_Action()
{
    platform::ShowModal(*frmCaptureWindow::instance());
    return true;
}

bool frmstart::_FileRestoreScreen_Action()
{
    DisplayOverlord::Release();
    if (frmCaptureWindow::exists())
        frmCaptureWindow::instance()->close();
    lblRestore->setVisible(false);
    return true;
}

void frmstart::closeEvent(QCloseEvent* event)
{
    platform::guarded([this] { Event_Close(); })();
    event->accept();
}

void frmstart::Event_Close()
{
    // Closing the start window ends the program at once, without saving the settings.
    StopStartUp();
    app::Quit(0);
}

void frmstart::StopStartUp()
{
    // Quitting while the start-up waits on the update host ends the wait and the start-up;
    // what the gets would have shown is dropped.
    quitting = true;
    SUbeside.Cancel();
    whenFree = nullptr;
    OnlineDone();
}
