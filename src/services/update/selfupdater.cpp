/*
 * Runs the update window in a mode read from qormod::anon: 1 for the dictionary, 2 for the
 * updater, otherwise the program itself. Event_Open joins a versions list get already running or
 * starts its own, and ListAnswered then hands the mode's line to AutoUpdateDictionary,
 * AutoUpdateUpdater or SUResult. For the program, a download follows on request, and
 * cmdNext_Action passes it to the updater and quits. Events still run during a get, so the window
 * may be closed meanwhile; code that resumes after one checks a QPointer and closing before it
 * touches the window.
 */
#include "services/update/selfupdater.h"
#include "app/app.h"
#include "platform/designfont.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "services/update/downloads.h"
#include "services/update/versions.h"
#include "settings/pagesetup.h"
#include "settings/qorini.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include "text/magicspeller.h"
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

const QString kSelfupdaterTitle = QStringLiteral("Quorlane - Update");
const QString kLE = QStringLiteral("\n");
const int ListTimeoutSeconds = 20;
const int ProgramTimeoutSeconds = 60;

// The versions list's info, "**" starting a new paragraph.
QString InfoParagraphs(const QString& info)
{
    // Worked on as a copy, since replace changes the string in place. "A**B" becomes A, an empty
    // line, then B.
    QString text = info;
    return text.replace(QStringLiteral("**"), kLE + kLE);
}

} // namespace

SelfUpdater::SelfUpdater(QWidget* parent) : QDialog(parent)
{
    // The window deletes itself once closed, which is why the handlers that wait for a get hold a
    // QPointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // These flags leave the title bar without a close button, so the way out is through the
    // window's own buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kSelfupdaterTitle);
    setFixedSize(360, 386);
    const QFont small = platform::DesignFont(QStringLiteral("Helvetica"), 11);
    auto bevel = [this, &small](const QString& caption, int l, int t, int w, int h) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(l, t, w, h);
        b->setFont(small);
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    StatusLabel = new QLabel(QStringLiteral("Checking for updates..."), this);
    StatusLabel->setGeometry(13, 3, 248, 20);
    StatusLabel->setFont(small);
    // A busy bar stands in for the spinning arrows.
    ChasingArrows1 = new QProgressBar(this);
    ChasingArrows1->setGeometry(299, 11, 16, 16);
    ChasingArrows1->setRange(0, 0);
    ChasingArrows1->setTextVisible(false);
    // The captions of this button and the next are also their state: the click handlers compare
    // the text to decide what to do. Rewording "Stop", "Close" or "Download" in one place changes
    // what a click does.
    StopButton = bevel(QStringLiteral("Stop"), 13, 27, 124, 18);
    CloseDownloadButton = bevel(QStringLiteral("Close"), 223, 27, 124, 18);
    CloseDownloadButton->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(13, 58, 334, 13);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    InfoField = new QTextEdit(this);
    InfoField->setGeometry(13, 83, 334, 265);
    InfoField->setAcceptRichText(false);
    InfoField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InfoField->setFont(small);
    InfoField->hide();
    // Beside NEXT, inside the window, so it can be pressed.
    cmdPrint1 = bevel(QStringLiteral("Print these instructions"), 13, 360, 157, 20);
    cmdPrint1->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    cmdPrint1->hide();
    cmdNext = bevel(QStringLiteral("NEXT"), 251, 360, 96, 20);
    cmdNext->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    cmdNext->hide();

    connect(StopButton, &QPushButton::clicked, this, platform::guarded([this] { StopButton_Action(); }));
    connect(CloseDownloadButton, &QPushButton::clicked, this, platform::guarded([this] { CloseDownloadButton_Action(); }));
    connect(cmdPrint1, &QPushButton::clicked, this, platform::guarded([this] { cmdPrint1_Action(); }));
    connect(cmdNext, &QPushButton::clicked, this, platform::guarded([this] { cmdNext_Action(); }));
}

void SelfUpdater::ShowError(const QString& label, const std::exception& e)
{
    qormod::ShowError(kSelfupdaterTitle + QStringLiteral(": ") + label, e);
}

void SelfUpdater::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window shows "Checking for updates..." while the list is fetched.
    if (!opened) {
        // Hiding and showing the window again sends another show event; the flag keeps that from
        // starting a second check.
        opened = true;
        // The zero timer lets showEvent finish and the window appear before the work starts. With
        // this as context, the call is dropped if the window is deleted first.
        QTimer::singleShot(0, this, [this] { Event_Open(); });
    }
}

void SelfUpdater::Event_Open()
{
    try {
        // Read once and passed along from here, because anon is shared and
        // CloseDownloadButton_Action sets it back to 0.
        const int mode = qormod::anon;
        // SUThisAppsCode, set below for the mode, is the key by which ListAnswered finds its line
        // in the versions list.
        update::SUGlobalsState& su = update::SUGlobals();
        if (mode == 1) {
            su.SUThisAppsCode = QStringLiteral("DICT");
        } else if (mode == 2) {
            su.SUThisAppsCode = QStringLiteral("QOR4UPD");
        } else {
            su.SUThisAppsCode = QStringLiteral("QOR4OSX");
            // Where the administrator updates the program, no update is downloaded.
            if (!update::AdministratorUpdates()) {
                platform::FolderItem updates = qormod::WritableProgramFolder().Child(QStringLiteral("Qor4Updates"));
                if (!updates.Exists())
                    updates.CreateAsFolder();
                // Set here for the program's own update alone. CloseDownloadButton_Action saves
                // into this folder and cmdNext_Action looks for the file there, so both depend on
                // this step.
                su.SUSaveToFolder = updates;
            }
        }
        // The updater is of no use where the administrator updates: that is told without the host.
        if (mode == 2 && update::AdministratorUpdates()) {
            // No list has been read, so there is no version to give; the branch this reaches does
            // not use one.
            AutoUpdateUpdater(QString());
            return;
        }
        // The start-up's check may be asking the host for the list now: its answer serves here
        // too, and only one that brought nothing is asked for again, with this window's patience.
        QPointer<SelfUpdater> self(this);
        // The callback runs after this function has returned, so it holds mode by value and the
        // window through self, and does nothing if the window has gone or is closing.
        const bool awaited = update::AwaitVersionsList([self, mode](update::Fetched fetched) {
            if (!self || self->closing)
                return;
            if (fetched == update::Fetched::Done)
                self->ListAnswered(mode, fetched);
            else
                self->FetchList(mode);
        });
        // False means the callback will not run, so this is then the way to a list. When it is
        // true, fetching here as well would ask the host twice.
        if (!awaited)
            FetchList(mode);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("open"), e);
    }
}

void SelfUpdater::FetchList(int mode)
{
    try {
        const platform::FolderItem versions = update::VersionsListFile();
        // An earlier list is removed first, so that a get that fails does not leave it behind
        // under this name.
        if (versions.Exists())
            QFile::remove(versions.AbsolutePath());
        // Set before the get, so that Event_Close removes the file even when the window is closed
        // while the list is still arriving.
        ownList = true;
        QPointer<SelfUpdater> self(this);
        // Yield keeps the window responding during the get, so Stop can be pressed before
        // FetchVersionsList returns.
        SUsocket.Yield = true;
        const update::Fetched fetched = update::FetchVersionsList(SUsocket, update::UpdateSettings(), versions, ListTimeoutSeconds);
        // self is tested first: closing is a member and may not be read once the window has been
        // deleted.
        if (self && !closing)
            ListAnswered(mode, fetched);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("open"), e);
    }
}

void SelfUpdater::ListAnswered(int mode, update::Fetched fetched)
{
    try {
        // A list without the mode's line offers nothing, as a list that never came.
        const std::optional<update::VersionLine> line =
            fetched == update::Fetched::Done
                ? update::FindVersionLine(update::VersionsListFile(), update::SUGlobals().SUThisAppsCode)
                : std::nullopt;
        // Either the list did not arrive or it has no line for this mode. Both end the check here,
        // with Close as the one thing left to press.
        if (!line) {
            // A refused insecure host gets its own explanation, which does not use the retry text,
            // hence the empty string. Other causes share the short message.
            platform::MsgBox(fetched == update::Fetched::NotSecure
                                 ? update::FailureMessage(fetched, SUsocket, QStringLiteral("list of updates"), QString())
                                 : QStringLiteral("Unable to download MACversions file."));
            ChasingArrows1->hide();
            StatusLabel->clear();
            StopButton->setText(QStringLiteral("Close"));
            return;
        }
        // Kept for later clicks: the name is what CloseDownloadButton_Action downloads and what
        // cmdNext_Action gives to the updater.
        DLoad = line->file;
        // The updater needs the version, because AutoUpdateUpdater records it after a successful
        // download. The dictionary has no use for one and gets an empty string.
        if (mode == 2)
            AutoUpdateUpdater(line->version);
        else if (mode == 1)
            AutoUpdateDictionary(QString());
        else
            SUResult(line->version, line->info);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("open"), e);
    }
}

QString SelfUpdater::OfferText(const QString& info)
{
    return InfoParagraphs(info) + kLE + kLE
           + QStringLiteral("When you click the download button, Quorlane will begin the update process.") + kLE + kLE
           + QStringLiteral("Once the download is complete, Quorlane will close and the Update Installer will finish the update..");
}

void SelfUpdater::SUResult(const QString& version, const QString& info)
{
    try {
        // The narrower case comes first. In the other order, a newer version would show the
        // Download button even where the administrator does the updates.
        if (update::VersionNewer(version, qormod::version) && update::AdministratorUpdates()) {
            // What is new is told, with who updates; nothing is offered for download.
            StatusLabel->setText(QStringLiteral("An update to version ") + version + QStringLiteral(" is available."));
            // Without info the administrator's text stands alone, with no empty lines above it.
            InfoField->setPlainText((info.isEmpty() ? QString() : InfoParagraphs(info) + kLE + kLE)
                                    + update::AdministratorUpdatesText(version));
            InfoField->show();
            ProgressBar1->hide();
            CloseDownloadButton->hide();
        } else if (update::VersionNewer(version, qormod::version)) {
            StatusLabel->setText(QStringLiteral("An update to version ") + version + QStringLiteral(" is available."));
            // An update without info still gets the status line and the Download button; the text
            // field just stays hidden.
            if (!info.isEmpty()) {
                InfoField->setPlainText(OfferText(info));
                InfoField->show();
                ProgressBar1->hide();
            }
            // This caption sends the next click down the download branch of
            // CloseDownloadButton_Action instead of closing the window.
            CloseDownloadButton->setText(QStringLiteral("Download"));
            CloseDownloadButton->show();
        } else {
            // Reached for an equal version and also when the list names an older one than this
            // program.
            StatusLabel->setText(QStringLiteral("You have the latest version already installed."));
            CloseDownloadButton->hide();
        }
        ChasingArrows1->hide();
        // The check is over in each of the three cases, so the button that could stop it now
        // closes the window.
        StopButton->setText(QStringLiteral("Close"));
        StopButton->show();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("SUResult"), e);
    }
}

void SelfUpdater::CloseDownloadButton_Action()
{
    try {
        // The button starts out with the caption "Close", and a click then ends the window as
        // Accepted, whereas StopButton ends it as Rejected.
        if (CloseDownloadButton->text().compare(QStringLiteral("Close"), Qt::CaseInsensitive) == 0) {
            done(Accepted);
            return;
        }
        StatusLabel->setText(QStringLiteral("Downloading ..."));
        // Hidden during the download, because clicks still arrive while the get yields and a
        // second one would start another get on the same socket.
        CloseDownloadButton->hide();
        StopButton->setText(QStringLiteral("Stop"));
        StopButton->show();
        qormod::anon = 0;
        ChasingArrows1->show();
        QPointer<SelfUpdater> self(this);
        SUsocket.Yield = true;
        // The file name comes from the host: only a plain name may become a local file.
        const update::Fetched fetched =
            update::IsPlainFileName(DLoad)
                ? update::FetchSigned(SUsocket, update::UpdateSettings(), DLoad, update::SUGlobals().SUSaveToFolder,
                                      ProgramTimeoutSeconds)
                : update::Fetched::NotUsable;
        // The get may have ended because the window was closed; nothing below may touch its
        // controls then.
        if (!self || closing)
            return;
        ChasingArrows1->hide();
        StatusLabel->clear();
        StopButton->setText(QStringLiteral("Close"));
        // NEXT and the print button appear after a verified download and not before, so
        // cmdNext_Action finds a checked file under DLoad. The Download button stays hidden
        // whichever way it went.
        if (fetched == update::Fetched::Done) {
            InfoField->setPlainText(
                QStringLiteral("The download is complete.  Quorlane Updater will now launch to complete the update for you."));
            InfoField->show();
            cmdPrint1->show();
            cmdNext->show();
        } else {
            // A file name that was refused and a signature that did not hold both arrive as
            // NotUsable and share the first message.
            platform::MsgBox(fetched == update::Fetched::NotUsable
                                 ? QStringLiteral("The update file could not be verified, so Quorlane did not keep it.")
                                 : QStringLiteral("Error while downloading the update file."));
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("CloseDownloadButton"), e);
    }
}

void SelfUpdater::StopButton_Action()
{
    if (StopButton->text().compare(QStringLiteral("Stop"), Qt::CaseInsensitive) == 0)
        SUsocket.Close();
    done(Rejected);
}

void SelfUpdater::reject()
{
    // QDialog calls reject for Escape, and for a close request while the window is visible, so
    // these end a running get just as the button does.
    StopButton_Action();
}

void SelfUpdater::done(int result)
{
    // A get still under way ends, and the handler waiting on it leaves the window alone.
    closing = true;
    // The order counts: closing is set before the socket is closed, so a handler that resumes
    // already sees it. The list is removed after the get has been stopped, and the base class
    // comes last because closing leads to the window's deletion.
    SUsocket.Close();
    Event_Close();
    QDialog::done(result);
}

void SelfUpdater::Event_Close()
{
    // An exception caught here is shown and goes no further, so done still reaches the base class
    // and the window closes.
    try {
        // A list the start-up's check brought is that check's: it may not have read it yet.
        if (const platform::FolderItem versions = update::VersionsListFile(); ownList && versions.Exists())
            QFile::remove(versions.AbsolutePath());
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("close"), e);
    }
}

void SelfUpdater::cmdNext_Action()
{
    try {
        const platform::FolderItem folder = qormod::WritableProgramFolder();
        const platform::FolderItem updater = update::UpdaterProgram(folder);
        // Checked before anything is saved or closed, so a missing updater leaves the program
        // running as it was.
        if (!updater.Exists()) {
            platform::MsgBox(QStringLiteral("Cannot find the updater program."));
            return;
        }
        // The settings are written before the updater starts, since the program quits straight
        // after a successful start.
        qormod::QoriniSaveItems();
        SUsocket.Close();
        // The variable hides the namespace of the same name, but a name in front of :: is looked
        // up among namespaces and types only, so update::SUGlobals still resolves.
        const QString update = update::SUGlobals().SUSaveToFolder.Child(DLoad).AbsolutePath();
        // Started detached, the updater outlives this program. It gets the full path of the
        // download as its one argument and the program folder as its working directory.
        if (!QProcess::startDetached(updater.AbsolutePath(), {update}, folder.AbsolutePath())) {
            platform::MsgBox(QStringLiteral("Cannot find the updater program."));
            return;
        }
        // Reached only when the updater has started; after a failed start the user keeps a running
        // program and this window.
        app::Quit(0);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("cmdNext"), e);
    }
}

void SelfUpdater::cmdPrint1_Action()
{
    const std::unique_ptr<QPrinter> printer =
        platform::OpenPrinter(qormod::DefaultPageSetup(), false, QStringLiteral("Quorlane Update Instructions"));
    // Declared after the printer, so it is destroyed before the device it paints on.
    QPainter p;
    // No printer: nothing to print on, and nothing fails.
    if (!printer || !p.begin(printer.get()))
        return;
    // Scales drawing to points, 72 to the inch: at 600 dots per inch the factor is about 8.33, and
    // the coordinates below stay the same on any printer.
    const double scale = printer->resolution() / 72.0;
    p.scale(scale, scale);
    const QFontMetricsF fm(p.font(), printer.get());
    const QString text = QStringLiteral("Quorlane Update Instructions:") + kLE + kLE + InfoField->toPlainText();
    // The metrics are in printer dots, so the ascent is divided by scale to get points. An ascent
    // of 75 dots at 600 per inch is 9 points, which puts the top at 91 and the first baseline at
    // 100. The height is far more than a page, so the 500 point width alone decides the wrapping.
    p.drawText(QRectF(50, 100 - fm.ascent() / scale, 500, 1e4), Qt::TextWordWrap, text);
    p.end();
}

void SelfUpdater::AutoUpdateDictionary(const QString&)
{
    try {
        // Asked before the download, for the failure message: it promises that the old dictionary
        // is kept only if there was one.
        InfoField->show();
        // The old dictionary stays in use until a sound new one has taken its place.
        const bool hadDictionary = update::DictionaryFile(platform::FolderItem(qormod::QorPath)).Exists();
        InfoField->setPlainText(QStringLiteral("... if there is already a dictionary file in the Quorlane folder, it stays "
                                               "in use until the new one has been downloaded and checked."));
        StatusLabel->setText(QStringLiteral("Downloading dictionary file"));
        QPointer<SelfUpdater> self(this);
        SUsocket.Yield = true;
        const platform::FolderItem folder = qormod::WritableProgramFolder();
        const update::Fetched fetched = update::FetchDictionary(SUsocket, update::UpdateSettings(), folder);
        // From here on the window is touched again, so a window closed during the get ends the
        // method, even if the new dictionary has already been put in place.
        if (!self || closing)
            return;
        ChasingArrows1->hide();
        if (fetched == update::Fetched::Done) {
            InfoField->setPlainText(kLE + QStringLiteral("Quorlane has downloaded the new dictionary file.") + kLE + kLE
                                    + QStringLiteral("Click Close to continue."));
            // The running program changes over at once: Dict names the new file and the speller is
            // initialized from it, with no restart.
            qormod::Dict = folder.Child(QStringLiteral("dictionary"));
            MagicSpeller::MagicSpeller_initialize(qormod::Dict);
            MagicSpeller::MagicSpeller_maxSuggestions = 7;
            // The two flags run opposite ways: with AutoCorrect on, inline checking is not
            // disabled and audible feedback is on; with it off, both are reversed.
            MagicSpeller::gDisableInlineChecking = !qormod::QorProfile->AutoCorrect;
            MagicSpeller::gAudibleFeedback = qormod::QorProfile->AutoCorrect;
            qormod::Excalibur = true;
        } else {
            // The speller is left alone here, so it carries on with whatever it had loaded before
            // the attempt.
            InfoField->setPlainText(kLE + QStringLiteral("Quorlane did not get a new dictionary file.")
                                    + (hadDictionary ? QStringLiteral("  The dictionary file you had is kept.") : QString())
                                    + kLE + kLE + QStringLiteral("Click Close to continue."));
            platform::MsgBox(update::FailureMessage(fetched, SUsocket, QStringLiteral("dictionary file"),
                                                    QStringLiteral("try again")));
        }
        StopButton->setText(QStringLiteral("Close"));
        StatusLabel->clear();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("AutoUpdateDictionaryr"), e);
    }
}

void SelfUpdater::AutoUpdateUpdater(const QString& version)
{
    try {
        // The updater updates the program: where the administrator does, it is no use.
        if (update::AdministratorUpdates()) {
            // Event_Open comes straight here in this case with an empty version, so nothing on
            // this branch may rely on that argument.
            InfoField->setPlainText(kLE + update::AdministratorUpdatesText(QString())
                                    + QStringLiteral("  Quorlane downloads no updater.") + kLE + kLE
                                    + QStringLiteral("Click Close to continue."));
            InfoField->show();
            ChasingArrows1->hide();
            StopButton->setText(QStringLiteral("Close"));
            StatusLabel->clear();
            return;
        }
        StatusLabel->setText(QStringLiteral("Downloading Updater file"));
        QPointer<SelfUpdater> self(this);
        SUsocket.Yield = true;
        // FetchUpdater shows nothing itself and collects here what the user should hear.
        QStringList told;
        const update::Fetched fetched =
            update::FetchUpdater(SUsocket, update::UpdateSettings(), qormod::WritableProgramFolder(), told);
        // Shown before the window is tested: the messages are held in a local list, so they are
        // told even when the window was closed during the download.
        for (const QString& message : told)
            platform::MsgBox(message);
        if (!self || closing)
            return;
        ChasingArrows1->hide();
        if (fetched == update::Fetched::Done) {
            InfoField->setPlainText(kLE + QStringLiteral("Quorlane has downloaded the new Updater file.") + kLE + kLE
                                    + QStringLiteral("Click Close to continue."));
            InfoField->show();
            // Recorded after success alone, so a failed download does not make the old updater
            // pass for the new version.
            update::WriteUpdaterVersion(version);
        } else {
            // FailureMessage reads the status and error text of the last get from SUsocket, so no
            // other get may use the socket before this.
            platform::MsgBox(update::FailureMessage(fetched, SUsocket, QStringLiteral("updater file"),
                                                    QStringLiteral("try again")));
        }
        StopButton->setText(QStringLiteral("Close"));
        StatusLabel->clear();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("AutoUpdateUpdater"), e);
    }
}
